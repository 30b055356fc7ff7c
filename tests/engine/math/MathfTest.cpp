/*
 * Exercises the scalar maths of Mathf: rounding, integer conversion, clamping and interpolation,
 * wrapping, angles, approximate comparison and spring smoothing. The plain functions are checked
 * mostly against tables, and the failing input is streamed into the message so that a broken row
 * can be told apart. The smoothing tests simulate frames instead, feeding position and velocity
 * back into smoothDamp with a fixed time step. The velocity is passed by reference and carries the
 * motion from one call to the next, so each run starts with its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "engine/math/Mathf.h"
#include "tests/engine/math/MathAsserts.h"

using engine::Mathf;
using engine::Vec3;

TEST(MathfTest, RoundHalfEvenTable) {
    struct Case {
        float in, out;
    };
    // Ties go to the even neighbour: 2.5 gives 2 but 3.5 gives 4. The literal 2.4999999f is stored
    // as exactly 2.5f, so it is a tie as well, while 2.5000002f is the next float up and gives 3.
    // At 8388609 floats are a whole unit apart, so adding 0.5 and flooring would wrongly move it,
    // and 1e20 does not fit an int.
    const Case cases[] = {
        {2.5f, 2},  {3.5f, 4},      {-2.5f, -2},           {-3.5f, -4},           {0.5f, 0},   {1.5f, 2},
        {-0.5f, 0}, {-1.5f, -2},    {2.4999999f, 2},       {2.5000002f, 3},       {-2.6f, -3}, {7.0f, 7},
        {0.0f, 0},  {1e20f, 1e20f}, {8388607.5f, 8388608}, {8388609.0f, 8388609},
    };
    for (const auto& c : cases) EXPECT_EQ(Mathf::roundHalfEven(c.in), c.out) << c.in;
    // NaN compares unequal to itself, so EXPECT_EQ could not check this.
    EXPECT_TRUE(std::isnan(Mathf::roundHalfEven(NAN)));
    EXPECT_EQ(Mathf::roundHalfEven(INFINITY), INFINITY);
}

TEST(MathfTest, IntConversionsRoundAsNamedAndSaturate) {
    struct Case {
        float in;
        int round, floor, ceil;
    };
    // A plain cast of NaN or of a value beyond the int range is undefined in C++, so the last rows
    // fix the results: the nearest int limit, and 0 for NaN. Negative rows separate floor from
    // truncation: -1.2 floors to -2. Rounding keeps ties to even, so 2.5 gives 2.
    const Case cases[] = {
        {2.5f, 2, 2, 3},
        {3.5f, 4, 3, 4},
        {-2.5f, -2, -3, -2},
        {-0.5f, 0, -1, 0},
        {1.2f, 1, 1, 2},
        {-1.2f, -1, -2, -1},
        {4.0f, 4, 4, 4},
        {0.0f, 0, 0, 0},
        {1e10f, INT32_MAX, INT32_MAX, INT32_MAX},
        {-1e10f, INT32_MIN, INT32_MIN, INT32_MIN},
        {NAN, 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::roundToInt(c.in), c.round) << c.in;
        EXPECT_EQ(Mathf::floorToInt(c.in), c.floor) << c.in;
        EXPECT_EQ(Mathf::ceilToInt(c.in), c.ceil) << c.in;
    }
}

TEST(MathfTest, ClampLerpAndInverseLerp) {
    EXPECT_EQ(Mathf::clamp(5, 0, 3), 3.0f);
    EXPECT_EQ(Mathf::clamp(-5, 0, 3), 0.0f);
    EXPECT_EQ(Mathf::clamp01(0.4f), 0.4f);
    EXPECT_EQ(Mathf::clamp01(1.4f), 1.0f);
    EXPECT_EQ(Mathf::lerp(2, 4, 0.5f), 3.0f);
    // lerp limits t to 0..1, so t = 3 stops at 4, whereas lerpUnclamped carries on to 2 + 2 * 3 =
    // 8.
    EXPECT_EQ(Mathf::lerp(2, 4, 3.0f), 4.0f);
    EXPECT_EQ(Mathf::lerp(2, 4, -3.0f), 2.0f);
    EXPECT_EQ(Mathf::lerpUnclamped(2, 4, 3.0f), 8.0f);
    EXPECT_EQ(Mathf::inverseLerp(2, 4, 3), 0.5f);
    // A falling range works too: (3.5 - 4) / (2 - 4) = 0.25.
    EXPECT_EQ(Mathf::inverseLerp(4, 2, 3.5f), 0.25f);
    EXPECT_EQ(Mathf::inverseLerp(2, 4, 10), 1.0f);
    EXPECT_EQ(Mathf::inverseLerp(2, 2, 2), 0.0f) << "no division by zero";
    EXPECT_EQ(Mathf::smoothStep(0, 10, 0.5f), 5.0f);
    // The curve is 3t² - 2t³, so t = 0.25 gives 0.1875 - 0.03125 = 0.15625 of the way to 10.
    EXPECT_NEAR(Mathf::smoothStep(0, 10, 0.25f), 1.5625f, 1e-5f);
    EXPECT_EQ(Mathf::smoothStep(2, 4, 7.0f), 4.0f);
    EXPECT_EQ(Mathf::moveTowards(1, 5, 1.5f), 2.5f);
    EXPECT_EQ(Mathf::moveTowards(1, 5, 10), 5.0f);
    EXPECT_EQ(Mathf::moveTowards(5, 1, 1.5f), 3.5f);
}

TEST(MathfTest, RepeatPingPongAndAngles) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // Negative t wraps upwards rather than mirroring around zero: -0.5 with length 2 repeats as
    // 1.5. pingPong has a period of twice the length, so -0.5 is the same as 3.5, which is 0.5 on
    // the way back down.
    const Case cases[] = {
        {0.5f, 2, 0.5f, 0.5f}, {2.5f, 2, 0.5f, 1.5f},  {3.5f, 2, 1.5f, 0.5f},
        {4.0f, 2, 0.0f, 0.0f}, {-0.5f, 2, 1.5f, 0.5f}, {-2.5f, 2, 1.5f, 1.5f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Mathf::repeat(c.t, c.length), c.repeat, 1e-5f) << c.t;
        EXPECT_NEAR(Mathf::pingPong(c.t, c.length), c.pingPong, 1e-5f) << c.t;
    }

    struct AngleCase {
        float from, to, delta;
    };
    // The delta is the shortest signed turn: 350 to 10 is -340 + 360 = 20. An exact half turn is
    // reported as +180, also when the target is a full turn further on, as with 540.
    const AngleCase angles[] = {
        {10, 30, 20},  {30, 10, -20}, {350, 10, 20},  {10, 350, -20},
        {0, 180, 180}, {0, 540, 180}, {-720, 45, 45},
    };
    for (const auto& c : angles)
        EXPECT_NEAR(Mathf::deltaAngle(c.from, c.to), c.delta, 1e-4f) << c.from << "->" << c.to;
    // The result is start plus a share of the delta and is not wrapped: 350 + 20 * 0.5 = 360, not
    // 0. With t = 2 clamped to 1, the last line gives 10 - 20 = -10.
    EXPECT_NEAR(Mathf::lerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::lerpAngle(10, 350, 0.25f), 5.0f, 1e-4f);
    EXPECT_NEAR(Mathf::lerpAngle(10, 350, 2.0f), -10.0f, 1e-4f);
}

TEST(MathfTest, ApproximatelyIsRelativeAndSignCountsZeroPositive) {
    struct Case {
        float a, b;
        bool equal;
    };
    // The tolerance grows with the values: a gap of 0.5 is equal at one million, but 5e-6 is too
    // much at 1. Next to zero only a tiny absolute allowance is left, so 1e-44, about seven of the
    // smallest float steps, passes and 1e-40 does not.
    const Case cases[] = {
        {1.0f, 1.0f + 5e-7f, true}, {1.0f, 1.0f + 5e-6f, false}, {1e6f, 1e6f + 0.5f, true},
        {1e6f, 1e6f + 2.0f, false}, {0.0f, 0.0f, true},          {0.0f, 1e-44f, true},
        {0.0f, 1e-40f, false},      {-1.0f, 1.0f, false},
    };
    for (const auto& c : cases) EXPECT_EQ(Mathf::approximately(c.a, c.b), c.equal) << c.a << " ~ " << c.b;
    EXPECT_EQ(Mathf::sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so it counts as positive; reading the sign bit would
    // give -1.
    EXPECT_EQ(Mathf::sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::sign(-3.0f), -1.0f);
    EXPECT_EQ(Mathf::sign(2.0f), 1.0f);
    EXPECT_EQ(Mathf::Epsilon, std::numeric_limits<float>::denorm_min());
    EXPECT_FLOAT_EQ(Mathf::Deg2Rad * Mathf::Rad2Deg, 1.0f);
    EXPECT_FLOAT_EQ(Mathf::PI, std::numbers::pi_v<float>);
}

class SmoothDampTest : public ::testing::Test {
protected:
    // One frame at 60 frames per second, so 60 loop passes simulate one second.
    static constexpr float dt = 1.0f / 60.0f;
};

TEST_F(SmoothDampTest, ConvergesWithoutOvershoot) {
    struct Case {
        float from, to, smoothTime;
    };
    // The rows cover rising and falling motion, a small gap at a large value, and a smooth time of
    // zero, which must not divide by zero. The 600 frames last ten seconds, ten times the longest
    // smooth time here.
    const Case cases[] = {{0, 10, 0.3f}, {5, -3, 0.1f}, {0, 1, 1.0f}, {100, 99.5f, 0.05f}, {0, 10, 0.0f}};
    for (const auto& c : cases) {
        float x = c.from, v = 0.0f;
        float lastDistance = std::fabs(c.to - c.from);
        for (int frame = 0; frame < 600; ++frame) {
            x = Mathf::smoothDamp(x, c.to, v, c.smoothTime, INFINITY, dt);
            float distance = std::fabs(c.to - x);
            // ASSERT ends the test at the first bad frame instead of repeating the failure for the
            // rest of the run. The slack covers float rounding.
            ASSERT_LE(distance, lastDistance + 1e-6f)
                << "moved away at frame " << frame << " from " << c.from;
            // The distance check alone would accept a small overshoot: going from 9.9 to 10.05
            // with target 10 still gets closer.
            ASSERT_TRUE(c.to > c.from ? x <= c.to : x >= c.to) << "overshot at frame " << frame << ": " << x;
            lastDistance = distance;
        }
        EXPECT_NEAR(x, c.to, 1e-3f) << c.from << " -> " << c.to;
    }
}

TEST_F(SmoothDampTest, RoughlyReachesTheTargetInSmoothTime) {
    float x = 0, v = 0;
    for (int frame = 0; frame < 60; ++frame) x = Mathf::smoothDamp(x, 1, v, 0.25f, INFINITY, dt);
    // After four smooth times a critically damped spring has closed over 90% of the gap.
    EXPECT_GT(x, 0.9f);
    EXPECT_LT(x, 1.0f);
}

TEST_F(SmoothDampTest, MaxSpeedLimitsTheStep) {
    float x = 0, v = 0;
    const float maxSpeed = 2.0f;
    // Two seconds at 2 units per second allow about 4 units, so passing 3 shows that the limit
    // does not slow the motion much more than it has to.
    for (int frame = 0; frame < 120; ++frame) {
        float before = x;
        x = Mathf::smoothDamp(x, 100, v, 0.5f, maxSpeed, dt);
        EXPECT_LE((x - before) / dt, maxSpeed * 1.001f) << "frame " << frame;
    }
    EXPECT_GT(x, 3.0f);
}

TEST_F(SmoothDampTest, AnglesTakeTheShorterArc) {
    // The end is the start plus the shortest delta, left unwrapped: 90 to 271 is 181 degrees up or
    // 179 down, so it ends at -89.
    struct Case {
        float from, to, end;
    } cases[] = {{350, 10, 370}, {10, 350, -10}, {90, 271, -89}, {0, 720 + 30, 30}, {-170, 170, -190}};
    for (const auto& c : cases) {
        float x = c.from, v = 0;
        float previous = x;
        for (int frame = 0; frame < 240; ++frame) {
            x = Mathf::smoothDampAngle(x, c.to, v, 0.1333f, INFINITY, dt);
            // Monotone towards the end: never the long way round.
            EXPECT_GE((x - previous) * (c.end - c.from), -1e-3f) << c.from << " -> " << c.to;
            previous = x;
        }
        EXPECT_NEAR(x, c.end, 1e-2f) << c.from << " -> " << c.to;
    }
}

TEST_F(SmoothDampTest, ArrivingFastSnapsToTargetAndStops) {
    float v = 500.0f;
    // At 500 units per second one frame would cover about 8.3 units, yet the gap is 0.1. The
    // position lands exactly on the target and the velocity is cleared, so the next frame does not
    // carry on past it.
    float x = Mathf::smoothDamp(9.9f, 10, v, 0.3f, INFINITY, dt);
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(v, 0.0f);

    Vec3 vel{0, 0, 500};
    Vec3 p = Mathf::smoothDamp(Vec3{0, 0, 9.9f}, Vec3{0, 0, 10}, vel, 0.3f, INFINITY, dt);
    EXPECT_EQ(p, (Vec3{0, 0, 10}));
    EXPECT_EQ(vel, Vec3::zero());
}

TEST_F(SmoothDampTest, ZeroDeltaTimeChangesNothing) {
    float v = 3.0f;
    // Deriving a velocity by dividing by the time step would give NaN or infinity here, so both
    // position and velocity have to come back untouched.
    EXPECT_EQ(Mathf::smoothDamp(1, 10, v, 0.3f, INFINITY, 0.0f), 1.0f);
    EXPECT_EQ(v, 3.0f);
    Vec3 vel{1, 2, 3};
    EXPECT_EQ(Mathf::smoothDamp(Vec3{1, 1, 1}, Vec3{5, 5, 5}, vel, 0.3f, INFINITY, 0.0f), (Vec3{1, 1, 1}));
    EXPECT_EQ(vel, (Vec3{1, 2, 3}));
}

TEST_F(SmoothDampTest, Vec3ConvergesAlongTheLineWithoutOvershoot) {
    const Vec3 from{0, 0, 0}, to{3, -4, 12};
    Vec3 p = from, vel;
    float last = Vec3::distance(from, to);
    for (int frame = 0; frame < 600; ++frame) {
        p = Mathf::smoothDamp(p, to, vel, 0.2f, INFINITY, dt);
        float d = Vec3::distance(p, to);
        ASSERT_LE(d, last + 1e-5f) << "frame " << frame;
        // The dot product turns negative once the point lies beyond the target along the line,
        // which the shrinking distance alone would not reveal.
        ASSERT_GE(Vec3::dot(to - p, to - from), -1e-6f) << "passed the target at frame " << frame;
        last = d;
    }
    EXPECT_TRUE(mathtest::near(p, to, 1e-3f));

    Vec3 slow = from, slowVel;
    for (int frame = 0; frame < 60; ++frame) {
        Vec3 before = slow;
        slow = Mathf::smoothDamp(slow, to, slowVel, 0.5f, 1.0f, dt);
        // The limit applies to the length of the movement; limiting each axis by itself would let
        // a diagonal move go faster.
        EXPECT_LE(Vec3::distance(before, slow) / dt, 1.001f) << "frame " << frame;
    }
}
