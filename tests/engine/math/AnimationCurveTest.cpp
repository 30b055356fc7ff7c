/*
 * Checks the curve that animations sample: how keys are stored, how values between them are
 * blended, and what happens outside the keyed range. Curves are built from raw keys or from the
 * linear, easeInOut and constant helpers, then evaluated at times whose results are known from the
 * cubic Hermite formula. Bad key times and a NaN sample time are covered too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/math/AnimationCurve.h"

using engine::AnimationCurve;
using engine::Keyframe;

TEST(AnimationCurveTest, EmptyCurveIsZeroAndOneKeyIsConstant) {
    AnimationCurve empty;
    for (float t : {-5.0f, 0.0f, 3.0f}) EXPECT_EQ(empty.evaluate(t), 0.0f) << t;
    EXPECT_EQ(empty.length(), 0);
    EXPECT_EQ(empty.lastKeyTime(), 0.0f);

    // The fields are time, value, incoming slope and outgoing slope. With a single key there is no
    // segment, so the slopes have no effect.
    AnimationCurve one({Keyframe{2.0f, 7.5f, 3.0f, -4.0f}});
    for (float t : {-5.0f, 2.0f, 2.5f, 100.0f}) EXPECT_EQ(one.evaluate(t), 7.5f) << t;
}

TEST(AnimationCurveTest, HitsKeysExactlyAndHoldsOutsideTheRange) {
    AnimationCurve c({{0.0f, 1.0f, 0.0f, 2.0f}, {1.0f, 3.0f, -1.0f, 5.0f}, {4.0f, -2.0f, 0.5f, 0.0f}});
    struct Case {
        float t, value;
    };
    const Case cases[] = {
        {0.0f, 1.0f},    {1.0f, 3.0f},   {4.0f, -2.0f},  // at the keys
        {-0.001f, 1.0f}, {-50.0f, 1.0f},                 // before the first key
        {4.001f, -2.0f}, {1e6f, -2.0f},                  // after the last
    };
    // Outside the keys the end value is held: at t = -50 the result is still 1, although the first
    // key leaves with slope 2.
    for (const auto& k : cases) EXPECT_FLOAT_EQ(c.evaluate(k.t), k.value) << "t=" << k.t;
}

TEST(AnimationCurveTest, HermiteBetweenKeysScalesTangentsBySegmentLength) {
    // Keys two seconds apart: with slopes per unit time the midpoint is (v0 + v1) / 2 + (m0 - m1) * dt / 8.
    AnimationCurve c({{0.0f, 0.0f, 0.0f, 1.0f}, {2.0f, 0.0f, -1.0f, 0.0f}});
    // By the formula above this is 0 + (1 - (-1)) * 2 / 8 = 0.5. Without scaling the slopes by the
    // two second span it would be 0.25.
    EXPECT_FLOAT_EQ(c.evaluate(1.0f), 0.5f);

    // Independent reference for one segment: s runs from 0 to 1 across it, and dt turns slopes per
    // unit time into slopes per segment.
    auto hermite = [](float s, float v0, float m0, float v1, float m1, float dt) {
        float s2 = s * s, s3 = s2 * s;
        return (2 * s3 - 3 * s2 + 1) * v0 + (s3 - 2 * s2 + s) * dt * m0 + (-2 * s3 + 3 * s2) * v1 +
               (s3 - s2) * dt * m1;
    };
    AnimationCurve d({{1.0f, 2.0f, 0.0f, 3.0f}, {4.0f, -1.0f, 0.5f, 0.0f}});
    // A segment uses the outgoing slope of its left key, 3, and the incoming slope of its right
    // key, 0.5. At t = 2.5, s is 0.5 and the value is 0.5 + 2.5 * 3 / 8 = 1.4375.
    for (float t : {1.3f, 2.0f, 2.5f, 3.9f})
        EXPECT_NEAR(d.evaluate(t), hermite((t - 1.0f) / 3.0f, 2.0f, 3.0f, -1.0f, 0.5f, 3.0f), 1e-5f) << t;
}

TEST(AnimationCurveTest, LinearIsAStraightLineOverAnySpan) {
    AnimationCurve c = AnimationCurve::linear(0.0f, 0.0f, 10.0f, 10.0f);
    for (float t : {0.0f, 1.0f, 2.5f, 7.0f, 10.0f}) EXPECT_NEAR(c.evaluate(t), t, 1e-5f) << t;
    // The slope is (0 - 4) / (3 - 1) = -2, so half a second after the start the value is 4 - 1 =
    // 3.
    AnimationCurve down = AnimationCurve::linear(1.0f, 4.0f, 3.0f, 0.0f);
    EXPECT_NEAR(down.evaluate(1.5f), 3.0f, 1e-5f);
    EXPECT_EQ(down.keys()[0].outTangent, -2.0f);
    EXPECT_EQ(down.keys()[1].inTangent, -2.0f);

    // Equal start and end times leave no span to divide by, so a single key with the start value
    // is kept.
    AnimationCurve instant = AnimationCurve::linear(2.0f, 5.0f, 2.0f, 9.0f);
    EXPECT_EQ(instant.length(), 1);
    EXPECT_EQ(instant.evaluate(3.0f), 5.0f);
}

TEST(AnimationCurveTest, EaseInOutAndConstant) {
    AnimationCurve ease = AnimationCurve::easeInOut(0.0f, 0.0f, 2.0f, 1.0f);
    EXPECT_NEAR(ease.evaluate(1.0f), 0.5f, 1e-6f);
    EXPECT_NEAR(ease.evaluate(0.5f), 0.15625f, 1e-6f);  // smoothstep(0.25)
    // Flat at both ends: a small step moves it much less than the straight line would.
    EXPECT_LT(ease.evaluate(0.02f), 0.001f);
    // Here s = 0.99 and the eased value is about 0.9997, where a straight line would give 0.99.
    EXPECT_GT(ease.evaluate(1.98f), 0.999f);

    AnimationCurve flat = AnimationCurve::constant(0.0f, 3.0f, 0.75f);
    EXPECT_EQ(flat.length(), 2);
    for (float t : {-1.0f, 0.0f, 1.3f, 3.0f, 9.0f}) EXPECT_FLOAT_EQ(flat.evaluate(t), 0.75f) << t;
}

TEST(AnimationCurveTest, KeysAreKeptInTimeOrder) {
    AnimationCurve c({{3.0f, 30.0f, 0, 0}, {1.0f, 10.0f, 0, 0}, {2.0f, 20.0f, 0, 0}});
    ASSERT_EQ(c.length(), 3);
    EXPECT_EQ(c.keys()[0].time, 1.0f);
    EXPECT_EQ(c.keys()[2].time, 3.0f);
    EXPECT_EQ(c.lastKeyTime(), 3.0f);

    // addKey returns the index at which the key landed. After 0.5 goes in front, the times are
    // 0.5, 1, 2, 3, so 2.5 lands at index 3.
    EXPECT_EQ(c.addKey(0.5f, 5.0f), 0);
    EXPECT_EQ(c.addKey(2.5f, 25.0f), 3);
    EXPECT_EQ(c.addKey(9.0f, 90.0f), 5);
    EXPECT_EQ(c.length(), 6);
    for (int i = 1; i < c.length(); ++i) EXPECT_LT(c.keys()[i - 1].time, c.keys()[i].time);
    EXPECT_EQ(c.lastKeyTime(), 9.0f);
    EXPECT_FLOAT_EQ(c.evaluate(2.5f), 25.0f);
}

TEST(AnimationCurveTest, AddKeyRefusesTakenOrNonFiniteTimes) {
    AnimationCurve c = AnimationCurve::linear(0.0f, 0.0f, 1.0f, 1.0f);
    // A refused key returns -1 and leaves the curve alone: the value at 1 stays 1 and does not
    // become 5.
    EXPECT_EQ(c.addKey(1.0f, 5.0f), -1);
    EXPECT_EQ(c.addKey(NAN, 5.0f), -1);
    EXPECT_EQ(c.addKey(INFINITY, 5.0f), -1);
    EXPECT_EQ(c.length(), 2);
    EXPECT_FLOAT_EQ(c.evaluate(1.0f), 1.0f);
    // The constructor has no index to return, so it reports a bad time by throwing.
    EXPECT_THROW(AnimationCurve({{0.0f, 1.0f, 0, 0}, {NAN, 2.0f, 0, 0}}), std::invalid_argument);
}

TEST(AnimationCurveTest, SharedKeyTimesJumpAndNaNTimeStaysInBounds) {
    // Unlike addKey, the constructor accepts two keys at one time and keeps their given order. The
    // curve nears 1 from the left and jumps to 5 at exactly t = 1.
    AnimationCurve step({{0.0f, 0.0f, 0, 0}, {1.0f, 1.0f, 0, 0}, {1.0f, 5.0f, 0, 0}, {2.0f, 5.0f, 0, 0}});
    EXPECT_LT(step.evaluate(0.999f), 1.0f + 1e-4f);
    EXPECT_FLOAT_EQ(step.evaluate(1.0f), 5.0f);
    EXPECT_FLOAT_EQ(step.evaluate(1.5f), 5.0f);
    // NaN fails every ordered comparison, so neither range check nor key search can be relied on
    // to place it. Only a finite result is required.
    EXPECT_TRUE(std::isfinite(step.evaluate(NAN)));
}
