#pragma once

#include <cstdint>
#include <exception>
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
    bool stopRequested() const { return stop_ != Stop::None; }
    float overshoot() const { return overshoot_; }
    // Rethrows, in the waiting sequence, what its wait condition threw.
    void rethrowConditionError();

private:
    friend class SequenceScheduler;
    // How widely the stop that ends this runner reaches: it decides which starts its teardown refuses.
    enum class Stop { None, One, Owner, All };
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
    std::exception_ptr conditionError_;
    float overshoot_ = 0.0f;
    bool running_ = false;
    Stop stop_ = Stop::None;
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

    // Runs the first step now. Refused, with a warning, while the owner's sequences are being
    // stopped (a destructor in a stopped frame may try): it would outlive the stop.
    SequenceHandle start(Sequence sequence, const void* owner, Describe describe = nullptr);
    void step();
    // Ends the sequence silently: none of its later steps run. Safe from inside it, and from
    // destructors in the frames being stopped.
    void stop(SequenceHandle handle);
    void stopAllOf(const void* owner);
    void stopAll();

    size_t runningCount() const;
    bool isRunning(SequenceHandle handle) const;
    const Clock& clock() const { return clock_; }

private:
    using Stop = SequenceRunner::Stop;
    // What an ended runner leaves to destroy. Its frames and condition are taken out before they
    // are destroyed, since their destructors may start or stop sequences.
    struct Remains {
        Sequence::Handle root;
        std::function<bool()> condition;
        const void* owner = nullptr;
    };
    void resume(SequenceRunner& runner);
    void end(SequenceRunner& runner);
    void stopWhere(Stop scope, const void* owner, uint64_t id);
    void takeRemains(SequenceRunner& runner, std::vector<Remains>& out);
    void destroyRemains(std::vector<Remains>& remains, Stop scope);
    bool beingStopped(const void* owner) const;
    void compact();

    const Clock& clock_;
    std::vector<std::unique_ptr<SequenceRunner>> runners_;
    // Owners whose stopped frames are being destroyed, and how many stops of everything are.
    std::vector<const void*> stoppingOwners_;
    int stoppingAll_ = 0;
    uint64_t nextId_ = 1;
    int stepping_ = 0;
};

}  // namespace engine
