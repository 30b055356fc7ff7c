/*
 * Pins down the conventions of Quat: angles in degrees, Euler turns taken in the order Z, X, Y,
 * and products that apply the right operand first. Negating all four components leaves a rotation
 * unchanged, so most tests look at where vectors end up or use sameRotation instead of comparing
 * components. Exact equality appears mainly for the identity that degenerate input falls back to.
 * The Euler tests build on each other: known vectors first, then the composition, then reading
 * angles back, with X at 90 degrees treated separately.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quat.h"
#include "tests/engine/math/MathAsserts.h"

using engine::Quat;
using engine::Vec3;
using mathtest::near;
using mathtest::sameRotation;

namespace {

// Taking a Vec3 lets callers pass a braced list such as str({x, y, z}), from which the
// PrintToString template could not deduce a type.
std::string str(Vec3 v) { return testing::PrintToString(v); }

}  // namespace

TEST(QuatTest, EulerRotatesKnownVectors) {
    struct Case {
        Vec3 euler;
        Vec3 in;
        Vec3 out;
    };
    // Taking the last row step by step: Z turns right into up, X turns up into forward, and Y
    // turns forward back into right.
    const Case cases[] = {
        {{0, 90, 0}, Vec3::forward(), Vec3::right()},
        {{0, -90, 0}, Vec3::forward(), Vec3::left()},
        {{90, 0, 0}, Vec3::forward(), Vec3::down()},
        {{90, 0, 0}, Vec3::up(), Vec3::forward()},
        {{0, 0, 90}, Vec3::right(), Vec3::up()},
        {{0, 0, -90}, Vec3::right(), Vec3::down()},
        {{0, 180, 0}, Vec3::right(), Vec3::left()},
        // Only Z first, then X, then Y gives these: other orders send the vector elsewhere.
        {{90, 90, 0}, Vec3::forward(), Vec3::down()},
        {{0, 90, 90}, Vec3::up(), Vec3::forward()},
        {{90, 0, 90}, Vec3::right(), Vec3::forward()},
        {{90, 90, 90}, Vec3::right(), Vec3::right()},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(near(Quat::euler(c.euler) * c.in, c.out))
            << "euler" << str(c.euler) << " * " << str(c.in);
}

TEST(QuatTest, EulerComposesZThenXThenY) {
    const Vec3 triples[] = {{30, 45, 60}, {-20, 170, 5}, {89, -33, 120}, {10, 0, -75}, {200, 300, 45}};
    // Three different non-zero components, so a swapped axis or a wrong sign changes the result.
    const Vec3 probe{0.3f, -0.7f, 1.9f};
    for (Vec3 e : triples) {
        Quat qz = Quat::angleAxis(e.z, Vec3::forward());
        Quat qx = Quat::angleAxis(e.x, Vec3::right());
        Quat qy = Quat::angleAxis(e.y, Vec3::up());
        EXPECT_TRUE(sameRotation(Quat::euler(e), qy * qx * qz)) << str(e);
        // Turns the probe in three separate steps, which checks the order without relying on the
        // quaternion product.
        EXPECT_TRUE(near(Quat::euler(e) * probe, qy * (qx * (qz * probe)))) << str(e);
        EXPECT_TRUE(near(Quat::euler(e.x, e.y, e.z) * probe, Quat::euler(e) * probe)) << str(e);
    }
}

TEST(QuatTest, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vec3 in;
        Vec3 expected;
    };
    // Each angle wraps into 0 up to but not including 360: (370, -20, 720) reads back as (10, 340,
    // 0).
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{0, 0, -90}, {0, 0, 270}},
        {{-30, 0, 0}, {330, 0, 0}},
        {{0, -45, 0}, {0, 315, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{370, -20, 720}, {10, 340, 0}},
        {{45, 359.5f, 1}, {45, 359.5f, 1}},
        {{0, 360, 0}, {0, 0, 0}},
        // Tiny negative angles read as exactly 0, not as a hair under 360.
        {{0, -0.00001f, 0}, {0, 0, 0}},
        {{-0.00001f, 0, -0.00001f}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        Vec3 got = Quat::euler(c.in).eulerAngles();
        EXPECT_TRUE(near(got, c.expected, 2e-3f)) << "euler" << str(c.in) << " read back " << str(got);
    }
    // Repeated with exact equality, since the tolerance above would also accept 269.999.
    EXPECT_EQ(Quat::euler(0, 0, -90).eulerAngles().z, 270.0f);
    EXPECT_EQ(Quat::euler(0, 0, 0).eulerAngles(), Vec3::zero());
    // Adding 360 to -0.00001f rounds to 360.0f itself, because floats of that size are about
    // 0.00003 apart, and 360 lies outside the range.
    EXPECT_EQ(Quat::euler(0, -0.00001f, 0).eulerAngles().y, 0.0f);
}

TEST(QuatTest, EulerAnglesRoundTripToTheSameRotation) {
    // The steps never hit X = 90 or -90, where Y and Z cannot be told apart. Many inputs have X
    // beyond 90 and read back as other angles, for example (120, 0, 0) as (60, 180, 180), so the
    // rotations are compared rather than the numbers.
    for (float x = -180; x <= 180; x += 37.5f)
        for (float y = -360; y <= 360; y += 52.5f)
            for (float z = -200; z <= 200; z += 61.0f) {
                Quat q = Quat::euler(x, y, z);
                Vec3 e = q.eulerAngles();
                for (float a : {e.x, e.y, e.z}) {
                    EXPECT_GE(a, 0.0f) << str({x, y, z});
                    EXPECT_LT(a, 360.0f) << str({x, y, z});
                }
                EXPECT_TRUE(sameRotation(Quat::euler(e), q)) << str({x, y, z}) << " read back " << str(e);
                // X is reported in the usual range: up to 90 or from 270.
                EXPECT_TRUE(e.x <= 90.0f + 1e-3f || e.x >= 270.0f - 1e-3f) << str(e);
            }
}

TEST(QuatTest, GimbalLockPutsTheSharedTurnOnY) {
    struct Case {
        Vec3 in;
        Vec3 expected;
    };
    // Only one combined turn can be recovered, and it is given to Y with Z set to 0: 30 - 20 = 10
    // at X = 90, and 30 + 20 = 50 at X = -90. In the last row 0 - 40 wraps to 320.
    const Case cases[] = {
        {{90, 30, 20}, {90, 10, 0}},  // at X = 90, Y and Z act against each other
        {{90, 0, 0}, {90, 0, 0}},
        {{-90, 30, 20}, {270, 50, 0}},  // at X = -90 they add up
        {{270, 0, -40}, {270, 320, 0}},
    };
    for (const auto& c : cases) {
        Quat q = Quat::euler(c.in);
        Vec3 got = q.eulerAngles();
        // The tolerance is wider here because the sine is flat near 90 degrees: a rounding error
        // of 6e-8 in it already shifts the angle by about 0.02 degrees.
        EXPECT_TRUE(near(got, c.expected, 0.05f)) << "euler" << str(c.in) << " read back " << str(got);
        EXPECT_TRUE(sameRotation(Quat::euler(got), q, 0.05f)) << str(c.in);
    }
}

TEST(QuatTest, CompositionAppliesRightOperandFirst) {
    Quat a = Quat::euler(10, 80, -30);
    Quat b = Quat::angleAxis(65, {1, 2, -1});
    Vec3 v{2, -1, 0.5f};
    EXPECT_TRUE(near((a * b) * v, a * (b * v)));
    // Makes sure that the order matters for this pair; two rotations that commute would pass the
    // check above either way.
    EXPECT_FALSE(near((a * b) * v, (b * a) * v));
    EXPECT_TRUE(near(Quat::identity() * v, v));
    EXPECT_EQ(Quat{}, Quat::identity());
}

TEST(QuatTest, AngleAxisTurnsClockwiseLookingAlongTheAxis) {
    EXPECT_TRUE(near(Quat::angleAxis(90, Vec3::up()) * Vec3::forward(), Vec3::right()));
    EXPECT_TRUE(near(Quat::angleAxis(90, {0, 5, 0}) * Vec3::forward(), Vec3::right()))
        << "axis is normalised";
    // A third of a turn about the diagonal moves each axis onto the next: right to up, up to
    // forward, forward to right.
    EXPECT_TRUE(near(Quat::angleAxis(120, {1, 1, 1}) * Vec3::right(), Vec3::up()));
    // A zero axis gives no direction to turn about, so the result is no rotation.
    EXPECT_EQ(Quat::angleAxis(45, Vec3::zero()), Quat::identity());
}

TEST(QuatTest, InverseUndoesTheRotation) {
    Quat q = Quat::euler(25, -140, 70);
    Vec3 v{1, 2, 3};
    EXPECT_TRUE(near(q.inverse() * (q * v), v));
    EXPECT_TRUE(sameRotation(q * q.inverse(), Quat::identity()));
    // For a quaternion that is not of unit length, negating x, y and z is not enough: the product
    // would have w = 9. The inverse must also divide by the squared length.
    Quat scaled{q.x * 3, q.y * 3, q.z * 3, q.w * 3};
    Quat product = scaled * scaled.inverse();
    EXPECT_TRUE(near({product.x, product.y, product.z}, Vec3::zero()));
    EXPECT_NEAR(product.w, 1.0f, 1e-5f);
    EXPECT_EQ(Quat(0, 0, 0, 0).inverse(), Quat::identity());
}

TEST(QuatTest, NormalizedHasUnitLengthAndZeroBecomesIdentity) {
    Quat q = Quat{1, 2, 3, 4}.normalized();
    EXPECT_NEAR(Quat::dot(q, q), 1.0f, 1e-6f);
    // Normalising scales all components alike, so the ratio 4 / 1 survives.
    EXPECT_NEAR(q.w / q.x, 4.0f, 1e-5f);
    EXPECT_EQ(Quat(0, 0, 0, 0).normalized(), Quat::identity());
}

TEST(QuatTest, AngleBetweenRotations) {
    struct Case {
        Quat a, b;
        float degrees;
    };
    const Quat q = Quat::euler(10, 20, 30);
    // The last row needs the sign of the dot product ignored; otherwise the same rotation would
    // come out as 360 degrees away.
    const Case cases[] = {
        {Quat::identity(), Quat::euler(0, 90, 0), 90},
        {Quat::euler(0, 0, 10), Quat::euler(0, 0, -50), 60},
        {Quat::identity(), Quat::euler(180, 0, 0), 180},
        {q, q, 0},
        {q, Quat{-q.x, -q.y, -q.z, -q.w}, 0},  // the same rotation written the other way
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Quat::angle(c.a, c.b), c.degrees, 0.05f)
            << testing::PrintToString(c.a) << " / " << testing::PrintToString(c.b);
}

TEST(QuatTest, SlerpAndLerpFollowTheShortArcAndClampT) {
    Quat a = Quat::identity();
    Quat b = Quat::euler(0, 90, 0);
    // The same rotation as b with the opposite signs. Blending towards it without flipping a sign
    // would go the long way, and halfway would be -135 degrees instead of 45.
    Quat negB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(sameRotation(Quat::slerp(a, b, 0.5f), Quat::euler(0, 45, 0)));
    EXPECT_TRUE(sameRotation(Quat::slerp(a, b, 0.25f), Quat::euler(0, 22.5f, 0)));
    EXPECT_TRUE(sameRotation(Quat::slerp(a, negB, 0.5f), Quat::euler(0, 45, 0)));
    EXPECT_TRUE(sameRotation(Quat::slerp(a, b, -1.0f), a));
    EXPECT_TRUE(sameRotation(Quat::slerp(a, b, 3.0f), b));
    // With equal ends the angle between them is 0, and the usual slerp formula would divide by its
    // sine.
    EXPECT_TRUE(sameRotation(Quat::slerp(b, b, 0.3f), b));

    EXPECT_TRUE(sameRotation(Quat::lerp(a, b, 0.5f), Quat::euler(0, 45, 0)));
    EXPECT_TRUE(sameRotation(Quat::lerp(a, negB, 0.5f), Quat::euler(0, 45, 0)));
    EXPECT_TRUE(sameRotation(Quat::lerp(a, b, 7.0f), b));
    // Blending components shortens the quaternion, so lerp has to normalise. Only the length is
    // checked, because away from the midpoint lerp does not turn by exactly t of the angle.
    Quat l = Quat::lerp(a, b, 0.3f);
    EXPECT_NEAR(Quat::dot(l, l), 1.0f, 1e-5f);
}

TEST(QuatTest, LookRotationPointsForwardAndKeepsUpright) {
    struct Case {
        Vec3 forward, up;
    };
    const Case cases[] = {
        {{1, 0, 0}, Vec3::up()},           {{0, 0, -1}, Vec3::up()}, {{1, 1, 1}, Vec3::up()},
        {{0.2f, -0.9f, 0.1f}, Vec3::up()}, {{0, 0, 1}, {1, 1, 0}},
    };
    for (const auto& c : cases) {
        Quat q = Quat::lookRotation(c.forward, c.up);
        EXPECT_TRUE(near(q * Vec3::forward(), c.forward.normalized())) << str(c.forward);
        Vec3 up = q * Vec3::up();
        // The cross product is perpendicular to both inputs, so a zero dot means that the
        // resulting up lies in the plane they span. That also holds upside down, which the next
        // check rules out.
        EXPECT_NEAR(Vec3::dot(Vec3::cross(c.forward, c.up), up), 0.0f, 1e-4f)
            << "up leans sideways " << str(up);
        EXPECT_GT(Vec3::dot(up, c.up), 0.0f) << "upside down " << str(up);
    }
    EXPECT_TRUE(sameRotation(Quat::lookRotation(Vec3::forward()), Quat::identity()));
    EXPECT_TRUE(sameRotation(Quat::lookRotation({1, 0, 0}), Quat::euler(0, 90, 0)));
    EXPECT_EQ(Quat::lookRotation(Vec3::zero()), Quat::identity());

    // Looking straight up has no defined roll but must still face the right way, without NaN.
    Quat straightUp = Quat::lookRotation(Vec3::up(), Vec3::up());
    EXPECT_TRUE(near(straightUp * Vec3::forward(), Vec3::up()));
}

TEST(QuatTest, FromToRotationTurnsOneDirectionOntoAnother) {
    struct Case {
        Vec3 from, to;
    };
    // Opposite directions have a zero cross product and so give no axis; any perpendicular one
    // will do. That is why the test checks only where the start direction lands, not which
    // rotation was chosen. Inputs need not have unit length.
    const Case cases[] = {
        {Vec3::forward(), Vec3::right()}, {{1, 2, 3}, {-3, 0.5f, 2}},    {Vec3::up(), Vec3::up()},
        {Vec3::up(), Vec3::down()},       {Vec3::right(), Vec3::left()}, {{0, 0, 2}, {0, 0, -5}},
    };
    for (const auto& c : cases) {
        Quat q = Quat::fromToRotation(c.from, c.to);
        EXPECT_TRUE(near(q * c.from.normalized(), c.to.normalized())) << str(c.from) << " -> " << str(c.to);
        EXPECT_NEAR(Quat::dot(q, q), 1.0f, 1e-5f);
    }
    EXPECT_EQ(Quat::fromToRotation(Vec3::zero(), Vec3::up()), Quat::identity());
}

TEST(QuatTest, ApproximatelyComparesRotationsNotComponents) {
    Quat q = Quat::euler(30, 60, 90);
    EXPECT_TRUE(Quat::approximately(q, Quat{-q.x, -q.y, -q.z, -q.w}));
    EXPECT_TRUE(Quat::approximately(q, q * Quat::euler(0, 0.0005f, 0)));
    EXPECT_FALSE(Quat::approximately(q, q * Quat::euler(0, 1, 0)));
    // The optional last argument is the tolerance in degrees: a turn of 1 fails with the default
    // but passes with 1.5.
    EXPECT_TRUE(Quat::approximately(q, q * Quat::euler(0, 1, 0), 1.5f));
}
