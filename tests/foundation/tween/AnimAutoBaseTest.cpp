/*
 * Checks the clock the tweens share, chiefly through AnimAutoMove, whose default range runs
 * linearly from 0 to 1 on each axis, so the position reads back as the clock. A test builds its
 * component through make, steps the engine by whole frames and compares the result with a
 * hand-worked value. The last test needs no engine and calls the static offsetTime directly.
 */
#include "foundation/tween/AnimAutoBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "foundation/tween/AnimAutoMove.h"
#include "foundation/tween/AnimAutoMoveCurve.h"
#include "foundation/tween/AnimAutoRotate.h"
#include "foundation/tween/AnimAutoScale.h"
#include "tests/foundation/tween/TweenTestSupport.h"

using namespace foundation;
using namespace engine;
using testing_support::TestEngine;
using tweentest::near;
using Varnex::AnimAutoMove;

namespace {

// 1/64 s frames keep the clock exact, so frame k is k/64 s of local time.
constexpr float frameTime = 1.0f / 64.0f;

class AnimAutoBaseTest : public ::testing::Test {
public:
    TestEngine t{frameTime};

    // The component wakes only after `setup` has wired its fields, as a scene builder does.
    template <class T>
    T& make(const std::function<void(T&)>& setup = {}) {
        Scene::Batch batch(t.scene());
        T& c = t.create("animated").addComponent<T>();
        if (setup) setup(c);
        return c;
    }
    float x(const Component& c) const { return c.transform().localPosition().x; }
};

TEST_F(AnimAutoBaseTest, ClockRunsReflectsLoopsAndStopsAsConfigured) {
    struct Sample {
        int frame;
        float x;
        bool playing;
    };
    struct Case {
        const char* name;
        bool looping;
        bool reflected;
        bool autoPlay;
        std::vector<Sample> samples;
    };
    const Case cases[] = {
        {"reflected loop",
         true,
         true,
         false,
         {{32, 0.5f, true},
          {64, 1.0f, true},
          {96, 0.5f, true},
          {128, 0.0f, true},
          {160, 0.5f, true},
          {192, 1.0f, true}}},
        {"plain loop jumps back",
         true,
         false,
         false,
         {{32, 0.5f, true}, {63, 63 / 64.0f, true}, {64, 0.0f, true}, {96, 0.5f, true}, {160, 0.5f, true}}},
        // The stopping frame still writes, with the clock wrapped into the period.
        {"one run",
         false,
         false,
         true,
         {{32, 0.5f, true}, {63, 63 / 64.0f, true}, {64, 0.0f, false}, {100, 0.0f, false}}},
        {"there and back once",
         false,
         true,
         true,
         {{64, 1.0f, true}, {127, 1 / 64.0f, true}, {128, 0.0f, false}, {200, 0.0f, false}}},
    };
    for (const auto& c : cases) {
        auto& anim = make<AnimAutoMove>([&](AnimAutoMove& m) {
            m.looping = c.looping;
            m.animReflected = c.reflected;
            m.autoPlay = c.autoPlay;
        });
        int frame = 0;
        for (const auto& s : c.samples) {
            // Samples hold absolute frames, so a case must list them in ascending order.
            t.step(s.frame - frame);
            frame = s.frame;
            EXPECT_NEAR(x(anim), s.x, 1e-5f) << c.name << " frame " << s.frame;
            EXPECT_EQ(anim.playing, s.playing) << c.name << " frame " << s.frame;
        }
        EXPECT_TRUE(near(anim.transform().localPosition(), Vec3{1, 1, 1} * x(anim), 1e-6f)) << c.name;
        // Scene time runs on between the cases, yet frame restarts at 0, because a new component
        // counts from its own start.
        t.scene().destroyNow(anim.sceneObject());
    }
}

// The position of 7 shows that enabling writes nothing either: the default range ends at 1.
TEST_F(AnimAutoBaseTest, NeitherLoopingNorAutoPlayStaysStillWhenEnabled) {
    auto& anim = make<AnimAutoMove>([](AnimAutoMove& m) {
        m.looping = false;
        m.transform().setLocalPosition({7, 7, 7});
    });
    t.step(30);
    EXPECT_FALSE(anim.playing);
    EXPECT_TRUE(near(anim.transform().localPosition(), {7, 7, 7}));
}

// The offset puts the first turn at frame 32 and the next ones 64 frames apart. A linear value
// moves 1/64 per frame, so a larger step would be a jump. 300 frames cover two full rounds of 128
// and reach both ends.
TEST_F(AnimAutoBaseTest, PhaseOffsetStartsMidRangeAndStaysContinuousThroughTheTurns) {
    auto& anim = make<AnimAutoMove>([](AnimAutoMove& m) { m.animPeriodOffset = 0.5f; });
    t.step();
    EXPECT_NEAR(x(anim), 0.5f + frameTime, 1e-6f);
    float previous = x(anim);
    float lowest = previous;
    float highest = previous;
    for (int i = 0; i < 300; ++i) {
        t.step();
        EXPECT_LE(std::fabs(x(anim) - previous), frameTime + 1e-5f) << "frame " << i + 2;
        previous = x(anim);
        lowest = std::min(lowest, previous);
        highest = std::max(highest, previous);
    }
    EXPECT_NEAR(lowest, 0.0f, 1e-5f);
    EXPECT_NEAR(highest, 1.0f, 1e-5f);
}

TEST_F(AnimAutoBaseTest, DisablingKeepsThePoseAndEnablingStartsTheClockAgain) {
    auto& anim = make<AnimAutoMove>();
    t.step(16);
    anim.sceneObject().setActive(false);
    t.step(10);
    EXPECT_NEAR(x(anim), 0.25f, 1e-6f);
    // Enabling resets localTime at once, before a step, so the next frame reads 1/64 and does not
    // carry on from 0.25.
    anim.sceneObject().setActive(true);
    EXPECT_EQ(anim.localTime, 0.0f);
    t.step();
    EXPECT_NEAR(x(anim), frameTime, 1e-6f);
}

TEST_F(AnimAutoBaseTest, PlayAndStopFromOutside) {
    auto& anim = make<AnimAutoMove>();
    t.step(20);
    anim.stop();
    t.step(10);
    EXPECT_NEAR(x(anim), 20 * frameTime, 1e-6f);
    // play() starts the run over instead of resuming at 20/64. startTime is on the scene clock,
    // which has counted 20 + 10 frames.
    anim.play();
    EXPECT_FALSE(anim.animReverse);
    EXPECT_NEAR(anim.startTime, 30 * frameTime, 1e-6f);
    t.step();
    EXPECT_NEAR(x(anim), frameTime, 1e-6f);
}

TEST_F(AnimAutoBaseTest, SubclassesEaseTheirOwnProperty) {
    auto& scale = make<Varnex::AnimAutoScale>([](Varnex::AnimAutoScale& s) {
        s.animMode = Anims::Modes::EaseIn;
        s.animMin = {1, 1, 1};
        s.animMax = {2, 3, 1};
    });
    auto& rotate = make<Varnex::AnimAutoRotate>([](Varnex::AnimAutoRotate& r) { r.animMax = {0, 0, 40}; });
    t.step(32);
    // At half the period the ease-in has covered 0.2 of the range: 1 + 0.2 x 1 on x and 1 + 0.2 x
    // 2 on y. The rotation is linear: 40 x 0.5.
    EXPECT_TRUE(near(scale.transform().localScale(), {1.2f, 1.4f, 1}, 1e-5f));
    EXPECT_TRUE(near(rotate.transform().localEulerAngles(), {0, 0, 20}, 1e-3f));
}

TEST_F(AnimAutoBaseTest, MoveCurveGivesEachAxisItsCurveAndFallsBackToX) {
    auto& anim = make<AnimAutoMoveCurve>([](AnimAutoMoveCurve& m) {
        m.animMode = Anims::Modes::CustomCurve;
        m.animCurveX = AnimationCurve::linear(0, 0, 1, 0.5f);
        m.animCurveZ = AnimationCurve::constant(0, 1, 1.0f);
        m.animMax = {10, 10, 10};
        m.animCurve = AnimationCurve::constant(0, 1, 0.0f);  // the base's curve plays no part
    });
    // At time 0.5 the X curve gives 0.25, hence 2.5 of 10. No Y curve is set, so y takes the same
    // value, while z holds 1 x 10.
    t.step(32);
    EXPECT_TRUE(near(anim.transform().localPosition(), {2.5f, 2.5f, 10}, 1e-4f));
    // Without CustomCurve the curves are ignored.
    anim.animMode = Anims::Modes::Linear;
    t.step();
    EXPECT_TRUE(near(anim.transform().localPosition(), Vec3{1, 1, 1} * (330.0f / 64.0f), 1e-4f));
}

TEST_F(AnimAutoBaseTest, AbsoluteClockHelpers) {
    auto& anim = make<AnimAutoMove>([](AnimAutoMove& m) {
        m.looping = false;
        m.animPeriod = 0.5f;
    });
    anim.play();
    t.step(48);  // 0.75 s after play: the second half-period of the range
    EXPECT_NEAR(anim.getTimeDelta(), 0.75f, 1e-6f);
    // 0.75 s is 1.5 periods of 0.5 s, and the offset of 0.1 s adds 0.2. Wrapped, 1.7 leaves 0.7 x
    // 4 = 2.8; reflected, it leaves 0.3 x 4 = 1.2. The eased call has no offset, folds to 0.5 and
    // eases to 0.2, giving 0.8.
    EXPECT_TRUE(
        near(anim.updateVector(0.5f, Anims::Modes::Linear, false, {}, {4, 0, 0}, 0.1f), {2.8f, 0, 0}));
    EXPECT_TRUE(near(anim.updateVector(0.5f, Anims::Modes::Linear, true, {}, {4, 0, 0}, 0.1f), {1.2f, 0, 0}));
    EXPECT_TRUE(near(anim.updateVector(0.5f, Anims::Modes::EaseIn, true, {}, {4, 0, 0}, 0.0f), {0.8f, 0, 0}));
    // Not looping: stops once the run (doubled when reflected) has lasted.
    EXPECT_TRUE(anim.updateTime(1.0f, true));
    EXPECT_TRUE(anim.playing);
    // The call that ends the run still returns true, so a caller can write the last value; false
    // comes from the call after it.
    EXPECT_TRUE(anim.updateTime(0.5f, false));
    EXPECT_FALSE(anim.playing);
    EXPECT_FALSE(anim.updateTime(0.5f, false));
}

// With a period of 1, a forward clock adds the offset and a reversed one subtracts it. 0.7 + 0.5 =
// 1.2 folds to 0.8 when reflected and wraps to 0.2 when not; in reverse, 0.2 - 0.5 = -0.3 folds at
// zero to 0.3.
TEST(AnimAutoBaseOffsetTest, OffsetTimeShiftsAndFoldsTheClock) {
    struct Case {
        float localTime;
        bool reverse;
        float offset;
        bool reflected;
        float expected;
    };
    const Case cases[] = {
        {0.2f, false, 0.0f, true, 0.2f},    {0.2f, false, 0.5f, true, 0.7f}, {0.7f, false, 0.5f, true, 0.8f},
        {0.7f, false, 0.5f, false, 0.2f},   {0.7f, true, 0.5f, true, 0.2f},  {0.2f, true, 0.5f, true, 0.3f},
        {3.25f, false, 0.0f, false, 0.25f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Varnex::AnimAutoBase::offsetTime(c.localTime, c.reverse, 1.0f, c.offset, c.reflected),
                    c.expected, 1e-5f)
            << c.localTime << (c.reverse ? " reverse" : " forward") << " offset " << c.offset;
}

}  // namespace
