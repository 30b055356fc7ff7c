/*
 * Drives a test engine frame by frame and checks when coroutine sequences run, wait, fail and
 * stop. The fixture holds the engine, one scene object and one component; a test starts sequences
 * through a component, advances time with t.step(), then compares the marks or counters their
 * steps left behind. The first step runs inside startSequence, so a sequence that yields once per
 * frame has run n + 1 steps after n frames, and many expected numbers rest on that. Log output is
 * captured where a failure or a refused start has to be reported.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

// Adds no behaviour of its own, so it serves purely as an owner of sequences. Its type name
// appears in the logged errors that the tests below search for.
struct Host : Component {};

// Coroutine lambdas below are named locals: a coroutine reads its captures through the
// closure, which must outlive it.
class SequenceTest : public ::testing::Test {
public:
    // Declaration order matters: object is created from t and host from object, so t has to be
    // initialised first.
    TestEngine t;
    SceneObject& object = t.create("host");
    Host& host = object.addComponent<Host>();
    std::vector<std::string> log;

    // Tags each entry with the current frame, so one comparison of log checks both the order of
    // steps and their timing: "b@1" means b ran in frame 1.
    void mark(const std::string& what) { log.push_back(what + "@" + std::to_string(t.frame())); }
};

TEST_F(SequenceTest, FirstStepRunsInsideStartThenOneStepPerFrame) {
    auto seq = [this]() -> Sequence {
        mark("a");
        co_await nextFrame();
        mark("b");
        co_await nextFrame();
        mark("c");
    };
    host.startSequence(seq());
    // Checked before any frame is stepped, which proves that "a" ran within startSequence itself.
    EXPECT_EQ(log, (std::vector<std::string>{"a@0"}));
    // One frame more than the sequence needs: b runs in frame 1, c in frame 2, and the third must
    // add nothing.
    t.step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a@0", "b@1", "c@2"}));
    EXPECT_EQ(t.engine.sequences().runningCount(), 0u);
}

TEST_F(SequenceTest, SequenceStartedInsideAFrameTakesItsNextStepNextFrame) {
    struct Starter : Component {
        SequenceTest* test;
        bool started = false;
        // The flag limits this to one start, in frame 1. The new sequence must not be resumed
        // again in that same frame, or "second" would carry @1.
        void onFrame() override {
            if (started) return;
            started = true;
            // The pointer is passed as a parameter, not captured, because parameters are copied
            // into the coroutine frame. The temporary closure can therefore die at the end of this
            // statement.
            startSequence([](SequenceTest* s) -> Sequence {
                s->mark("first");
                co_await nextFrame();
                s->mark("second");
            }(test));
        }
    };
    // The pointer has to be set before the first step, since onFrame reads it.
    t.create("starter").addComponent<Starter>().test = this;
    t.step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first@1", "second@2"}));
}

TEST_F(SequenceTest, WaitSecondsResumesOnTheFirstFrameAtOrPastTheTargetWithTheOvershoot) {
    struct Case {
        float frameTime;
        float wait;
        int64_t resumeFrame;
        float overshoot;
    };
    // A wait resumes on the first frame k, at least 1, where k * frameTime reaches the wait, and
    // returns the excess. For 0.25 at 0.1 per frame, two frames give 0.2 and three give 0.3, so it
    // resumes on frame 3 with 0.05 over. The negative wait also takes one frame, and its excess is
    // 0.1 - (-1.0) = 1.1.
    const Case cases[] = {
        {1.0f / 60.0f, 0.5f, 30, 0.0f},  // lands exactly on a frame
        {1.0f / 60.0f, 0.51f, 31, 1.0f / 60.0f * 31 - 0.51f},
        {0.1f, 0.25f, 3, 0.05f},
        {0.1f, 0.0f, 1, 0.1f},  // a zero wait still yields one frame
        {0.1f, -1.0f, 1, 1.1f},
    };
    for (const auto& c : cases) {
        t.backend.setFrameTime(c.frameTime);
        // The engine is shared by all rows and its frame count keeps growing, so resume frames are
        // measured from here.
        int64_t start = t.frame();
        int64_t resumed = -1;
        float overshoot = -1.0f;
        auto seq = [&]() -> Sequence {
            overshoot = co_await waitSeconds(c.wait);
            resumed = t.frame() - start;
        };
        host.startSequence(seq());
        // Two spare frames let a late resume show up as a wrong number instead of -1. The sequence
        // also has to finish within this iteration, as it refers to the iteration's locals.
        t.step(static_cast<int>(c.resumeFrame) + 2);
        EXPECT_EQ(resumed, c.resumeFrame) << "wait " << c.wait << " at " << c.frameTime;
        EXPECT_NEAR(overshoot, c.overshoot, 1e-5f) << "wait " << c.wait << " at " << c.frameTime;
    }
}

TEST_F(SequenceTest, WaitsFollowTheirClocks) {
    t.backend.setFrameTime(0.1f);
    // At half speed a 0.1 s frame advances scaled time by 0.05 s. The same 0.5 s wait thus takes
    // 10 frames on the scaled clock and 5 on the real one.
    t.engine.clock().setTimeScale(0.5f);
    int64_t scaled = -1, real = -1;
    auto seq1 = [&]() -> Sequence {
        co_await waitSeconds(0.5f);
        scaled = t.frame();
    };
    host.startSequence(seq1());
    auto seq2 = [&]() -> Sequence {
        co_await waitRealSeconds(0.5f);
        real = t.frame();
    };
    host.startSequence(seq2());
    t.step(12);
    EXPECT_EQ(real, 5);
    EXPECT_EQ(scaled, 10);
}

TEST_F(SequenceTest, WaitUntilPollsEachFrameAndPassesAtOnceWhenAlreadyTrue) {
    bool flag = false;
    auto seq3 = [&]() -> Sequence {
        // A condition that already holds does not suspend for a frame, so "now" is still marked
        // within startSequence, at frame 0.
        co_await waitUntil([] { return true; });
        mark("now");
        co_await waitUntil([&] { return flag; });
        mark("flag");
    };
    host.startSequence(seq3());
    t.step(3);
    // Set between frames 3 and 4, so the poll in frame 4 is the first to see it.
    flag = true;
    t.step();
    EXPECT_EQ(log, (std::vector<std::string>{"now@0", "flag@4"}));
}

TEST_F(SequenceTest, ParentResumesInTheFrameItsNestedSequenceEnds) {
    auto child = [this]() -> Sequence {
        mark("child-start");
        co_await nextFrame();
        mark("child-end");
    };
    auto parent = [&]() -> Sequence {
        mark("parent-start");
        // Nesting costs no frame in either direction: the child's first step runs within the
        // parent's step at frame 0, and the parent goes on in frame 1, right after the child's
        // last step.
        co_await child();
        mark("parent-after");
        co_await nextFrame();
        mark("parent-end");
    };
    host.startSequence(parent());
    t.step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"parent-start@0", "child-start@0", "child-end@1",
                                             "parent-after@1", "parent-end@2"}));
}

TEST_F(SequenceTest, ExceptionInNestedSequenceReachesTheAwaitingOne) {
    auto child = []() -> Sequence {
        co_await nextFrame();
        throw std::runtime_error("child failed");
    };
    std::string caught;
    auto seq4 = [&]() -> Sequence {
        try {
            // The child throws in frame 1, after its own suspension, and the exception surfaces
            // from this co_await. The parent handles it and marks "after" in that same frame.
            co_await child();
        } catch (const std::exception& e) {
            caught = e.what();
        }
        mark("after");
    };
    host.startSequence(seq4());
    t.step(2);
    EXPECT_EQ(caught, "child failed");
    EXPECT_EQ(log, (std::vector<std::string>{"after@1"}));
}

// A nested sequence waiting on a condition that throws once armed.
class ThrowingConditionTest : public SequenceTest {
public:
    // Read at each poll through the fixture, so a test can let the wait run normally for some
    // frames and then make it fail.
    bool armed = false;
    // As a member coroutine it keeps only the this pointer in its frame, so the fixture must
    // outlive the sequence.
    Sequence waitOnThrowingCondition() {
        co_await waitUntil([this]() -> bool {
            if (armed) throw std::runtime_error("condition failed");
            return false;
        });
    }
};

TEST_F(ThrowingConditionTest, ReachesTheAwaitingSequence) {
    LogCapture capture;
    std::string caught;
    auto parent = [&]() -> Sequence {
        try {
            co_await waitOnThrowingCondition();
        } catch (const std::exception& e) {
            caught = e.what();
        }
        mark("after");
        co_await nextFrame();
        mark("end");
    };
    host.startSequence(parent());
    // Frame 1 polls the unarmed condition and keeps waiting. Once armed, the poll in frame 2
    // throws, which gives after@2, and the parent can still suspend and finish in frame 3.
    t.step();
    armed = true;
    t.step(2);
    EXPECT_EQ(caught, "condition failed");
    EXPECT_EQ(log, (std::vector<std::string>{"after@2", "end@3"}));
    // An exception that an awaiting sequence catches counts as handled and must not be logged.
    EXPECT_EQ(capture.count(LogLevel::Exception), 0u);
}

TEST_F(ThrowingConditionTest, NobodyCatchingItIsLoggedAndEndsTheSequence) {
    LogCapture capture;
    auto parent = [&]() -> Sequence {
        co_await waitOnThrowingCondition();
        mark("after");
    };
    auto handle = host.startSequence(parent());
    t.step();
    armed = true;
    t.step(2);
    // The throw leaves the parent at its co_await, so the mark behind it is never reached.
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(t.engine.sequences().isRunning(handle));
    auto errors = capture.texts(LogLevel::Exception);
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 matches only at the start, which makes this a prefix test. The search
    // below leaves room for whatever the type name carries in front of Host.
    EXPECT_EQ(errors[0].rfind("sequence of ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("Host on 'host': condition failed"), std::string::npos) << errors[0];
}

TEST_F(SequenceTest, EscapingExceptionIsLoggedAndEndsThatSequenceOnly) {
    LogCapture capture;
    auto seq5 = [&]() -> Sequence {
        co_await nextFrame();
        throw std::runtime_error("top failed");
    };
    host.startSequence(seq5());
    auto seq6 = [&]() -> Sequence {
        for (;;) {
            mark("other");
            co_await nextFrame();
        }
    };
    host.startSequence(seq6());
    t.step(3);
    // One mark from the start plus one for each of the three frames makes four.
    EXPECT_EQ(log.size(), 4u) << "the other sequence keeps running";
    auto errors = capture.texts(LogLevel::Exception);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("sequence of ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("Host on 'host': top failed"), std::string::npos) << errors[0];
    EXPECT_EQ(t.engine.sequences().runningCount(), 1u);
}

TEST_F(SequenceTest, ThrowInFirstStepIsContainedInStart) {
    LogCapture capture;
    auto handle = host.startSequence([]() -> Sequence {
        throw std::runtime_error("at once");
        // Never reached, but it makes the lambda a coroutine. Without it the body would be a plain
        // function and would throw while the argument is evaluated, before startSequence is
        // entered.
        co_return;
    }());  // captures nothing, so a temporary closure is fine
    EXPECT_FALSE(t.engine.sequences().isRunning(handle));
    EXPECT_EQ(capture.count(LogLevel::Exception), 1u);
}

// Each way a sequence can be ended early: no later step runs, nested ones included.
TEST_F(SequenceTest, EndsSilentlyWhenItsOwnerGoesAwayOrIsStopped) {
    // Covers ending by the owner's state, by its destruction at once or deferred, by handle, by
    // component, and through an ancestor being deactivated.
    enum class End { Deactivate, DestroyNow, Destroy, StopOne, StopAll, DeactivateParent };
    for (End end : {End::Deactivate, End::DestroyNow, End::Destroy, End::StopOne, End::StopAll,
                    End::DeactivateParent}) {
        auto& parent = t.create("parent");
        auto& o = t.create("o", &parent);
        auto& h = o.addComponent<Host>();
        int steps = 0;
        bool finished = false;
        auto child = [&]() -> Sequence {
            for (;;) {
                ++steps;
                co_await nextFrame();
            }
        };
        auto seq7 = [&]() -> Sequence {
            co_await child();
            finished = true;
        };
        auto handle = h.startSequence(seq7());
        t.step(2);
        // One step in the start and one in each of two frames; this confirms the nested sequence
        // was running before it is ended.
        ASSERT_EQ(steps, 3);
        switch (end) {
            case End::Deactivate:
                o.setActive(false);
                break;
            case End::DestroyNow:
                t.scene().destroyNow(o);
                break;
            case End::Destroy:
                t.scene().destroy(o);
                break;
            case End::StopOne:
                h.stopSequence(handle);
                break;
            case End::StopAll:
                h.stopAllSequences();
                break;
            case End::DeactivateParent:
                parent.setActive(false);
                break;
        }
        // A deferred destroy lets this frame's step run, then the flush ends it.
        int expected = end == End::Destroy ? 4 : 3;
        t.step(3);
        EXPECT_EQ(steps, expected) << static_cast<int>(end);
        // Ending the child early must not look like its completion, which would resume the parent
        // past its co_await.
        EXPECT_FALSE(finished);
        EXPECT_FALSE(t.engine.sequences().isRunning(handle));
        if (parent.alive()) t.scene().destroyNow(parent);
    }
}

// Runs its action when destroyed, as a local of a stopped sequence's frame is.
struct AtTeardown {
    std::function<void()> action;
    // The action is moved out before it is called, so it runs at most once for this object even if
    // the call leads back here. A copy of the struct would run it again, so guard is initialised
    // in place.
    ~AtTeardown() {
        if (action) std::exchange(action, nullptr)();
    }
};

// A destructor in a stopped frame may start a sequence. It runs unless it belongs to an owner
// being stopped, and the stop still ends every sequence it was asked to end.
TEST_F(SequenceTest, SequenceStartedByATeardownRunsUnlessItsOwnerIsBeingStopped) {
    enum class Stop { One, AllOf, All };
    struct Case {
        Stop stop;
        bool sameOwner;
        bool startedOneRuns;
    };
    // Stopping one sequence refuses no new start, stopping an owner's sequences refuses starts on
    // that owner alone, and stopping everything refuses them for both owners.
    const Case cases[] = {
        {Stop::One, true, true},    {Stop::One, false, true}, {Stop::AllOf, true, false},
        {Stop::AllOf, false, true}, {Stop::All, true, false}, {Stop::All, false, false},
    };
    // The guard exists only once the body has begun. As startSequence runs the first step, each
    // guard is in place before the stop destroys its frame.
    auto guarded = [](std::function<void()> action) -> Sequence {
        AtTeardown guard{std::move(action)};
        for (;;) co_await nextFrame();
    };
    int ticks = 0;
    auto ticker = [&]() -> Sequence {
        for (;;) {
            ++ticks;
            co_await nextFrame();
        }
    };
    for (const auto& c : cases) {
        const std::string row = std::to_string(static_cast<int>(c.stop)) + (c.sameOwner ? " same" : " other");
        LogCapture capture;
        auto& stopped = t.create("stopped").addComponent<Host>();
        auto& other = t.create("other").addComponent<Host>();
        Host& target = c.sameOwner ? stopped : other;
        ticks = 0;
        // Several of them, so the scheduler's list grows while it is being walked.
        std::vector<SequenceHandle> handles;
        for (int i = 0; i < 4; ++i)
            handles.push_back(stopped.startSequence(guarded([&] { target.startSequence(ticker()); })));
        switch (c.stop) {
            case Stop::One:
                stopped.stopSequence(handles[0]);
                break;
            case Stop::AllOf:
                stopped.stopAllSequences();
                break;
            case Stop::All:
                t.engine.sequences().stopAll();
                break;
        }
        // Number of guarded frames the stop destroys, hence of starts attempted: one by handle,
        // otherwise all four.
        const int startedRuns = c.stop == Stop::One ? 1 : 4;
        // An accepted ticker counts once inside its start, so ticks is already 1 or 4 before any
        // frame. Two more frames triple it, for example 4 to 12 when an owner is stopped and the
        // tickers belong to the other.
        EXPECT_EQ(ticks, c.startedOneRuns ? startedRuns : 0) << row;
        t.step(2);
        EXPECT_EQ(ticks, c.startedOneRuns ? 3 * startedRuns : 0) << row;
        EXPECT_FALSE(t.engine.sequences().isRunning(handles[0])) << row;
        // After a single stop the three remaining guarded sequences must still run; the wider
        // stops must have ended them too.
        for (size_t i = 1; i < handles.size(); ++i)
            EXPECT_EQ(t.engine.sequences().isRunning(handles[i]), c.stop == Stop::One) << row << " " << i;
        EXPECT_EQ(capture.count(LogLevel::Warning), c.startedOneRuns ? 0u : static_cast<size_t>(startedRuns))
            << row << ": a refused start is said";
        // Ends surviving tickers and guarded sequences before the next row. It has to come while
        // target is still in scope, because guards left by Stop::One fire here and refer to it;
        // their starts are refused, as in the All rows.
        t.engine.sequences().stopAll();
        t.scene().destroyNow(stopped.sceneObject());
        t.scene().destroyNow(other.sceneObject());
        t.step();
    }
}

TEST_F(SequenceTest, StoppingItselfFinishesTheCurrentStepOnly) {
    int after = 0;
    auto seq8 = [&]() -> Sequence {
        co_await nextFrame();
        host.stopAllSequences();
        ++after;  // the rest of this step still runs
        co_await nextFrame();
        ++after;
    };
    host.startSequence(seq8());
    t.step(3);
    EXPECT_EQ(after, 1);
}

TEST_F(SequenceTest, DisablingTheComponentDoesNotStopItsSequences) {
    int steps = 0;
    auto seq9 = [&]() -> Sequence {
        for (;;) {
            ++steps;
            co_await nextFrame();
        }
    };
    host.startSequence(seq9());
    // Unlike deactivating the object, disabling the component leaves its sequences going: one step
    // at the start plus two frames gives 3.
    host.setEnabled(false);
    t.step(2);
    EXPECT_EQ(steps, 3);
}

TEST_F(SequenceTest, StartOnInactiveObjectIsRefusedWithAWarning) {
    LogCapture capture;
    object.setActive(false);
    bool ran = false;
    auto seq10 = [&]() -> Sequence {
        ran = true;
        co_return;
    };
    // Calling seq10() must only create the coroutine without entering its body, otherwise ran
    // would be set even though the start is refused.
    auto handle = host.startSequence(seq10());
    EXPECT_FALSE(handle);
    EXPECT_FALSE(ran);
    EXPECT_EQ(capture.count(LogLevel::Warning), 1u);
}

TEST_F(SequenceTest, DestroyingTheOwnerFromInsideItsOwnStepIsSafe) {
    bool later = false;
    auto seq11 = [&]() -> Sequence {
        co_await nextFrame();
        // Destroying a coroutine that is not suspended is undefined behaviour, so the frame has to
        // last until this step reaches its next co_await. After that it must not be resumed.
        t.scene().destroyNow(object);
        co_await nextFrame();
        later = true;
    };
    host.startSequence(seq11());
    t.step(3);
    EXPECT_FALSE(later);
    EXPECT_EQ(t.engine.sequences().runningCount(), 0u);
}

}  // namespace
