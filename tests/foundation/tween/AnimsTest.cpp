/*
 * Pins down the numbers and the frame timing of the tween helpers against a stepped test engine.
 * Easing and volume tests call pure functions with tables of samples. The tween tests build a
 * Sequence, hand it to a Host and step the engine while callbacks or component state are recorded.
 * Starting a sequence runs its first step at once, inside startSequence, so frame counts begin at
 * the frame of the call. The tween fixtures step the engine, in SetUp or at the top of the test,
 * before starting a tween, so that a frame time already exists.
 */
#include "foundation/tween/Anims.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/TextLabel.h"
#include "tests/foundation/tween/TweenTestSupport.h"

using namespace foundation;
using namespace engine;
using testing_support::TestEngine;
using tweentest::Host;
using tweentest::near;
using Modes = Anims::Modes;

namespace {

// ---------------------------------------------------------------- easing

TEST(AnimsEasingTest, ModesGiveTheirValuesAtTheSamplePoints) {
    // A tolerance of 0 demands the exact float, which the unshaped and stepped modes can meet.
    // Shaped modes get a small allowance for rounding.
    struct Case {
        Modes mode;
        float time;
        float maxTime;
        float expected;
        float tolerance;
    };
    // The expected numbers can be worked out by hand: Exp at 0.5 is 0.5² = 0.25, ExpSCurve at 0.25
    // is 2·0.25² = 0.125 and at 0.75 is 1 − 2·0.25² = 0.875. A length of zero or less gives the
    // mode's value at 1, whatever the time, so Sine gives 0 there and not 1.
    const Case cases[] = {
        {Modes::Linear, 0.5f, 1.0f, 0.5f, 0.0f},
        {Modes::None, 0.3f, 1.0f, 0.3f, 0.0f},
        {static_cast<Modes>(42), 0.3f, 1.0f, 0.3f, 0.0f},  // a stored value outside the list
        {static_cast<Modes>(-1), 0.3f, 1.0f, 0.3f, 0.0f},
        {Modes::EaseIn, 0.5f, 1.0f, 0.2f, 1e-6f},
        {Modes::EaseOut, 0.5f, 1.0f, 0.8f, 1e-6f},
        {Modes::EaseInOut, 0.5f, 1.0f, 0.5f, 1e-6f},
        {Modes::EaseInOut, 0.25f, 1.0f, 0.15625f, 1e-6f},  // 3p² − 2p³
        {Modes::Exp, 0.5f, 1.0f, 0.25f, 0.0f},
        {Modes::Sqrt, 0.25f, 1.0f, 0.5f, 0.0f},
        {Modes::ExpSCurve, 0.25f, 1.0f, 0.125f, 1e-6f},
        {Modes::ExpSCurve, 0.75f, 1.0f, 0.875f, 1e-6f},
        {Modes::Sine, 0.25f, 1.0f, 1.0f, 1e-6f},
        {Modes::Sine, 0.75f, 1.0f, -1.0f, 1e-6f},
        {Modes::Sine, 0.0f, 1.0f, 0.0f, 0.0f},
        {Modes::Sine, 1.0f, 1.0f, 0.0f, 1e-6f},  // one full wave: back at 0, not 1
        {Modes::Spring, 0.0f, 1.0f, 0.0f, 1e-6f},
        {Modes::Spring, 1.0f, 1.0f, 1.0f, 1e-6f},
        {Modes::Spring, 0.2f, 1.0f, 1.180192f, 1e-5f},
        {Modes::SpringLoose, 0.0f, 1.0f, 0.0f, 1e-6f},
        {Modes::SpringLoose, 1.0f, 1.0f, 1.0f, 1e-6f},
        {Modes::SpringTight, 0.0f, 1.0f, 0.0f, 1e-6f},
        {Modes::SpringTight, 1.0f, 1.0f, 1.0f, 1e-6f},
        {Modes::Clamp, 0.999f, 1.0f, 0.0f, 0.0f},
        {Modes::Clamp, 1.0f, 1.0f, 1.0f, 0.0f},
        {Modes::Linear, 2.0f, 1.0f, 1.0f, 0.0f},  // the raw fraction is clamped first
        {Modes::Linear, -1.0f, 1.0f, 0.0f, 0.0f},
        {Modes::Linear, 1.0f, 4.0f, 0.25f, 0.0f},
        {Modes::EaseIn, 3.0f, 0.0f, 1.0f, 1e-6f},  // no length: the value at 1
        {Modes::Linear, -5.0f, -1.0f, 1.0f, 0.0f},
        {Modes::Sine, 0.1f, 0.0f, 0.0f, 1e-6f},
        {Modes::CustomCurve, 0.3f, 1.0f, 0.3f, 0.0f},  // no curve: linear
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Anims::getPct(c.time, c.maxTime, c.mode), c.expected, c.tolerance)
            << "mode " << static_cast<int>(c.mode) << " at " << c.time << " / " << c.maxTime;
}

// Guards the overshoot of the spring modes, which their end points alone would not: a spring that
// rose to 1 without overshooting would still pass at 0 and 1.
TEST(AnimsEasingTest, SpringsPeakWhereTheirShapesSay) {
    struct Case {
        Modes mode;
        float peak;
        float at;
    };
    const Case cases[] = {
        {Modes::Spring, 1.246f, 0.156f},
        {Modes::SpringLoose, 1.384f, 0.235f},
        {Modes::SpringTight, 1.179f, 0.22f},
    };
    for (const auto& c : cases) {
        // Starts below the springs' first value of 0, so the sample at p = 0 always replaces it.
        float best = -1.0f;
        float bestAt = 0.0f;
        // Steps of 0.001 are finer than the 0.01 allowed for the peak's position, so the sampling
        // itself can't fail the check. The strict comparison keeps the earliest of equal maxima.
        for (int i = 0; i <= 1000; ++i) {
            const float p = static_cast<float>(i) / 1000.0f;
            const float v = Anims::getPct(p, 1.0f, c.mode);
            if (v > best) {
                best = v;
                bestAt = p;
            }
        }
        EXPECT_NEAR(best, c.peak, 0.001f) << static_cast<int>(c.mode);
        EXPECT_NEAR(bestAt, c.at, 0.01f) << static_cast<int>(c.mode);
    }
}

TEST(AnimsEasingTest, ClampStaysAtZeroUntilTheEnd) {
    // Samples 0.00 to 0.99. The comparison is exact because Clamp is a step and has no values in
    // between.
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(Anims::getPct(static_cast<float>(i) / 100.0f, 1.0f, Modes::Clamp), 0.0f) << i;
    EXPECT_EQ(Anims::getPct(1.0f, 1.0f, Modes::Clamp), 1.0f);
}

TEST(AnimsEasingTest, CustomCurveIsEvaluatedAcrossItsWholeKeyRange) {
    // The fraction is stretched over the curve's own keys, 0 to 2 here: a fraction of 0.5 reads
    // the curve at time 1, which is 5, and 1.0 reads it at time 2, which is 10. Reading the curve
    // at the bare fraction would give 2.5 and 5. The result may also lie outside 0 to 1.
    const AnimationCurve curve = AnimationCurve::linear(0.0f, 0.0f, 2.0f, 10.0f);
    EXPECT_NEAR(Anims::getPct(0.5f, 1.0f, Modes::CustomCurve, &curve), 5.0f, 1e-5f);
    EXPECT_NEAR(Anims::getPct(1.0f, 1.0f, Modes::CustomCurve, &curve), 10.0f, 1e-5f);
    // The curve is for CustomCurve only.
    EXPECT_EQ(Anims::getPct(0.5f, 1.0f, Modes::Linear, &curve), 0.5f);
    // A curve without keys counts as no curve, so the fraction comes back unchanged.
    const AnimationCurve empty;
    EXPECT_EQ(Anims::getPct(0.3f, 1.0f, Modes::CustomCurve, &empty), 0.3f);
}

TEST(AnimsEasingTest, HelpersMatchTheModesBuiltOnThem) {
    // With the outer points at 0 and 1 and the inner ones at 0 and 0.2, the middle is
    // 3·0.5·0.25·0.2 + 0.125 = 0.2, the same value that EaseIn has at 0.5.
    EXPECT_NEAR(Anims::computeCubicBezier(0.5f, 0.0f, 0.0f, 0.2f, 1.0f), 0.2f, 1e-6f);
    EXPECT_NEAR(Anims::computeCubicBezier(0.3f, 1.0f, 1.0f, 1.0f, 1.0f), 1.0f, 1e-6f);
    EXPECT_EQ(Anims::computeExpSCurve(0.25f), Anims::getPct(0.25f, 1.0f, Modes::ExpSCurve));
    // Exact equality ties Spring and SpringTight to these arguments: a change to either side alone
    // fails here. SpringLoose has no such line and is held by its end values and its peak.
    EXPECT_EQ(Anims::computeElastic(0.3f, 12.0f, 2, 1.0f), Anims::getPct(0.3f, 1.0f, Modes::Spring));
    EXPECT_EQ(Anims::computeElastic(0.3f, 15.0f, 2, 1.25f), Anims::getPct(0.3f, 1.0f, Modes::SpringTight));
}

TEST(AnimsEasingTest, ReflectedFractionRunsThereAndBack) {
    struct Case {
        float time;
        float maxTime;
        float expected;
    };
    // Odd passes run backwards: 1.25 of length 1 is a quarter into the way back, so 0.75, and 2.25
    // is on the way out again at 0.25. With length 2, a time of 3 is pass 1.5 and gives 0.5.
    const Case cases[] = {
        {0.25f, 1.0f, 0.25f}, {1.25f, 1.0f, 0.75f}, {2.25f, 1.0f, 0.25f},
        {3.0f, 2.0f, 0.5f},   {0.5f, 0.0f, 1.0f},  // no length: the end value, not a division by zero
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Anims::getPctReflected(c.time, c.maxTime, Modes::Linear), c.expected, 1e-6f)
            << c.time << " / " << c.maxTime;
}

// ---------------------------------------------------------------- frame contract

class AnimsFrameTest : public ::testing::Test {
public:
    // Google Test builds a fixture without arguments, so another frame time needs a derived class
    // that passes it here.
    explicit AnimsFrameTest(float frameTime = 1.0f / 60.0f) : t(frameTime) {}

