#include "engine/routine/SequenceScheduler.h"

#include <algorithm>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"

namespace engine {

// Waits compare against accumulated frame times; this absorbs the rounding of sums such
// as 30 × (1/60) so that a wait never slips a whole frame.
static constexpr double timeTolerance = 1e-7;

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> self) noexcept {
    auto& p = self.promise();
    if (p.continuation && p.runner && !p.runner->stopRequested()) {
        p.runner->setLeaf(p.continuation);
        return p.continuation;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Sequence::Awaiter::await_suspend(Handle parent) noexcept {
    SequenceRunner* runner = parent.promise().runner;
    // A sequence being stopped starts nothing new; it is torn down when this step returns.
    if (!runner || runner->stopRequested()) return std::noop_coroutine();
    child.promise().runner = runner;
    child.promise().continuation = parent;
    runner->setLeaf(child);
    return child;
}

void NextFrame::await_suspend(Sequence::Handle h) const {
    h.promise().runner->setLeaf(h);
    h.promise().runner->waitFrame();
}

void WaitSeconds::await_suspend(Sequence::Handle h) {
    runner = h.promise().runner;
    runner->setLeaf(h);
    runner->waitSeconds(seconds);
}

float WaitSeconds::await_resume() const noexcept { return runner ? runner->overshoot() : 0.0f; }

void WaitRealSeconds::await_suspend(Sequence::Handle h) const {
    h.promise().runner->setLeaf(h);
    h.promise().runner->waitRealSeconds(seconds);
}

void WaitUntil::await_suspend(Sequence::Handle h) {
    h.promise().runner->setLeaf(h);
    h.promise().runner->waitCondition(std::move(condition));
}

void SequenceRunner::waitFrame() {
    wait_ = Wait::Frame;
    resumeFrame_ = scheduler_->clock().frameCount() + 1;
}

void SequenceRunner::waitSeconds(double seconds) {
    wait_ = Wait::Seconds;
    resumeFrame_ = scheduler_->clock().frameCount() + 1;
    target_ = scheduler_->clock().timeAsDouble() + seconds;
}

void SequenceRunner::waitRealSeconds(double seconds) {
    wait_ = Wait::RealSeconds;
    resumeFrame_ = scheduler_->clock().frameCount() + 1;
    target_ = scheduler_->clock().unscaledTimeAsDouble() + seconds;
}

void SequenceRunner::waitCondition(std::function<bool()> condition) {
    wait_ = Wait::Condition;
    resumeFrame_ = scheduler_->clock().frameCount() + 1;
    condition_ = std::move(condition);
}

bool SequenceRunner::ready() const {
    const Clock& clock = scheduler_->clock();
    if (clock.frameCount() < resumeFrame_) return false;
    switch (wait_) {
        case Wait::None:
        case Wait::Frame:
            return true;
        case Wait::Seconds:
            return clock.timeAsDouble() + timeTolerance >= target_;
        case Wait::RealSeconds:
            return clock.unscaledTimeAsDouble() + timeTolerance >= target_;
        case Wait::Condition:
            return condition_();
    }
    return true;
}

SequenceScheduler::~SequenceScheduler() {
    for (auto& r : runners_)
        if (r->root_) r->root_.destroy();
}

std::string SequenceRunner::where() const {
    return describe_ ? "sequence of " + describe_(owner_) : std::string("sequence");
}

SequenceHandle SequenceScheduler::start(Sequence sequence, const void* owner, Describe describe) {
    Sequence::Handle root = sequence.release();
    if (!root) return {};
    auto runner = std::make_unique<SequenceRunner>();
    runner->scheduler_ = this;
    runner->id_ = nextId_++;
    runner->owner_ = owner;
    runner->describe_ = describe;
    runner->root_ = root;
    runner->leaf_ = root;
    root.promise().runner = runner.get();
    SequenceRunner& r = *runner;
    runners_.push_back(std::move(runner));
    resume(r);
    SequenceHandle handle{r.id_};
    if (!stepping_) compact();
    return handle;
}

void SequenceScheduler::resume(SequenceRunner& runner) {
    if (runner.wait_ == SequenceRunner::Wait::Seconds)
        runner.overshoot_ = static_cast<float>(std::max(0.0, clock_.timeAsDouble() - runner.target_));
    runner.wait_ = SequenceRunner::Wait::None;
    runner.condition_ = nullptr;
    runner.running_ = true;
    auto leaf = runner.leaf_;
    leaf.resume();
    runner.running_ = false;
    if (runner.stopRequested_) {
        end(runner);
        return;
    }
    if (runner.root_.done()) {
        if (auto e = runner.root_.promise().exception) Log::exception(e, runner.where());
        end(runner);
    }
}

void SequenceScheduler::end(SequenceRunner& runner) {
    if (runner.finished_) return;
    runner.finished_ = true;
    if (runner.root_) runner.root_.destroy();
    runner.root_ = {};
    runner.leaf_ = {};
    runner.condition_ = nullptr;
}

void SequenceScheduler::step() {
    ++stepping_;
    const size_t count = runners_.size();
    for (size_t i = 0; i < count; ++i) {
        SequenceRunner& r = *runners_[i];
        if (r.finished_ || r.running_) continue;
        bool ready = false;
        try {
            ready = r.ready();
        } catch (...) {
            // A throwing wait condition ends its sequence like a throwing step.
            Log::exception(std::current_exception(), r.where());
            end(r);
            continue;
        }
        if (ready) resume(r);
    }
    --stepping_;
    if (!stepping_) compact();
}

void SequenceScheduler::stop(SequenceHandle handle) {
    for (auto& r : runners_) {
        if (r->id_ != handle.id) continue;
        if (r->running_)
            r->stopRequested_ = true;
        else
            end(*r);
        return;
    }
}

void SequenceScheduler::stopAllOf(const void* owner) {
    for (auto& r : runners_) {
        if (r->owner_ != owner || r->finished_) continue;
        if (r->running_)
            r->stopRequested_ = true;
        else
            end(*r);
    }
}

void SequenceScheduler::stopAll() {
    for (auto& r : runners_) {
        if (r->finished_) continue;
        if (r->running_)
            r->stopRequested_ = true;
        else
            end(*r);
    }
}

void SequenceScheduler::compact() {
    // Runners on the call stack (a step that started another sequence) stay until they return.
    runners_.erase(std::remove_if(runners_.begin(), runners_.end(),
                                  [](const auto& r) { return r->finished_ && !r->running_; }),
                   runners_.end());
}

size_t SequenceScheduler::runningCount() const {
    return static_cast<size_t>(
        std::count_if(runners_.begin(), runners_.end(), [](const auto& r) { return !r->finished_; }));
}

bool SequenceScheduler::isRunning(SequenceHandle handle) const {
    return std::any_of(runners_.begin(), runners_.end(),
                       [&](const auto& r) { return r->id_ == handle.id && !r->finished_; });
}

}  // namespace engine
