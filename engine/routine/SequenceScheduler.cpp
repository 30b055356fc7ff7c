/*
 * Advances coroutines one step at a time: an awaitable records in its runner what to wait for and
 * which coroutine to resume, then suspends, and a later step() resumes that leaf once the wait is
 * over. Nested sequences hand control straight to one another and share the runner, so a runner
 * holds one wait however deep the nesting goes. Ending a sequence goes in order: mark it finished
 * and detach its coroutine, destroy the coroutine, and erase the list entry only once no step() is
 * walking the list. That order matters because destructors in the coroutine may call back into
 * start and stop.
 */
#include "engine/routine/SequenceScheduler.h"

#include <algorithm>
#include <utility>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"

namespace engine {

// Waits compare against accumulated frame times; this absorbs the rounding of sums such
// as 30 × (1/60) so that a wait never slips a whole frame.
static constexpr double timeTolerance = 1e-7;

// A finished nested sequence returns its parent's handle, so the parent goes on inside the same
// leaf.resume() call. A root has no continuation: it stays suspended at its end and control falls
// back to resume(), which sees it as done. After a stop request the parent is not continued
// either.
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
    // The child needs the runner before its first step, because its own awaits register their
    // waits there.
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
    // Kept because await_resume() gets no coroutine handle through which to reach the overshoot.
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
    runner = h.promise().runner;
    runner->setLeaf(h);
    runner->waitCondition(std::move(condition));
}

void WaitUntil::await_resume() const {
    // The runner is null when the condition held at once: await_suspend() never ran, so no error
    // can be stored.
    if (runner) runner->rethrowConditionError();
}