    // Must stay declared before host: members are initialised in declaration order, and host is
    // created inside this engine.
    TestEngine t;
    Host& host = t.create("host").addComponent<Host>();

    struct Call {
        std::string what;
        int64_t frame;
        float value;
    };
    // Holds the callbacks in the order they ran, each stamped with the frame of the call. The
    // closures below write to it through this, so they must not run after the fixture is gone.
    std::vector<Call> calls;

    // The label is copied into the closure, so one log can hold begin, update and completion calls
    // and still be split by only().
    Anims::Update record(std::string what) {
        return [this, what](float v) { calls.push_back({what, t.frame(), v}); };
    }
    Anims::Done recordDone() {
        return [this] { calls.push_back({"done", t.frame(), 0.0f}); };
    }
    // Returns a copy, so a reference from front() or back() on the result lasts only for that
    // statement. Keep the vector in a local when it is needed for longer.
    std::vector<Call> only(const std::string& what) const {
        std::vector<Call> out;
        for (const auto& c : calls)
            if (c.what == what) out.push_back(c);
        return out;
    }
    // Needs a tween that was given recordDone(), and a log without an earlier "done": a leftover
    // one would count as the end straight away.
    void runToEnd() {
        tweentest::stepUntil(t, [this] { return !only("done").empty(); });
    }
};

TEST_F(AnimsFrameTest, HalfSecondTweenUpdatesOncePerFrameAndFinishesTheFrameAfter) {
    t.step();  // a frame has run, so the frame time is what a caller inside the game sees
    // Without a begin callback the first update runs inside this call, on frame 1, and already
    // counts one frame of time.
    host.startSequence(Anims::interp(0.5f, 0.0f, Modes::Linear, record("update"), {}, recordDone()));
    runToEnd();
    const auto updates = only("update");
    ASSERT_EQ(updates.size(), 30u);
    // Updates land on frames 1 to 30 without a gap, then the completion gets frame 31 to itself.
    for (size_t i = 0; i < updates.size(); ++i) EXPECT_EQ(updates[i].frame, static_cast<int64_t>(1 + i));
    EXPECT_NEAR(updates.front().value, (1.0f / 60.0f) / 0.5f, 1e-6f);
    // Exact, because the fraction is clamped at 1: the last frame may carry the time past the
    // length but never the value.
    EXPECT_EQ(updates.back().value, 1.0f);
    EXPECT_EQ(only("done").front().frame, 31);
    EXPECT_EQ(only("done").size(), 1u);
}

TEST_F(AnimsFrameTest, OneSecondTweenGetsAboutSixtyUpdatesEndingOnExactlyOne) {
    t.step();
    host.startSequence(Anims::interp(1.0f, 0.0f, Modes::Linear, record("update"), {}, recordDone()));
    runToEnd();
    const auto updates = only("update");
    // Sixty float frame times sum to just under 1, so one more update reaches the end.
    EXPECT_EQ(updates.size(), 61u);
    EXPECT_NEAR(updates.front().value, 1.0f / 60.0f, 1e-6f);
    EXPECT_EQ(updates.back().value, 1.0f);
    // Shows that the 61st update is the one that reaches the end, and that 1 was not simply
    // reported twice.
    EXPECT_LT(updates[updates.size() - 2].value, 1.0f);
    EXPECT_EQ(only("done").front().frame, updates.back().frame + 1);
}

TEST_F(AnimsFrameTest, BeginRunsFirstWithTheStartValueAndPushesUpdatesOneFrameLater) {
    t.step();
    // Giving a begin callback costs one frame: the begin takes frame 1 and the updates shift to 2
    // to 31. Their number stays at 30.
    host.startSequence(
        Anims::interp(0.5f, 0.0f, Modes::EaseOut, record("update"), record("begin"), recordDone()));
    runToEnd();
    ASSERT_EQ(only("begin").size(), 1u);
    EXPECT_EQ(only("begin").front().frame, 1);
    EXPECT_EQ(only("begin").front().value, 0.0f);
    const auto updates = only("update");
    ASSERT_EQ(updates.size(), 30u);
    EXPECT_EQ(updates.front().frame, 2);
    EXPECT_EQ(updates.back().frame, 31);
    EXPECT_EQ(updates.back().value, 1.0f);
    EXPECT_EQ(only("done").front().frame, 32);
}

TEST_F(AnimsFrameTest, BeginWithACustomCurveGetsTheCurveAtTimeZero) {
    t.step();
    // The begin value is the curve at its first key, 3, not a fixed 0. A tween that begins at 0
    // would jump on its first frame with such a curve.
    host.startSequence(Anims::interp(0.5f, 0.0f, Modes::CustomCurve, record("update"), record("begin"), {},
                                     AnimationCurve::linear(0.0f, 3.0f, 1.0f, 7.0f)));
    EXPECT_NEAR(only("begin").front().value, 3.0f, 1e-5f);
    // No completion was given, so runToEnd() would never see its "done". The number of running
    // sequences tells the end instead.
    tweentest::stepUntil(t, [this] { return t.engine.sequences().runningCount() == 0; });
    EXPECT_NEAR(only("update").back().value, 7.0f, 1e-5f);
}

TEST_F(AnimsFrameTest, DelayWaitsAndItsExactLandingStartsTheTweenFromZero) {
    t.step();
    host.startSequence(Anims::interp(0.5f, 0.5f, Modes::Linear, record("update"), {}, recordDone()));
    // With a delay and no begin callback, the first step calls nothing.
    EXPECT_TRUE(calls.empty());
    runToEnd();
    const auto updates = only("update");
    ASSERT_EQ(updates.size(), 30u);
    // The call is on frame 1 and half a second is 30 frames, so the wait ends on frame 31. The
    // first update runs in that same frame, with no idle frame between.
    EXPECT_EQ(updates.front().frame, 31);
    // The allowance is wider than without a delay, because whatever the wait runs past its target
    // is added to the tween's time.
    EXPECT_NEAR(updates.front().value, (1.0f / 60.0f) / 0.5f, 1e-5f);
    EXPECT_EQ(updates.back().frame, 60);
    EXPECT_EQ(updates.back().value, 1.0f);
    EXPECT_EQ(only("done").front().frame, 61);
}

TEST_F(AnimsFrameTest, BeginThenDelayThenUpdates) {
    t.step();
    // The three phases don't overlap: the begin on frame 1, the wait from frame 2 for 15 frames,
    // and the first update on frame 17, where the wait ends.
    host.startSequence(
        Anims::interp(0.25f, 0.25f, Modes::Linear, record("update"), record("begin"), recordDone()));
    runToEnd();
    EXPECT_EQ(only("begin").front().frame, 1);
    // The delay starts on the begin frame (2) and lands on frame 17.
    EXPECT_EQ(only("update").front().frame, 17);
    EXPECT_EQ(only("update").back().value, 1.0f);
    EXPECT_EQ(only("done").front().frame, only("update").back().frame + 1);
}

// A frame time of 0.04 does not divide the 0.5 s delay (12.5 frames), so the wait has to
// overshoot. At 1/60 it would land on its target and the carried time could not be seen.
class AnimsCoarseFrameTest : public AnimsFrameTest {
public:
    AnimsCoarseFrameTest() : AnimsFrameTest(0.04f) {}
};

TEST_F(AnimsCoarseFrameTest, DelayOvershootCountsAsTweenTime) {
    t.step();  // scene time 0.04
    host.startSequence(Anims::interp(1.0f, 0.5f, Modes::Linear, record("update"), {}, recordDone()));
    runToEnd();
    // The wait ends at 0.56, 0.02 past its target; the first update adds that frame's 0.04.
    const auto updates = only("update");
    // Scene time is 0.04 at the start, so the target is 0.54. Frame 13 is at 0.52 and frame 14 at
    // 0.56, the first one past it.
    EXPECT_EQ(updates.front().frame, 14);
    EXPECT_NEAR(updates.front().value, 0.06f, 1e-4f);
    EXPECT_EQ(updates.back().value, 1.0f);
}

TEST_F(AnimsFrameTest, ZeroLengthGivesOneEndUpdateAndFinishesNextFrame) {
    t.step();
    host.startSequence(
        Anims::interp(0.0f, 0.0f, Modes::EaseIn, record("update"), record("begin"), recordDone()));
    runToEnd();
    // With no length even the begin value is the end value, 1 and not 0, so nothing flashes at its
    // start state for a frame.
    EXPECT_EQ(only("begin").front().value, 1.0f);
    // The end value is still pushed through one update, so code that only listens to updates also
    // gets it.
    ASSERT_EQ(only("update").size(), 1u);
    EXPECT_EQ(only("update").front().value, 1.0f);
    EXPECT_EQ(only("update").front().frame, 2);
    EXPECT_EQ(only("done").front().frame, 3);
}

TEST_F(AnimsFrameTest, BuildingATweenRunsNothing) {
    t.step();
    {
        // Kept alive over ten frames and then dropped without being started. Neither the building
        // nor the dropping may call a callback, since a caller may build a tween and never run it.
        Sequence built =
            Anims::interp(0.1f, 0.0f, Modes::Linear, record("update"), record("begin"), recordDone());
        t.step(10);
    }
    EXPECT_TRUE(calls.empty());
}

TEST_F(AnimsFrameTest, StoppingTheOwnerEndsTheTweenWithoutItsCompletion) {
    t.step();
    host.startSequence(Anims::interp(0.5f, 0.0f, Modes::Linear, record("update"), {}, recordDone()));
    t.step(5);
    // Deactivating the owning object ends its sequences. A completion is therefore not a place for
    // work that must happen under all circumstances.
    host.sceneObject().setActive(false);
    // Longer than the tween's whole 30 frames, so a tween that was merely paused or late would
    // show up.
    t.step(60);
    // One update inside startSequence plus one for each of the five steps.
    EXPECT_EQ(only("update").size(), 6u);
    EXPECT_TRUE(only("done").empty());
}

TEST_F(AnimsFrameTest, AwaitingATweenResumesInTheFrameItEnds) {
    t.step();
    // A coroutine lambda reads its captures from the closure object, not from its own frame. The
    // closure must therefore stay in a named local for as long as the sequence can resume.
    auto parent = [this]() -> Sequence {
        co_await Anims::interp(0.1f, 0.0f, Modes::Linear, record("update"), {}, recordDone());
        calls.push_back({"after", t.frame(), 0.0f});
    };
    host.startSequence(parent());
    tweentest::stepUntil(t, [this] { return !only("after").empty(); });
    // The parent goes on in the frame of the child's completion, so chained tweens lose no extra
    // frame at the join.
    EXPECT_EQ(only("after").front().frame, only("done").front().frame);
}

TEST_F(AnimsFrameTest, DelayCallsItsCompletionAfterTheWaitOrAtOnce) {
    t.step();
    // A zero delay does not wait a frame: its completion has run by the time startSequence
    // returns.
    host.startSequence(Anims::delay(0.0f, recordDone()));
    ASSERT_EQ(only("done").size(), 1u);  // inside the first step, no frame in between
    EXPECT_EQ(only("done").front().frame, 1);
    // Drops the first "done", or runToEnd() would stop before the second delay had passed.
    calls.clear();
    host.startSequence(Anims::delay(0.5f, recordDone()));
    EXPECT_TRUE(calls.empty());
    runToEnd();
    EXPECT_EQ(only("done").front().frame, 31);
    host.startSequence(Anims::delay(0.2f));  // no completion: still ends cleanly
    t.step(20);
    EXPECT_EQ(t.engine.sequences().runningCount(), 0u);
}

// ---------------------------------------------------------------- operations

class AnimsOperationTest : public ::testing::Test {
public:
    TestEngine t;
    Host& host = t.create("host").addComponent<Host>();
    // Shared by the tweens of a test, so it has to be cleared before each new one starts.
    bool done = false;
    Anims::Done markDone() {
        return [this] { done = true; };
    }
    // Starts the tween and returns the frames until its completion ran.
    int run(Sequence seq) {
        // Cleared before the start and not after, because a completion can run inside
        // startSequence and would otherwise be wiped out.
        done = false;
        host.startSequence(std::move(seq));
        return tweentest::stepUntil(t, [this] { return done; });
    }
    // Gives the engine one frame before a tween starts, so the first step already sees the real
    // frame time.
    void SetUp() override { t.step(); }
};

// Each case builds one tween on a fresh object; the probe reads what the tween writes.
TEST_F(AnimsOperationTest, EveryOperationWritesItsBeginAndEndValues) {
    // The probes and builders take the object fresh for each case, so the table can be written
    // before any object exists.
    struct Parts {
        SceneObject* object;
        SceneObject* parent;
    };
    using Build = std::function<Sequence(Parts, Anims::Done)>;
    using Probe = std::function<std::vector<float>(Parts)>;
    auto pos = [](Parts p) {
        Vec3 v = p.object->transform().position();
        return std::vector<float>{v.x, v.y, v.z};
    };
    auto localPos = [](Parts p) {
        Vec3 v = p.object->transform().localPosition();
        return std::vector<float>{v.x, v.y, v.z};
    };
    auto euler = [](Parts p) {
        Vec3 v = p.object->transform().eulerAngles();
        return std::vector<float>{v.x, v.y, v.z};
    };
    auto scale = [](Parts p) {
        Vec3 v = p.object->transform().localScale();
        return std::vector<float>{v.x, v.y, v.z};
    };
    auto colorOf = [](Color c) { return std::vector<float>{c.r, c.g, c.b, c.a}; };
    // Image and TextLabel are both found as Graphic, so one probe serves the two kinds.
    auto graphicColor = [colorOf](Parts p) { return colorOf(p.object->getComponent<Graphic>()->color()); };
    auto spriteColor = [colorOf](Parts p) {
        return colorOf(p.object->getComponent<SpriteRenderer>()->color());
    };
    auto groupAlpha = [](Parts p) {
        return std::vector<float>{p.object->getComponent<CanvasGroup>()->alpha()};
    };
    // The length of the result depends on the components: x and y, then an alpha if there is a
    // graphic or a group. The size check in the loop thus also notices a component that a tween
    // added or removed.
    auto slideState = [colorOf](Parts p) {
        Vec3 v = p.object->transform().localPosition();
        std::vector<float> out{v.x, v.y};
        if (auto* g = p.object->getComponent<Graphic>()) out.push_back(g->color().a);
        if (auto* g = p.object->getComponent<CanvasGroup>()) out.push_back(g->alpha());
        return out;
    };
    // The alpha of 0.4 is neither 0 nor 1, so a tween that starts from the colour already there
    // can be told from one that starts at a fixed alpha.
    const Color faded{1.0f, 0.0f, 0.0f, 0.4f};

    enum class Kind { Plain, Image, Sprite, Group, GroupAndImage, Label };
    struct Case {
        const char* name;
        Kind kind;
        Build build;
        Probe probe;
        std::vector<float> begin;  // empty: the begin writes nothing
        std::vector<float> end;
    };
    const std::vector<Case> cases = {
        {"move",
         Kind::Plain,
         [](Parts p, Anims::Done d) {
             return Anims::move(&p.object->transform(), {1, 2, 3}, {10, 20, 30}, 0.2f, 0, Modes::EaseOut, d);
         },
         pos,
         {1, 2, 3},
         {10, 20, 30}},
        {"localMove",
         Kind::Plain,
         [](Parts p, Anims::Done d) {
             return Anims::localMove(&p.object->transform(), {1, 0, 0}, {0, 5, 0}, 0.2f, 0, Modes::Linear, d);
         },
         localPos,
         {1, 0, 0},
         {0, 5, 0}},
        {"localMove is parent-local",
         Kind::Plain,
         [](Parts p, Anims::Done d) {
             // Same tween as the case before, but read in world space: with the parent at x = 100,
             // local 1 is world 101. A move that wrote world positions would give 1.
             return Anims::localMove(&p.object->transform(), {1, 0, 0}, {0, 5, 0}, 0.2f, 0, Modes::Linear, d);
         },
         pos,
         {101, 0, 0},
         {100, 5, 0}},
        {"rotate",
         Kind::Plain,
         [](Parts p, Anims::Done d) {
             // The begin of a rotate leaves the object as it is, so the angle stays at 10 until
             // the first update.
             return Anims::rotate(&p.object->transform(), {0, 0, 0}, {0, 0, 90}, 0.2f, 0, Modes::Linear, d);
         },
         euler,
         {},
         {0, 0, 90}},
        {"spin",
         Kind::Plain,
         [](Parts p, Anims::Done d) {
             return Anims::spin(&p.object->transform(), 20, 45, 0.2f, 0, Modes::Linear, d);
         },
         euler,
         {0, 0, 20},
         {0, 0, 45}},
        {"scale",
         Kind::Plain,
         [](Parts p, Anims::Done d) {
             // The factor goes to x and y, and z is set to 1. The object starts with a z scale of
             // 2, so a tween that left z alone would fail.
             return Anims::scale(&p.object->transform(), 0.2f, 1.0f, 0.2f, 0, Modes::Linear, d);
         },
         scale,
         {0.2f, 0.2f, 1},
         {1, 1, 1}},
        {"scale2",
         Kind::Plain,
         [](Parts p, Anims::Done d) {
             return Anims::scale2(&p.object->transform(), {0.5f, 2}, {1, 3}, 0.2f, 0, Modes::Linear, d);
         },
         scale,
         {0.5f, 2, 1},
         {1, 3, 1}},
        {"sprite colour",
         Kind::Sprite,
         [](Parts p, Anims::Done d) {
             return Anims::color(p.object->getComponent<SpriteRenderer>(), Color{0, 0, 1, 1},
                                 Color{1, 1, 0, 0.5f}, 0.2f, 0, Modes::Linear, d);
         },
         spriteColor,
         {0, 0, 1, 1},
         {1, 1, 0, 0.5f}},
        {"graphic colour",
         Kind::Image,
         [](Parts p, Anims::Done d) {
             return Anims::color(p.object->getComponent<Graphic>(), Color{0, 0, 1, 1}, Color{1, 1, 0, 0.5f},
                                 0.2f, 0, Modes::Linear, d);
         },
         graphicColor,
         {0, 0, 1, 1},
         {1, 1, 0, 0.5f}},
        {"graphic colour from its own",
         Kind::Label,
         [](Parts p, Anims::Done d) {
             // The form without a start colour begins from the component's current one, here the
             // faded red.
             return Anims::color(p.object->getComponent<Graphic>(), Color{0, 1, 0, 1}, 0.2f, 0, Modes::Linear,
                                 d);
         },
         graphicColor,
         {1, 0, 0, 0.4f},
         {0, 1, 0, 1}},
        {"graphic fade-in",
         Kind::Image,
         [](Parts p, Anims::Done d) {
             // A fade-in begins at alpha 0 and ends at 1 whatever the alpha was before, and keeps
             // red, green and blue.
             return Anims::fadeIn(p.object->getComponent<Graphic>(), 0.2f, 0, Modes::Linear, d);
         },
         graphicColor,
         {1, 0, 0, 0},
         {1, 0, 0, 1}},
        {"graphic fade-out",
         Kind::Image,
         [](Parts p, Anims::Done d) {
             // A graphic's fade-out begins at its own alpha, 0.4, and doesn't jump to 1 first.
             return Anims::fadeOut(p.object->getComponent<Graphic>(), 0.2f, 0, Modes::Linear, d);
         },
         graphicColor,
         {1, 0, 0, 0.4f},
         {1, 0, 0, 0}},
        {"graphic fade-out, short form",
         Kind::Label,
         [](Parts p, Anims::Done d) { return Anims::fadeOut(p.object->getComponent<Graphic>(), d); },
         graphicColor,
         {1, 0, 0, 0.4f},
         {1, 0, 0, 0}},
        {"sprite fade-in",
         Kind::Sprite,
         [](Parts p, Anims::Done d) {
             return Anims::fadeIn(p.object->getComponent<SpriteRenderer>(), 0.2f, 0, Modes::Linear, d);
         },
         spriteColor,
         {1, 0, 0, 0},
         {1, 0, 0, 1}},
        {"sprite fade-out",
         Kind::Sprite,
         [](Parts p, Anims::Done d) {
             return Anims::fadeOut(p.object->getComponent<SpriteRenderer>(), 0.2f, 0, Modes::Linear, d);
         },
         spriteColor,
         {1, 0, 0, 0.4f},
         {1, 0, 0, 0}},
        {"object fade-in, group",
         Kind::Group,
         [](Parts p, Anims::Done d) { return Anims::fadeIn(p.object, 0.2f, 0, Modes::Linear, d); },
         groupAlpha,
         {0},
         {1}},
        {"object fade-out, group",
         Kind::Group,
         [](Parts p, Anims::Done d) { return Anims::fadeOut(p.object, 0.2f, 0, Modes::Linear, d); },
         groupAlpha,
         {1},
         {0}},
        {"object fade-out, short form",
         Kind::Group,
         [](Parts p, Anims::Done d) { return Anims::fadeOut(p.object, d); },
         groupAlpha,
         {1},
         {0}},
        {"object fade-in, graphic",
         Kind::Image,
         [](Parts p, Anims::Done d) { return Anims::fadeIn(p.object, 0.2f, 0, Modes::Linear, d); },
         graphicColor,
         {1, 0, 0, 0},
         {1, 0, 0, 1}},
        {"object fade-out, sprite",
         Kind::Sprite,
         [](Parts p, Anims::Done d) { return Anims::fadeOut(p.object, 0.2f, 0, Modes::Linear, d); },
         spriteColor,
         {1, 0, 0, 0.4f},
         {1, 0, 0, 0}},
        {"object fade-in, group before graphic",
         Kind::GroupAndImage,
         [](Parts p, Anims::Done d) { return Anims::fadeIn(p.object, 0.2f, 0, Modes::Linear, d); },
         [colorOf](Parts p) {
             // The graphic's colour is read along with the group's alpha to show that only the
             // group is faded. Fading both would multiply the two on screen.
             auto out = colorOf(p.object->getComponent<Graphic>()->color());
             out.push_back(p.object->getComponent<CanvasGroup>()->alpha());
             return out;
         },
         {1, 0, 0, 0.4f, 0},
         {1, 0, 0, 0.4f, 1}},
        {"graphic slide-in from above",
         Kind::Image,
         [](Parts p, Anims::Done d) {
             // A slide-in begins 50 units from home in the given direction and ends at home: Up
             // starts at y = 50. The alpha rises from 0 along with it.
             return Anims::slideIn(p.object->getComponent<Graphic>(), Anims::SlideDir::Up, 0.2f, 0,
                                   Modes::EaseOut, d);
         },
         slideState,
         {0, 50, 0},
         {0, 0, 1}},
        {"graphic slide-in, centre only fades",
         Kind::Image,
         [](Parts p, Anims::Done d) {
             return Anims::slideIn(p.object->getComponent<Graphic>(), Anims::SlideDir::Center, 0.2f, 0,
                                   Modes::Linear, d);
         },
         slideState,
         {0, 0, 0},
         {0, 0, 1}},
        {"placement slide-in from the left",
         Kind::Group,
         [](Parts p, Anims::Done d) {
             return Anims::slideIn(&p.object->transform(), Anims::SlideDir::Left, 0.2f, 0, Modes::Linear, d);
         },
         slideState,
         {-50, 0, 0},
         {0, 0, 1}},
        {"placement slide-in without a group",
         Kind::Plain,
         [](Parts p, Anims::Done d) {
             // Without a group there is nothing to fade: the slide only moves, and the two-value
             // probe result shows that no group was added for it.
             return Anims::slideIn(&p.object->transform(), Anims::SlideDir::Down, 0.2f, 0, Modes::Linear, d);
         },
         slideState,
         {0, -50},
         {0, 0}},
        {"graphic slide-out returns home transparent",
         Kind::Image,
         [](Parts p, Anims::Done d) {
             // Unlike the plain fade-out, a slide-out begins at alpha 1 and not at the graphic's
             // own 0.4. It ends back at home but transparent, so a later slide-in finds the right
             // home position.
             return Anims::slideOut(p.object->getComponent<Graphic>(), Anims::SlideDir::Right, 0.2f, 0,
                                    Modes::Linear, d);
         },
         slideState,
         {0, 0, 1},
         {0, 0, 0}},
        {"placement slide-out returns home transparent",
         Kind::Group,
         [](Parts p, Anims::Done d) {
             return Anims::slideOut(&p.object->transform(), Anims::SlideDir::Down, 0.2f, 0, Modes::Linear, d);
         },
         slideState,
         {0, 0, 1},
         {0, 0, 0}},
    };

    for (const auto& c : cases) {
        SceneObject& parent = t.create(std::string("parent ") + c.name);
        // Moves local space away from world space, so the two kinds of position give different
        // numbers.
        parent.transform().setPosition({100, 0, 0});
        const bool rect = c.kind == Kind::Image || c.kind == Kind::Label || c.kind == Kind::GroupAndImage;
        SceneObject& object = rect ? t.scene().createRect(c.name, &parent) : t.create(c.name, &parent);
        // The starting scale of 2 and angle of 10 differ from what the tweens write, so an axis
        // that a tween misses, or a begin that should write nothing, shows up in the probes.
        object.transform().setLocalPosition({0, 0, 0});
        object.transform().setLocalScale({2, 2, 2});
        object.transform().setEulerAngles({0, 0, 10});
        switch (c.kind) {
            case Kind::Plain:
                break;
            case Kind::Image:
                object.addComponent<Image>().setColor(faded);
                break;
            case Kind::Label:
                object.addComponent<TextLabel>().setColor(faded);
                break;
            case Kind::Sprite:
                object.addComponent<SpriteRenderer>().setColor(faded);
                break;
            case Kind::Group:
                // The 0.6 is a value that no group case expects. Group fade-outs begin at 1, so
                // they do not start from the group's own alpha as graphic fade-outs do.
                object.addComponent<CanvasGroup>().setAlpha(0.6f);
                break;
            case Kind::GroupAndImage:
                object.addComponent<CanvasGroup>().setAlpha(0.6f);
                object.addComponent<Image>().setColor(faded);
                break;
        }
        const Parts parts{&object, &parent};
        // Read before the start, because it is the expected begin state for a tween whose begin
        // writes nothing.
        const auto before = c.probe(parts);
        done = false;
        // Started by hand and not through run(), since the begin values have to be read before the
        // first engine step.
        host.startSequence(c.build(parts, markDone()));
        const auto atBegin = c.probe(parts);
        const auto& expectBegin = c.begin.empty() ? before : c.begin;
        // Asserted before the loop so that the index stays inside both vectors. A failed assert
        // leaves the test, so the cases after it don't run.
        ASSERT_EQ(atBegin.size(), expectBegin.size()) << c.name;
        for (size_t i = 0; i < atBegin.size(); ++i)
            EXPECT_NEAR(atBegin[i], expectBegin[i], 1e-4f) << c.name << " begin " << i;
        tweentest::stepUntil(t, [this] { return done; });
        ASSERT_TRUE(done) << c.name;
        const auto atEnd = c.probe(parts);
        ASSERT_EQ(atEnd.size(), c.end.size()) << c.name;
        for (size_t i = 0; i < atEnd.size(); ++i)
            EXPECT_NEAR(atEnd[i], c.end[i], 1e-4f) << c.name << " end " << i;
    }
}

TEST_F(AnimsOperationTest, SlideOutMovesTheFullDistanceBeforeItReturnsHome) {
    SceneObject& object = t.scene().createRect("panel");
    // A home away from the origin, so a slide that returned to 0 instead of to its start would
    // fail.
    object.transform().setLocalPosition({5, 5, 0});
    float leftmost = 5.0f;
    // The loop never ends by itself and refers to locals of this test, so the engine must not be
    // stepped once they are gone.
    auto watch = [&]() -> Sequence {
        for (;;) {
            leftmost = std::min(leftmost, object.transform().localPosition().x);
            co_await nextFrame();
        }
    };
    host.startSequence(
        Anims::slideOut(&object.transform(), Anims::SlideDir::Left, 0.1f, 0, Modes::Linear, markDone()));
    // Started after the tween, the watcher sees each frame's update.
    t.create("watcher").addComponent<Host>().startSequence(watch());
    tweentest::stepUntil(t, [this] { return done; });
    // Home at 5 less the distance of 50. The last update leaves the object there for the rest of
    // its frame, and only the completion a frame later puts it back at 5.
    EXPECT_NEAR(leftmost, -45.0f, 1e-4f);
    EXPECT_TRUE(near(object.transform().localPosition(), {5, 5, 0}));
}

TEST_F(AnimsOperationTest, ColorFadesTakeTheDefaultLengthButAGroupFadeKeepsItsOwn) {
    SceneObject& imageObject = t.scene().createRect("image");
    auto& image = imageObject.addComponent<Image>();
    SceneObject& groupObject = t.create("group");
    groupObject.addComponent<CanvasGroup>();
    // 0.3 s at 60 fps after the begin frame: 18 updates, the completion on the 19th frame.
    EXPECT_EQ(run(Anims::color(&image, Color::red(), 0.0f, 0.0f, Modes::Linear, markDone())), 19);
    // A negative length is treated like 0 here: both take the default.
    EXPECT_EQ(run(Anims::fadeIn(&imageObject, -1.0f, 0.0f, Modes::Linear, markDone())), 19);
    // The zero length is kept, so this is one update and then the completion, 2 frames instead of
    // 19.
    EXPECT_EQ(run(Anims::fadeOut(&groupObject, 0.0f, 0.0f, Modes::Linear, markDone())), 2);
    EXPECT_EQ(groupObject.getComponent<CanvasGroup>()->alpha(), 0.0f);
}

TEST_F(AnimsOperationTest, ObjectFadeWithNothingToFadeGivesNoSequence) {
    SceneObject& bare = t.create("bare");
    // The object has no group, graphic or sprite. The result is an empty Sequence, so a completion
    // handed to such a fade never runs; valid() tells the caller.
    EXPECT_FALSE(Anims::fadeIn(&bare, 0.2f, 0, Modes::Linear).valid());
    EXPECT_FALSE(Anims::fadeOut(&bare, 0.2f, 0, Modes::Linear).valid());
    // The cast picks the overload, since a bare nullptr would fit several of them.
    EXPECT_FALSE(Anims::fadeOut(static_cast<SceneObject*>(nullptr), {}).valid());
    // Awaiting the empty result goes straight on.
    bool after = false;
    auto parent = [&]() -> Sequence {
        co_await Anims::fadeIn(&bare, 0.2f, 0, Modes::Linear);
        after = true;
    };
    host.startSequence(parent());
    // No step was taken, so the parent ran to its end inside startSequence.
    EXPECT_TRUE(after);
}

TEST_F(AnimsOperationTest, SpringTightScaleOvershootsAndSettlesExactly) {
    SceneObject& object = t.create("badge");
    object.transform().setLocalScale({2, 2, 2});
    float peak = 0.0f;
    auto watch = [&]() -> Sequence {
        for (;;) {
            peak = std::max(peak, object.transform().localScale().x);
            co_await nextFrame();
        }
    };
    host.startSequence(
        Anims::scale(&object.transform(), 0.2f, 1.0f, 0.7f, 0, Modes::SpringTight, markDone()));
    EXPECT_TRUE(near(object.transform().localScale(), {0.2f, 0.2f, 1}));
    // Has to come after the tween's start: the begin has by then replaced the scale of 2, which
    // would otherwise be recorded as the peak.
    t.create("watcher").addComponent<Host>().startSequence(watch());
    tweentest::stepUntil(t, [this] { return done; });
    // SpringTight peaks at about 1.179, so the scale reaches 0.2 + 0.8·1.179 ≈ 1.14. The factor
    // must not be limited to the target on the way.
    EXPECT_NEAR(peak, 1.14f, 0.01f);
    // Compared with == and not near(), because the scale must not stay a trace off 1 after the
    // spring.
    EXPECT_EQ(object.transform().localScale(), (Vec3{1, 1, 1}));
}

TEST_F(AnimsOperationTest, ScaleFollowsACustomCurve) {
    SceneObject& object = t.create("pop");
    // The curve ends at 0.5, so the tween ends halfway: 1 + (2 − 1)·0.5 = 1.5. The target of 2 is
    // reached only if the curve ends at 1.
    run(Anims::scale(&object.transform(), 1.0f, 2.0f, 0.2f, 0, Modes::CustomCurve, markDone(),
                     AnimationCurve::linear(0.0f, 0.0f, 1.0f, 0.5f)));
    EXPECT_TRUE(near(object.transform().localScale(), {1.5f, 1.5f, 1}));
}

TEST_F(AnimsOperationTest, SpinKeepsTheOtherAngles) {
    SceneObject& object = t.create("wheel");
    // A tilt about x that a spin, which turns only about z, must carry through to the end.
    object.transform().setEulerAngles({30, 0, 0});
    run(Anims::spin(&object.transform(), 0, 60, 0.2f, 0, Modes::Linear, markDone()));
    EXPECT_TRUE(near(object.transform().eulerAngles(), {30, 0, 60}, 1e-3f));
}

TEST_F(AnimsOperationTest, DestroyedTargetsAreSkippedAndTheTweenStillFinishesOnTime) {
    struct Case {
        const char* name;
        std::function<Sequence(SceneObject&, Anims::Done)> build;
    };
    const Case cases[] = {
        {"move",
         [](SceneObject& o, Anims::Done d) {
             return Anims::move(&o.transform(), {}, {1, 1, 1}, 0.5f, 0, Modes::Linear, d);
         }},
        {"rotate",
         [](SceneObject& o, Anims::Done d) {
             return Anims::rotate(&o.transform(), {}, {0, 0, 1080}, 0.5f, 0, Modes::Linear, d);
         }},
        {"graphic fade",
         [](SceneObject& o, Anims::Done d) {
             return Anims::fadeOut(o.getComponent<Graphic>(), 0.5f, 0, Modes::Linear, d);
         }},
        {"group fade",
         [](SceneObject& o, Anims::Done d) { return Anims::fadeIn(&o, 0.5f, 0, Modes::Linear, d); }},
        {"graphic slide-out",
         [](SceneObject& o, Anims::Done d) {
             return Anims::slideOut(o.getComponent<Graphic>(), Anims::SlideDir::Up, 0.5f, 0, Modes::Linear,
                                    d);
         }},
        {"placement slide-in",
         [](SceneObject& o, Anims::Done d) {
             return Anims::slideIn(&o.transform(), Anims::SlideDir::Up, 0.5f, 0, Modes::Linear, d);
         }},
    };
    for (const auto& c : cases) {
        SceneObject& target = t.scene().createRect(c.name);
        target.addComponent<Image>();
        // The target has both a graphic and a group, so one setup serves the graphic, group and
        // placement cases.
        target.addComponent<CanvasGroup>();
        done = false;
        host.startSequence(c.build(target, markDone()));
        // Stops well inside the tween, with 20 of its 30 updates still to come after the target is
        // gone.
        t.step(10);
        // From here on target refers to a destroyed object, so only the case's name is used below.
        t.scene().destroyNow(target);
        const int remaining = tweentest::stepUntil(t, [this] { return done; });
        EXPECT_TRUE(done) << c.name;
        // The same count as for a living target: losing it must not cut the tween short, or
        // whatever waits for the completion would run early.
        EXPECT_EQ(10 + remaining, 31) << c.name;  // 30 updates, then the completion
    }
}

TEST_F(AnimsOperationTest, TweensWithoutATargetRunAndFinish) {
    EXPECT_GT(run(Anims::move(nullptr, {}, {1, 1, 1}, 0.1f, 0, Modes::Linear, markDone())), 0);
    // The cast chooses between the sprite and graphic overloads. Without a target the tween still
    // takes its time, so code that waits on it keeps its rhythm.
    EXPECT_GT(
        run(Anims::color(static_cast<Graphic*>(nullptr), Color::red(), 0.1f, 0, Modes::Linear, markDone())),
        0);
    EXPECT_GT(run(Anims::slideIn(static_cast<Graphic*>(nullptr), Anims::SlideDir::Left, 0.1f, 0,
                                 Modes::Linear, markDone())),
              0);
}

// ---------------------------------------------------------------- sound

TEST(AnimsSoundTest, EffectiveVolumeIsAQuarterCircleOfTheSliderPosition) {
    struct Case {
        float pct;
        float expected;
        const char* why;
    };
    // The values follow 1 − √(1 − p²): 0.6 gives 1 − √0.64 = 0.2. From p² = 1 upwards the root
    // would reach zero or lose its real value, so the result is 1 there. Squaring drops the sign,
    // which makes −0.6 equal to 0.6.
    const Case cases[] = {
        {0.0f, 0.0f, "silent at the bottom"},
        {0.5f, 0.1339746f, "low positions stay quiet"},
        {0.6f, 0.2f, "the stored music default"},
        {0.75f, 0.3385622f, "the stored sound default"},
        {1.0f, 1.0f, "full at the top"},
        {1.5f, 1.0f, "a square of 1 or more is full"},
        {-0.6f, 0.2f, "a negative position counts as its size"},
        {-1.2f, 1.0f, "and is full past -1"},
    };
    for (const auto& c : cases) EXPECT_NEAR(Anims::effectiveVolume(c.pct), c.expected, 1e-6f) << c.why;
}

class AnimsSoundFadeTest : public ::testing::Test {
public:
    TestEngine t;
    Host& host = t.create("host").addComponent<Host>();
    // Sits on its own object, so a test can destroy the source while the host and its sequences
    // live on.
    AudioSource& source = t.create("music").addComponent<AudioSource>();
    bool done = false;
    int64_t doneFrame = -1;

