#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Sequence.h"

namespace engine {

class Clock;
class SequenceScheduler;

// Identifies one started sequence, so its owner can stop it alone. 0 is "none".
struct SequenceHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const SequenceHandle&) const = default;
};

// One top-level started sequence with the nested sequences it awaits.
class SequenceRunner {
public:
    enum class Wait { None, Frame, Seconds, RealSeconds, Condition };

    uint64_t id() const { return id_; }
    const void* owner() const { return owner_; }
    bool finished() const { return finished_; }

    // Called by the awaitables.
    void waitFrame();
    void waitSeconds(double seconds);
    void waitRealSeconds(double seconds);
    void waitCondition(std::function<bool()> condition);
    void setLeaf(std::coroutine_handle<> leaf) { leaf_ = leaf; }
    bool stopRequested() const { return stopRequested_; }
    float overshoot() const { return overshoot_; }

private:
    friend class SequenceScheduler;
    bool ready() const;

    SequenceScheduler* scheduler_ = nullptr;
    uint64_t id_ = 0;
    const void* owner_ = nullptr;
    std::string (*describe_)(const void*) = nullptr;
    std::string where() const;
    Sequence::Handle root_;
    std::coroutine_handle<> leaf_;
    Wait wait_ = Wait::None;
    int64_t resumeFrame_ = 0;
    double target_ = 0.0;
    std::function<bool()> condition_;
    float overshoot_ = 0.0f;
    bool running_ = false;
    bool stopRequested_ = false;
    bool finished_ = false;
};

// Advances every started sequence once per frame, in start order. A sequence started
// during the step takes its first step at once and its next one in the following frame.
class SequenceScheduler {
public:
    explicit SequenceScheduler(const Clock& clock) : clock_(clock) {}
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    // Names an owner in logged errors; only called when something is logged.
    using Describe = std::string (*)(const void* owner);

    // Runs the first step now.
    SequenceHandle start(Sequence sequence, const void* owner, Describe describe = nullptr);
    void step();
    // Ends the sequence silently: none of its later steps run. Safe from inside it.
    void stop(SequenceHandle handle);
    void stopAllOf(const void* owner);
    void stopAll();

    size_t runningCount() const;
    bool isRunning(SequenceHandle handle) const;
    const Clock& clock() const { return clock_; }

private:
    void resume(SequenceRunner& runner);
    void end(SequenceRunner& runner);
    void compact();

    const Clock& clock_;
    std::vector<std::unique_ptr<SequenceRunner>> runners_;
    uint64_t nextId_ = 1;
    int stepping_ = 0;
};

}  // namespace engine
