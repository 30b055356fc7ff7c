#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace foundation {

// A process-wide timing profiler: sums the real time spent between named checkpoints and
// writes a report to the log. Real time is read when asked, never the frame clock, so work done
// within one frame is measured.
class ProfileModel {
public:
    // Seconds of real time since some fixed point; only differences are read.
    using RealTime = std::function<double()>;

    // On a steady clock counted from the start of the process.
    static ProfileModel& Instance();

    explicit ProfileModel(RealTime realTime);

    // Seconds summed per checkpoint label, in the order the labels were first recorded.
    std::vector<std::pair<std::string, float>> records;
    std::string stringBuilder;
    float timeStart = 0.0f;
    float timeStop = 0.0f;
    float timeLast = 0.0f;

    void start(bool reset = true);
    // Adds the time since the last checkpoint to the label's record.
    void snap(const std::string& label);
    // With a label, a checkpoint first; with output, the report goes to the log.
    void stop(const std::string& label, bool output = false);
    void stop();
    std::string ToString(bool ms, int places = 4);
    void print(bool ms = false, int places = 4);

    // The same on Instance(); Start always resets, and Stop with a label prints by default.
    static void Start();
    static void Snap(const std::string& label);
    static void Stop(const std::string& label, bool output = true);
    static void Stop();
    static void Print(bool ms = false, int places = 4);

private:
    float now() const;

    RealTime realTime_;
};

}  // namespace foundation