void SequenceRunner::waitFrame() {
    wait_ = Wait::Frame;
    // The next frame is the earliest for every kind of wait, so even a wait of zero seconds
    // suspends for a frame.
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

void SequenceRunner::rethrowConditionError() {
    // Taking the error out clears it, so a later waitUntil in the same sequence does not throw it
    // again.
    if (auto error = std::exchange(conditionError_, nullptr)) std::rethrow_exception(error);
}

bool SequenceRunner::ready() const {
    const Clock& clock = scheduler_->clock();
    // Checked first, so a condition is not called again in the frame that registered it.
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

SequenceScheduler::~SequenceScheduler() { stopAll(); }

std::string SequenceRunner::where() const {
    return describe_ ? "sequence of " + describe_(owner_) : std::string("sequence");
}

SequenceHandle SequenceScheduler::start(Sequence sequence, const void* owner, Describe describe) {
    if (!sequence.valid()) return {};
    if (beingStopped(owner)) {
        Log::warning("Sequence not started: the sequences of " +
                     (describe ? describe(owner) : std::string("its owner")) + " are being stopped");
        return {};
    }
    // From here the runner owns the coroutine; on the refusals above, the parameter's destructor
    // frees it unstarted.
    Sequence::Handle root = sequence.release();
    auto runner = std::make_unique<SequenceRunner>();
    runner->scheduler_ = this;
    runner->id_ = nextId_++;
    runner->owner_ = owner;
    runner->describe_ = describe;
    runner->root_ = root;
    runner->leaf_ = root;
    root.promise().runner = runner.get();
    SequenceRunner& r = *runner;
    // Copied before the first step, since the runner may no longer exist afterwards.
    const SequenceHandle handle{r.id_};
    runners_.push_back(std::move(runner));
    resume(r);  // may end it, and a start in its teardown may compact it away
    if (!stepping_) compact();
    return handle;
}

void SequenceScheduler::resume(SequenceRunner& runner) {
    // Must come before the wait is cleared below. With a target of 2.5 and a clock at 2.516 the
    // overshoot is 0.016; the tolerance can let a wait end just short of its target, and the max
    // turns that negative difference into zero.
    if (runner.wait_ == SequenceRunner::Wait::Seconds)
        runner.overshoot_ = static_cast<float>(std::max(0.0, clock_.timeAsDouble() - runner.target_));
    runner.wait_ = SequenceRunner::Wait::None;
    runner.condition_ = nullptr;
    // While this is set, a stop is only recorded, because a coroutine must not be destroyed while
    // it is executing.
    runner.running_ = true;
    auto leaf = runner.leaf_;
    leaf.resume();
    runner.running_ = false;
    // Tested before completion, so an exception leaving a sequence that was asked to stop is not
    // logged.
    if (runner.stopRequested()) {
        end(runner);
        return;
    }
    if (runner.root_.done()) {
        if (auto e = runner.root_.promise().exception) Log::exception(e, runner.where());
        end(runner);
    }
}

// The runner may be gone on return: a start in the teardown compacts the list.
void SequenceScheduler::end(SequenceRunner& runner) {
    const Stop scope = runner.stop_;
    std::vector<Remains> remains;
    takeRemains(runner, remains);
    destroyRemains(remains, scope);
}

void SequenceScheduler::takeRemains(SequenceRunner& runner, std::vector<Remains>& out) {
    if (runner.finished_) return;
    // Set before anything is destroyed, so a stop arriving from a destructor passes over this
    // runner and the coroutine is destroyed once.
    runner.finished_ = true;
    runner.leaf_ = {};
    out.push_back(
        {std::exchange(runner.root_, {}), std::exchange(runner.condition_, nullptr), runner.owner_});
}

void SequenceScheduler::destroyRemains(std::vector<Remains>& remains, Stop scope) {
    // Destructors in these frames may start sequences: one for an owner being stopped here would
    // outlive the stop, so it is refused until the teardown is over.
    const size_t owners = stoppingOwners_.size();
    // A counter and not a flag, since a destructor may call stopAll() again while this teardown is
    // under way.
    if (scope == Stop::All) ++stoppingAll_;
    if (scope == Stop::Owner)
        for (const auto& r : remains) stoppingOwners_.push_back(r.owner);
    for (auto& r : remains) {
        // Destroying the root also destroys the nested sequences held in its frame, through their
        // Sequence destructors.
        if (r.root) r.root.destroy();
        r.condition = nullptr;
    }
    if (scope == Stop::All) --stoppingAll_;
    // Nested teardowns cut the list back to their own starting size, so this removes just the
    // owners added here.
    stoppingOwners_.resize(owners);
}

bool SequenceScheduler::beingStopped(const void* owner) const {
    return stoppingAll_ > 0 ||
           std::find(stoppingOwners_.begin(), stoppingOwners_.end(), owner) != stoppingOwners_.end();
}

void SequenceScheduler::step() {
    ++stepping_;
    // Fixed up front: a sequence started during the walk has already taken its first step in
    // start() and waits for the next one.
    const size_t count = runners_.size();
    for (size_t i = 0; i < count; ++i) {
        SequenceRunner& r = *runners_[i];
        // A running entry is further up the call stack, so resuming it here would re-enter an
        // executing coroutine.
        if (r.finished_ || r.running_) continue;
        bool ready = false;
        try {
            ready = r.ready();
        } catch (...) {
            // Treated as ready, so that the waiting sequence resumes and rethrows the error at its
            // co_await.
            r.conditionError_ = std::current_exception();
            ready = true;
        }
        if (ready) resume(r);
    }
    --stepping_;
    if (!stepping_) compact();
}

// Ids start at 1, so an empty handle matches no runner and stops nothing.
void SequenceScheduler::stop(SequenceHandle handle) { stopWhere(Stop::One, nullptr, handle.id); }

void SequenceScheduler::stopAllOf(const void* owner) { stopWhere(Stop::Owner, owner, 0); }

void SequenceScheduler::stopAll() { stopWhere(Stop::All, nullptr, 0); }

void SequenceScheduler::stopWhere(Stop scope, const void* owner, uint64_t id) {
    // Detach first, destroy after: the walk runs no code of the sequences, so the list holds still.
    std::vector<Remains> remains;
    for (auto& r : runners_) {
        if (r->finished_) continue;
        if (scope == Stop::One && r->id_ != id) continue;
        if (scope == Stop::Owner && r->owner_ != owner) continue;
        // Relies on the order None, One, Owner, All in the enum: when several stops hit one step,
        // the widest decides which starts the teardown refuses.
        if (r->running_)
            r->stop_ = std::max(r->stop_, scope);  // ends when its step returns
        else
            takeRemains(*r, remains);
    }
    destroyRemains(remains, scope);
    if (!stepping_) compact();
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
