/*
 * Checks the vector types, mainly Vec3 with Vec2 and Vec4 alongside: axis constants, products,
 * interpolation, stepping, angles and normalising. Exact comparison is used where binary floats
 * hold the result exactly; a tolerance is used where roots, trigonometry or decimals such as 0.6
 * bring in rounding. The assertions at the end repeat two results at compile time.
 */
#include <gtest/gtest.h>

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/math/Vec4.h"
#include "tests/engine/math/MathAsserts.h"

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using mathtest::near;

TEST(Vec3Test, CrossFollowsTheLeftHandedAxes) {
    struct Case {
        Vec3 a, b, expected;
    };
    // Swapping the operands flips the sign, so up x right gives back instead of forward. Parallel
    // vectors give zero, whatever their lengths.
    const Case cases[] = {
        {Vec3::up(), Vec3::forward(), Vec3::right()}, {Vec3::forward(), Vec3::right(), Vec3::up()},
        {Vec3::right(), Vec3::up(), Vec3::forward()}, {Vec3::up(), Vec3::right(), Vec3::back()},
        {Vec3{2, 0, 0}, Vec3{4, 0, 0}, Vec3::zero()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Vec3::cross(c.a, c.b), c.expected)
            << testing::PrintToString(c.a) << " x " << testing::PrintToString(c.b);
}

TEST(Vec3Test, DirectionConstantsAreUnitAndOpposed) {
    EXPECT_EQ(Vec3::down(), -Vec3::up());
    EXPECT_EQ(Vec3::left(), -Vec3::right());
    EXPECT_EQ(Vec3::back(), -Vec3::forward());
    EXPECT_EQ(Vec3::dot(Vec3::one(), Vec3::one()), 3.0f);
    EXPECT_EQ(Vec2::up() + Vec2::right(), Vec2::one());
}

TEST(Vec3Test, ComponentWiseHelpers) {
    Vec3 a{1, -2, 3}, b{-4, 5, 0.5f};
    EXPECT_EQ(Vec3::dot(a, b), -4.0f - 10.0f + 1.5f);
    EXPECT_EQ(Vec3::scale(a, b), (Vec3{-4, -10, 1.5f}));
    EXPECT_EQ(Vec3::min(a, b), (Vec3{-4, -2, 0.5f}));
    EXPECT_EQ(Vec3::max(a, b), (Vec3{1, 5, 3}));
    // The difference is (3, 4, 0), whose length is 5.
    EXPECT_FLOAT_EQ(Vec3::distance({1, 2, 3}, {4, 6, 3}), 5.0f);
    EXPECT_FLOAT_EQ(Vec2::distance({1, 2}, {4, 6}), 5.0f);
    EXPECT_EQ(Vec2::scale({2, 3}, {4, -1}), (Vec2{8, -3}));
    EXPECT_EQ(Vec2::min({2, 3}, {4, -1}), (Vec2{2, -1}));
    EXPECT_EQ(Vec2::max({2, 3}, {4, -1}), (Vec2{4, 3}));
}

TEST(Vec3Test, LerpClampsAndLerpUnclampedExtrapolates) {
    Vec3 a{0, 0, 0}, b{10, -10, 2};
    EXPECT_EQ(Vec3::lerp(a, b, 0.25f), (Vec3{2.5f, -2.5f, 0.5f}));
    EXPECT_EQ(Vec3::lerp(a, b, -1.0f), a);
    EXPECT_EQ(Vec3::lerp(a, b, 2.0f), b);
    EXPECT_EQ(Vec3::lerpUnclamped(a, b, 1.5f), (Vec3{15, -15, 3}));
    EXPECT_EQ(Vec3::lerpUnclamped(a, b, -0.5f), (Vec3{-5, 5, -1}));
    EXPECT_EQ(Vec2::lerp({0, 0}, {4, 8}, 5.0f), (Vec2{4, 8}));
    EXPECT_EQ(Vec2::lerpUnclamped({0, 0}, {4, 8}, -1.0f), (Vec2{-4, -8}));
}

TEST(Vec3Test, MoveTowardsStepsAndLandsExactlyOnTarget) {
    Vec3 target{3, 4, 0};
    EXPECT_TRUE(near(Vec3::moveTowards({}, target, 1.0f), {0.6f, 0.8f, 0}));
    // The target is 5 away, so a step of exactly that length already arrives, and longer steps do
    // not pass it.
    EXPECT_EQ(Vec3::moveTowards({}, target, 5.0f), target);
    EXPECT_EQ(Vec3::moveTowards({}, target, 100.0f), target);
    // There is no direction left to move in, so this must not divide by the zero distance.
    EXPECT_EQ(Vec3::moveTowards(target, target, 1.0f), target);

    Vec3 p{};
    int steps = 0;
    // The loop relies on exact equality, which works only because the last step returns the target
    // itself. The cap of 100 keeps a failure from looping forever.
    while (p != target && steps < 100) {
        p = Vec3::moveTowards(p, target, 0.3f);
        ++steps;
        EXPECT_LE(Vec3::distance({}, p), 5.0f + 1e-5f) << "passed the target at step " << steps;
    }
    EXPECT_EQ(p, target);
    // Sixteen steps of 0.3 cover 4.8 of the 5 units, so the seventeenth is the short one that
    // lands.
    EXPECT_EQ(steps, 17);
    EXPECT_EQ(Vec2::moveTowards({0, 0}, {0, 2}, 0.5f), (Vec2{0, 0.5f}));
    EXPECT_EQ(Vec2::moveTowards({0, 0}, {0, 2}, 3.0f), (Vec2{0, 2}));
}

TEST(Vec3Test, AngleIsUnsignedDegreesAndZeroForZeroVectors) {
    struct Case {
        Vec3 from, to;
        float degrees;
    };
    // The angle has no sign, so swapping right and up still gives 90, and lengths do not matter. A
    // zero vector has no direction and yields 0.
    const Case cases[] = {
        {Vec3::right(), Vec3::up(), 90.0f},   {Vec3::right(), Vec3::left(), 180.0f},
        {Vec3::up(), Vec3::right(), 90.0f},   {Vec3{1, 1, 0}, Vec3{5, 0, 0}, 45.0f},
        {Vec3{2, 0, 0}, Vec3{7, 0, 0}, 0.0f}, {Vec3::zero(), Vec3::up(), 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Vec3::angle(c.from, c.to), c.degrees, 1e-3f)
            << testing::PrintToString(c.from) << " to " << testing::PrintToString(c.to);
    EXPECT_NEAR(Vec2::angle({1, 0}, {-1, 1}), 135.0f, 1e-3f);
    EXPECT_EQ(Vec2::angle({0, 0}, {1, 0}), 0.0f);
}

TEST(Vec3Test, NormalizedOfZeroIsZero) {
    // Dividing by the zero length would give NaN; the zero vector is returned instead.
    EXPECT_EQ(Vec3::zero().normalized(), Vec3::zero());
    EXPECT_EQ(Vec2::zero().normalized(), Vec2::zero());
    EXPECT_TRUE(near(Vec3{0, 3, 4}.normalized(), {0, 0.6f, 0.8f}));
}

TEST(Vec3Test, Vec4HoldsHomogeneousPoints) {
    Vec4 p{Vec3{1, 2, 3}, 1.0f};
    EXPECT_EQ(p.xyz(), (Vec3{1, 2, 3}));
    // 2 + 4 + 6 + 5 = 17, so w takes part in the product.
    EXPECT_EQ(Vec4::dot(p, {2, 2, 2, 5}), 17.0f);
    EXPECT_EQ(p * 2.0f - Vec4(0, 0, 0, 2), Vec4(2, 4, 6, 0));
    EXPECT_EQ(-p + p, Vec4{});
}

// These compile only while cross, lerp, the constants and the comparison stay constexpr. The
// second one also checks that t = 2 is clamped.
static_assert(Vec3::cross(Vec3::up(), Vec3::forward()) == Vec3::right());
static_assert(Vec3::lerp(Vec3::zero(), Vec3::one(), 2.0f) == Vec3::one());