    Anims::Done markDone() {
        return [this] {
            done = true;
            doneFrame = t.frame();
        };
    }
    void SetUp() override { t.step(); }
};

TEST_F(AnimsSoundFadeTest, FadeInSilencesAtOnceThenRisesToTheEffectiveVolumeFrameByFrame) {
    source.setVolume(0.5f);  // the scene's own volume: the fade does not scale it
    // The 0.6 is a slider position and not a volume: the fade rises to effectiveVolume(0.6) = 0.2.
    host.startSequence(Anims::fadeIn(&source, 0.6f, 0.25f, 0.0f, Modes::EaseIn, markDone()));
    EXPECT_EQ(source.volume(), 0.0f);
    float time = 0.0f;
    int updates = 0;
    // Adds up float frame times just as the tween does, so both round alike and reach the end in
    // the same frame. A fixed count of frames could be one off.
    while (time < 0.25f) {
        t.step();
        time += 1.0f / 60.0f;
        ++updates;
        EXPECT_NEAR(source.volume(), 0.2f * Anims::getPct(time, 0.25f, Modes::EaseIn), 1e-6f)
            << "update " << updates;
        EXPECT_FALSE(done);
    }
    EXPECT_NEAR(source.volume(), 0.2f, 1e-6f);
    t.step();
    EXPECT_TRUE(done);
    EXPECT_EQ(doneFrame, t.frame());
}

TEST_F(AnimsSoundFadeTest, FadeInStaysSilentThroughItsDelay) {
    source.setVolume(0.8f);
    host.startSequence(Anims::fadeIn(&source, 1.0f, 0.1f, 0.5f, Modes::Linear, markDone()));
    // The begin silences the source at the call and the wait starts one frame later, so 30 steps
    // stay silent and the 31st brings the first update.
    for (int frame = 0; frame < 30; ++frame) {
        t.step();
        ASSERT_EQ(source.volume(), 0.0f) << "frame " << frame;
    }
    t.step();
    EXPECT_GT(source.volume(), 0.0f);
    tweentest::stepUntil(t, [this] { return done; });
    EXPECT_EQ(source.volume(), 1.0f);
}

TEST_F(AnimsSoundFadeTest, FadeOutStartsFromTheVolumeAtTheCallAndEndsSilent) {
    source.setVolume(0.4f);
    // The starting volume is taken while the fade is built, not when it starts. A fade built early
    // and run later begins from the old volume.
    auto fade = Anims::fadeOut(&source, 0.5f, 0.0f, Modes::EaseIn, markDone());
    source.setVolume(0.9f);  // changed after the call: the fade keeps the volume it took
    host.startSequence(std::move(fade));
    // Starts at one frame and not at 0, since the first update has already run inside
    // startSequence.
    float time = 1.0f / 60.0f;
    EXPECT_NEAR(source.volume(), 0.4f * (1.0f - Anims::getPct(time, 0.5f, Modes::EaseIn)), 1e-6f)
        << "without a begin step the first write is at once";
    while (time < 0.5f) {
        t.step();
        time += 1.0f / 60.0f;
        EXPECT_NEAR(source.volume(), 0.4f * (1.0f - Anims::getPct(time, 0.5f, Modes::EaseIn)), 1e-6f);
    }
    EXPECT_EQ(source.volume(), 0.0f);
    t.step();
    EXPECT_TRUE(done);
}

TEST_F(AnimsSoundFadeTest, FadesOfAGoneSourceStillFinish) {
    int finished = 0;
    host.startSequence(Anims::fadeIn(&source, 1.0f, 0.1f, 0.0f, Modes::Linear, [&] { ++finished; }));
    // The fade-in has started and is still running when its source goes. The reference source must
    // not be used after this line.
    t.scene().destroyNow(source.sceneObject());
    host.startSequence(
        Anims::fadeOut(static_cast<AudioSource*>(nullptr), 0.1f, 0.0f, Modes::Linear, [&] { ++finished; }));
    tweentest::stepUntil(
        t, [&] { return finished == 2; }, 20);
    EXPECT_EQ(finished, 2);
    // Both fades have left the scheduler, not just called their completions.
    EXPECT_EQ(t.engine.sequences().runningCount(), 0u);
}

TEST(AnimsSlideDirTest, FlipAndVector) {
    using D = Anims::SlideDir;
    struct Case {
        D dir;
        D flipped;
        Vec3 vector;
    };
    // Up and Top share a vector but flip to different names, so each pair stays within its own
    // naming. Center and None flip to themselves and have no direction, which is why a slide to
    // the centre only fades.
    const Case cases[] = {
        {D::Left, D::Right, {-1, 0, 0}}, {D::Right, D::Left, {1, 0, 0}}, {D::Up, D::Down, {0, 1, 0}},
        {D::Down, D::Up, {0, -1, 0}},    {D::Top, D::Bottom, {0, 1, 0}}, {D::Bottom, D::Top, {0, -1, 0}},
        {D::Center, D::Center, {}},      {D::None, D::None, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Anims::flip(c.dir), c.flipped) << static_cast<int>(c.dir);
        EXPECT_EQ(Anims::toVector(c.dir), c.vector) << static_cast<int>(c.dir);
    }
}

}  // namespace
