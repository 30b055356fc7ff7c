/*
 * Sums elapsed time under text labels and formats the sums as a report. Starting sets the base
 * time, each checkpoint charges the time since the previous one to its label and moves the base
 * on, and stopping fixes the end of the total. The static functions forward to one shared instance
 * without locking, so calls must not overlap across threads.
 */
#include "foundation/device/ProfileModel.h"

#include <chrono>

#include "engine/base/Log.h"
#include "foundation/util/Formatter.h"

namespace foundation {

namespace {

// Counted from here rather than from the steady clock's own epoch (often the boot), so the
// float fields keep their precision.
const std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - processStart).count();
}

}  // namespace

ProfileModel::ProfileModel(RealTime realTime) : realTime_(std::move(realTime)) { timeLast = now(); }

ProfileModel& ProfileModel::Instance() {
    static ProfileModel instance(steadySeconds);
    return instance;
}

float ProfileModel::now() const { return static_cast<float>(realTime_()); }

void ProfileModel::start(bool reset) {
    if (reset) records.clear();
    timeStart = timeLast = now();
}

void ProfileModel::snap(const std::string& label) {
    const float t = now();
    // A linear search keeps the labels in first-recorded order, and a repeated label adds to its
    // entry: started at 0 s, snaps of a at 2, b at 3 and a at 7 give a = 6 and b = 1.
    auto it = records.begin();
    while (it != records.end() && it->first != label) ++it;
    if (it == records.end()) it = records.insert(records.end(), {label, 0.0f});
    it->second += t - timeLast;
    timeLast = t;
}

void ProfileModel::stop(const std::string& label, bool output) {
    if (!label.empty()) snap(label);
    // Time since the last checkpoint counts in the total even when no label was given to record
    // it.
    timeStop = now();
    if (output) print(false, 4);
}

void ProfileModel::stop() { timeStop = now(); }

std::string ProfileModel::ToString(bool ms, int places) {
    const float factor = ms ? 1000.0f : 1.0f;
    stringBuilder.clear();
    stringBuilder += "Total Time: ";
    if (ms) stringBuilder += "(ms) ";
    stringBuilder += Formatter::commaSep((timeStop - timeStart) * factor, places);
    for (const auto& [label, seconds] : records) {
        stringBuilder += "\n\t";
        stringBuilder += label;
        stringBuilder += ": ";
        stringBuilder += Formatter::commaSep(seconds * factor, places);
    }
    return stringBuilder;
}

void ProfileModel::print(bool ms, int places) { engine::Log::info(ToString(ms, places)); }

void ProfileModel::Start() { Instance().start(true); }
void ProfileModel::Snap(const std::string& label) { Instance().snap(label); }
void ProfileModel::Stop(const std::string& label, bool output) { Instance().stop(label, output); }
void ProfileModel::Stop() { Instance().stop(); }
void ProfileModel::Print(bool ms, int places) { Instance().print(ms, places); }

}  // namespace foundation
