/*
 * Runs a pulsing, spinning component on a stepped test clock and reads the result back from its
 * transform. The fixture's make builds a fresh object inside a scene batch, lets the caller adjust
 * it, and returns it ready for stepping. Most tests switch off either the size pulse or the spin,
 * so that only the other one can move the transform. The last test needs no scene and calls the
 * static period calculation directly.
 */
#include "foundation/tween/SpinPulse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "tests/foundation/tween/TweenTestSupport.h"

using namespace foundation;
using namespace engine;
using testing_support::TestEngine;
using tweentest::near;

namespace {

class SpinPulseTest : public ::testing::Test {
public:
    // One step advances a sixtieth of a second, so frame 15 is 0.25 s and frame 90 is 1.5 s.
    TestEngine t;  // 60 frames per second
    // Setup runs while the batch is still open, and the batch closes as make returns, so the
    // caller's settings are in place before the first step. The scale range of 1 to 2 makes the
    // expected scale simply 1 plus the pulse fraction.
    SpinPulse& make(const std::function<void(SpinPulse&)>& setup) {
        Scene::Batch batch(t.scene());
        auto& pulse = t.create("star").addComponent<SpinPulse>();
        pulse.scaleMin = {1, 1, 1};
        pulse.scaleMax = {2, 2, 2};
        setup(pulse);
        return pulse;
    }
};

TEST_F(SpinPulseTest, TheSizePulseFollowsSceneTime) {
    struct Case {
        bool reflected;
        float offset;
        int frame;
        float scale;
    };
    // Reflected at frame 75 is 1.25 periods: a quarter of the way back down, so 1.75. Unreflected
    // it has restarted and reads 1.25. With offset 0.5, frame 45 becomes 0.75 + 0.5 = 1.25
    // periods, again 1.25.
    const Case cases[] = {
        {true, 0.0f, 15, 1.25f},  {true, 0.0f, 60, 2.0f},  {true, 0.0f, 90, 1.5f},  {true, 0.0f, 75, 1.75f},
        {false, 0.0f, 75, 1.25f}, {false, 0.0f, 60, 1.0f}, {true, 0.5f, 15, 1.75f}, {false, 0.5f, 45, 1.25f},
    };
    // One object per case, all on the same clock; checked as the clock passes each case's frame.
    std::vector<SpinPulse*> pulses;
    for (const auto& c : cases)
        pulses.push_back(&make([&c](SpinPulse& p) {
            p.scaleReflected = c.reflected;
            p.scalePeriodOffset = c.offset;
            p.spinActive = false;
        }));
    // Frames count from 1 because the check comes after the step: at frame n the clock has
    // advanced n times.
    for (int frame = 1; frame <= 90; ++frame) {
        t.step();
        for (size_t i = 0; i < std::size(cases); ++i) {
            const Case& c = cases[i];
            if (c.frame != frame) continue;
            EXPECT_TRUE(near(pulses[i]->transform().localScale(), Vec3::one() * c.scale, 1e-4f))
                << "reflected " << c.reflected << " offset " << c.offset << " frame " << c.frame;
        }
    }
}

TEST_F(SpinPulseTest, OvershootingEasingsCarryTheScalePastItsMaximum) {
    auto& pulse = make([](SpinPulse& p) {
        p.scaleMode = Anims::Modes::Spring;
        p.scaleReflected = false;
        p.spinActive = false;
    });
    // Stopping at 59 frames stays inside the first one-second period, before the unreflected pulse
    // restarts. The maximum is tracked because the frame on which the spring peaks doesn't matter.
    float highest = 0.0f;
    for (int frame = 0; frame < 59; ++frame) {
        t.step();
        highest = std::max(highest, pulse.transform().localScale().x);
    }
    EXPECT_GT(highest, 2.05f);
}

TEST_F(SpinPulseTest, AConstantSpinTurnsAQuarterTurnPerSecond) {
    auto& pulse = make([](SpinPulse& p) {
        p.scaleActive = false;
        p.spinSpeed = {0, 0, 90};
    });
    t.step(60);
    EXPECT_NEAR(pulse.transform().localEulerAngles().z, 90.0f, 1e-2f);
    EXPECT_EQ(pulse.transform().localScale(), Vec3::one());  // the size pulse is off
}

TEST_F(SpinPulseTest, APeriodicSpinEasesItsRateBetweenTheTwoSpeeds) {
    auto& pulse = make([](SpinPulse& p) {
        p.scaleActive = false;
        p.spinPeriod = 1.0f;
        p.spinSpeed = {0, 0, 0};
        p.spinSpeedMax = {0, 0, 120};
    });
    // Comparing two neighbouring frames isolates the rate at one moment; the total angle would mix
    // in all the slower frames before it.
    t.step(29);
    const float before = pulse.transform().localEulerAngles().z;
    t.step();  // at 0.5 s the rate is halfway: 60 degrees per second
    EXPECT_NEAR(pulse.transform().localEulerAngles().z - before, 1.0f, 1e-3f);
}

TEST_F(SpinPulseTest, SwitchedOffItLeavesTheObjectAlone) {
    auto& pulse = make([](SpinPulse& p) {
        p.scaleActive = false;
        p.spinActive = false;
        p.spinSpeed = {0, 0, 90};
    });
    // A scale of 3 lies outside the pulse's range of 1 to 2, so a single write by the component
    // would show.
    pulse.transform().setLocalScale({3, 3, 3});
    t.step(30);
    EXPECT_EQ(pulse.transform().localScale(), (Vec3{3, 3, 3}));
    EXPECT_NEAR(pulse.transform().localEulerAngles().z, 0.0f, 1e-4f);
}

TEST_F(SpinPulseTest, PeriodPctWrapsReflectsAndSurvivesAZeroPeriod) {
    struct Case {
        float time, period;
        bool reflected;
        float pct;
    };
    // At 1.25 reflected, the second period runs backwards: 1 - 0.25 = 0.75. At 2.25 the third runs
    // forwards again. A time of 3 over period 2 leaves 1, which is half a period.
    const Case cases[] = {
        {0.25f, 1, true, 0.25f}, {1.25f, 1, true, 0.75f},  {1.25f, 1, false, 0.25f}, {2.25f, 1, true, 0.25f},
        {3.0f, 2, false, 0.5f},  {-0.25f, 1, false, 0.0f},  // the remainder keeps the time's sign
        {0.5f, 0, true, 1.0f},   {0.5f, -1, false, 1.0f},   // no period: the end fraction
    };
    for (const auto& c : cases)
        EXPECT_NEAR(SpinPulse::periodPct(c.time, c.period, c.reflected, Anims::Modes::Linear), c.pct, 1e-5f)
            << c.time << " / " << c.period << (c.reflected ? " reflected" : "");
}

}  // namespace
