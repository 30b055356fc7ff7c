/*
 * Checks the 4 by 4 matrix: storage order, products, inverse, determinant, and the transform,
 * projection and camera matrices built from it. Expected values come from doing the same work with
 * vectors and quaternions, or from simple geometry. Two conventions run through all the tests:
 * vectors are columns multiplied from the right, and a camera looks along +Z of its own space.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/math/Mat4.h"
#include "tests/engine/math/MathAsserts.h"

using engine::Mat4;
using engine::Quat;
using engine::Vec3;
using engine::Vec4;
using mathtest::near;

namespace {

std::string str(Vec3 v) { return testing::PrintToString(v); }

// Matrices that all have an inverse, from plain to mirrored, projective and general.
// DeterminantAndTranspose picks the last one by its index 5, so new entries belong at the end.
const Mat4 kMatrices[] = {
    Mat4::identity(),
    Mat4::TRS({1, 2, 3}, Quat::euler(10, 20, 30), {1, 1, 1}),
    Mat4::TRS({-5, 0.5f, 12}, Quat::euler(-80, 170, 45), {2, 0.5f, 3}),
    Mat4::TRS({0, 0, 0}, Quat::identity(), {-1, 1, 1}),  // mirrored
    Mat4::perspective(60, 16.0f / 9.0f, 0.3f, 1000),
    Mat4{Vec4{2, 1, 0, 0.5f}, Vec4{0, 3, 1, 0}, Vec4{1, 0, 4, 0}, Vec4{0, 2, 0, 1}},
};

}  // namespace

TEST(Mat4Test, StorageIsColumnMajor) {
    // Each Vec4 is a column and access is (row, column), so (0, 1) is the first number of the
    // second column, 5.
    Mat4 m{Vec4{1, 2, 3, 4}, Vec4{5, 6, 7, 8}, Vec4{9, 10, 11, 12}, Vec4{13, 14, 15, 16}};
    EXPECT_EQ(m(0, 1), 5.0f);
    EXPECT_EQ(m(3, 0), 4.0f);
    // Flat index 1 * 4 + 2 = 6 and row 2, column 1 both name the value 7.
    EXPECT_EQ(m.m[1 * 4 + 2], m(2, 1));
    EXPECT_EQ(m.column(2), (Vec4{9, 10, 11, 12}));
    EXPECT_EQ(m.row(2), (Vec4{3, 7, 11, 15}));
    m.setRow(0, {-1, -2, -3, -4});
    EXPECT_EQ(m.column(3), (Vec4{-4, 14, 15, 16}));
    m.setColumn(1, {0, 0, 0, 0});
    // Row 0 was overwritten first and column 1 zeroed afterwards, so its second entry is 0 and no
    // longer -2.
    EXPECT_EQ(m.row(0), (Vec4{-1, 0, -3, -4}));
    EXPECT_EQ(Mat4{}, Mat4::identity());
}

TEST(Mat4Test, TRSScalesThenRotatesThenTranslates) {
    Vec3 pos{4, -2, 7};
    Quat rot = Quat::euler(30, -60, 15);
    Vec3 scale{2, 3, 0.5f};
    Mat4 m = Mat4::TRS(pos, rot, scale);
    const Vec3 points[] = {{0, 0, 0}, {1, 0, 0}, {1, 2, 3}, {-4, 0.5f, 9}};
    for (Vec3 p : points) {
        // Reference result built without a matrix: scale along the object's own axes, then rotate,
        // then translate.
        Vec3 expected = pos + rot * Vec3::scale(scale, p);
        EXPECT_TRUE(near(m.multiplyPoint3x4(p), expected)) << str(p);
        EXPECT_TRUE(near(m.multiplyPoint(p), expected)) << str(p);
        EXPECT_TRUE(near(m.multiplyVector(p), rot * Vec3::scale(scale, p)))
            << "vectors ignore translation " << str(p);
    }
    EXPECT_EQ(m.column(3), (Vec4{pos, 1}));
    // With 0, 0, 0, 1 as the last row, w stays 1, which is why multiplyPoint and multiplyPoint3x4
    // agree above.
    EXPECT_EQ(m.row(3), (Vec4{0, 0, 0, 1}));
}

TEST(Mat4Test, ProductAppliesRightOperandFirst) {
    Mat4 a = Mat4::TRS({1, 0, 0}, Quat::euler(0, 90, 0), {1, 1, 1});
    Mat4 b = Mat4::TRS({0, 0, 5}, Quat::identity(), {2, 2, 2});
    Vec3 p{1, 1, 1};
    EXPECT_TRUE(near((a * b).multiplyPoint(p), a.multiplyPoint(b.multiplyPoint(p))));
    // The order matters. Applying b first takes (1, 1, 1) to (2, 2, 7) and then to (8, 2, -2),
    // while applying a first ends at (4, 2, 3).
    EXPECT_FALSE(near((a * b).multiplyPoint(p), (b * a).multiplyPoint(p)));
    EXPECT_TRUE(near(a * Mat4::identity(), a));
    Vec4 v{1, 2, 3, 1};
    Vec4 r = a * v;
    // With w = 1 the plain product includes the translation, just as multiplyPoint3x4 does.
    EXPECT_TRUE(near(r.xyz(), a.multiplyPoint3x4(v.xyz())));
}

TEST(Mat4Test, InverseRoundTrips) {
    for (const Mat4& m : kMatrices) {
        Mat4 inv = m.inverse();
        // Both orders are checked, since a true inverse must cancel from the left and from the
        // right.
        EXPECT_TRUE(near(m * inv, Mat4::identity(), 1e-4f)) << testing::PrintToString(m);
        EXPECT_TRUE(near(inv * m, Mat4::identity(), 1e-4f)) << testing::PrintToString(m);
        // Rounding errors from two inversions add up, so the tolerance is wider here.
        EXPECT_TRUE(near(inv.inverse(), m, 2e-3f)) << testing::PrintToString(m);
    }
    Mat4 trs = Mat4::TRS({3, -1, 2}, Quat::euler(45, 10, -20), {2, 2, 0.5f});
    Vec3 p{0.5f, 7, -3};
    EXPECT_TRUE(near(trs.inverse().multiplyPoint(trs.multiplyPoint(p)), p));
}

TEST(Mat4Test, SingularMatrixInvertsToZero) {
    // Zero scale on y flattens space to a plane, which cannot be undone. The inverse is then all
    // zeros, where dividing by the determinant would give infinities or NaN.
    Mat4 flat = Mat4::TRS({1, 2, 3}, Quat::euler(10, 20, 30), {1, 0, 1});
    EXPECT_EQ(flat.determinant(), 0.0f);
    Mat4 inv = flat.inverse();
    for (float v : inv.m) EXPECT_EQ(v, 0.0f);
}

TEST(Mat4Test, DeterminantAndTranspose) {
    // Rotation and translation do not change volume, so only the scales count: 2 * 3 * 4 = 24.
    // Mirroring one axis, below, makes the sign negative.
    EXPECT_FLOAT_EQ(Mat4::TRS({5, 5, 5}, Quat::euler(1, 2, 3), {2, 3, 4}).determinant(), 24.0f);
    EXPECT_FLOAT_EQ(Mat4::TRS({}, Quat::identity(), {-1, 1, 1}).determinant(), -1.0f);
    const Mat4& m = kMatrices[5];
    Mat4 t = m.transpose();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(t(r, c), m(c, r));
    EXPECT_EQ(t.transpose(), m);
}

TEST(Mat4Test, MultiplyPointDividesByW) {
    Mat4 m{Vec4{1, 0, 0, 0}, Vec4{0, 1, 0, 0}, Vec4{0, 0, 1, 0}, Vec4{0, 0, 0, 2}};
    // The last column makes w = 2, so (4, 6, 8) is halved. multiplyPoint3x4 skips that division
    // and returns the point as it was.
    EXPECT_TRUE(near(m.multiplyPoint({4, 6, 8}), {2, 3, 4}));
    EXPECT_TRUE(near(m.multiplyPoint3x4({4, 6, 8}), {4, 6, 8}));
    // w == 0: nothing to divide by, the point comes back undivided rather than infinite.
    Mat4 p = Mat4::perspective(90, 1, 1, 10);
    // w carries the view depth, so a point at depth 0 is the case with nothing to divide by.
    Vec3 onCameraPlane = p.multiplyPoint({1, 1, 0});
    EXPECT_TRUE(std::isfinite(onCameraPlane.x) && std::isfinite(onCameraPlane.y) &&
                std::isfinite(onCameraPlane.z));
}

TEST(Mat4Test, PerspectiveMapsTheViewFrustumToClipSpace) {
    const float fov = 60, aspect = 2, nearZ = 0.5f, farZ = 100;
    Mat4 p = Mat4::perspective(fov, aspect, nearZ, farZ);
    // At depth d the view reaches d * tanHalf up and down, and aspect times that to each side. The
    // cases below are built from this.
    const float tanHalf = std::tan(fov * 0.5f * 3.14159265f / 180.0f);
    struct Case {
        Vec3 view;
        float x, y;
    };
    // Expected x and y run from -1 to 1 across the view. In the last case x is 25 of the 50 that
    // reach the edge, so 0.5, and y is 12.5 of 50, so 0.25.
    const Case cases[] = {
        {{0, 0, 10}, 0, 0},
        {{0, 10 * tanHalf, 10}, 0, 1},                     // top edge at depth 10
        {{-aspect * 4 * tanHalf, 0, 4}, -1, 0},            // left edge at depth 4
        {{aspect * 2 * tanHalf, -2 * tanHalf, 2}, 1, -1},  // bottom right corner at depth 2
        {{aspect * 25 * tanHalf, 12.5f * tanHalf, 50}, 0.5f, 0.25f},
    };
    for (const auto& c : cases) {
        Vec3 ndc = p.multiplyPoint(c.view);
        EXPECT_NEAR(ndc.x, c.x, 1e-4f) << str(c.view);
        EXPECT_NEAR(ndc.y, c.y, 1e-4f) << str(c.view);
    }
    // Depth maps to -1 at the near plane and 1 at the far plane, whatever x and y are.
    EXPECT_NEAR(p.multiplyPoint({1, 1, nearZ}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(p.multiplyPoint({-1, 3, farZ}).z, 1.0f, 1e-5f);
    // Depth grows with distance, and w carries the view depth.
    EXPECT_LT(p.multiplyPoint({0, 0, 2}).z, p.multiplyPoint({0, 0, 3}).z);
    EXPECT_FLOAT_EQ((p * Vec4{1, 2, 7, 1}).w, 7.0f);
}

TEST(Mat4Test, PerspectiveRejectsImpossibleFrustums) {
    struct Case {
        float fov, aspect, nearZ, farZ;
    };
    // Covers angles outside 0 to 180 degrees, an aspect or near distance that is not positive, a
    // far plane not beyond the near one, and NaN or infinity. NaN fails every ordered comparison,
    // so a test such as fov <= 0 would not catch it.
    const Case cases[] = {
        {0, 1, 0.1f, 10},   {180, 1, 0.1f, 10}, {-60, 1, 0.1f, 10},      {60, 0, 0.1f, 10},
        {60, -1, 0.1f, 10}, {60, 1, 0, 10},     {60, 1, -1, 10},         {60, 1, 10, 10},
        {60, 1, 10, 1},     {NAN, 1, 0.1f, 10}, {60, 1, 0.1f, INFINITY},
    };
    for (const auto& c : cases)
        EXPECT_THROW(Mat4::perspective(c.fov, c.aspect, c.nearZ, c.farZ), std::invalid_argument)
            << c.fov << " " << c.aspect << " " << c.nearZ << " " << c.farZ;
}

TEST(Mat4Test, WorldToCameraLooksAlongPlusZWithoutMirroring) {
    Mat4 view = Mat4::worldToCamera({0, 0, -10}, Quat::identity());
    // Seen from z = -10 the origin is 10 units ahead, and ahead is positive z in view space.
    EXPECT_TRUE(near(view.multiplyPoint({0, 0, 0}), {0, 0, 10}));
    EXPECT_TRUE(near(view.multiplyPoint({3, 2, 0}), {3, 2, 10}));

    // The view matrix stands on the right so that it is applied before the projection.
    Mat4 viewProj = Mat4::perspective(60, 1, 0.3f, 100) * view;
    Vec3 right = viewProj.multiplyPoint({1, 0, 0});
    Vec3 up = viewProj.multiplyPoint({0, 1, 0});
    EXPECT_GT(right.x, 0.0f);
    EXPECT_NEAR(right.y, 0.0f, 1e-6f);
    EXPECT_GT(up.y, 0.0f);
    EXPECT_NEAR(up.x, 0.0f, 1e-6f);

    // A camera turned to face +X sees world +X straight ahead and world +Z to its left.
    Quat turned = Quat::euler(0, 90, 0);
    Mat4 side = Mat4::worldToCamera({1, 0, 0}, turned);
    // World x = 6 is 5 units in front of a camera at x = 1. In the next check a point 2 units
    // along +Z ends up at x = -2, on the left.
    EXPECT_TRUE(near(side.multiplyPoint({6, 0, 0}), {0, 0, 5}));
    EXPECT_TRUE(near(side.multiplyPoint({1, 0, 2}), {-2, 0, 0}));
    // The view matrix undoes the camera's own pose, so multiplying the two gives the identity.
    EXPECT_TRUE(near(side * Mat4::TRS({1, 0, 0}, turned, Vec3::one()), Mat4::identity()));
}

TEST(Mat4Test, LookAtFacesTheTarget) {
    EXPECT_TRUE(
        near(Mat4::lookAt({0, 0, -10}, {0, 0, 0}), Mat4::worldToCamera({0, 0, -10}, Quat::identity())));
    Vec3 eye{4, 3, -6}, target{-1, 0.5f, 2};
    Mat4 view = Mat4::lookAt(eye, target);
    Vec3 t = view.multiplyPoint(target);
    // The target lies on the view axis, at a depth equal to its distance from the eye.
    EXPECT_TRUE(near(t, {0, 0, Vec3::distance(eye, target)}));
    // World up stays up on screen: a point above the target is above the centre.
    EXPECT_GT(view.multiplyPoint(target + Vec3::up()).y, 0.0f);
}
