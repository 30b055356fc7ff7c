/*
 * Checks rays and planes, first each alone and then a ray cast against a plane. A plane holds the
 * points where dot(normal, point) + distance is zero, so the stored distance is the negated offset
 * along the normal. Signed distances, sides and hit parameters all follow from that and from
 * unit-length normals and directions.
 */
#include <gtest/gtest.h>

#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "tests/engine/math/MathAsserts.h"

using engine::Plane;
using engine::Ray;
using engine::Vec3;
using mathtest::near;

TEST(PlaneTest, RayKeepsItsDirectionUnitLength) {
    Ray ray{{1, 2, 3}, {0, 0, 5}};
    EXPECT_EQ(ray.direction(), Vec3::forward());
    EXPECT_EQ(ray.origin(), (Vec3{1, 2, 3}));
    EXPECT_TRUE(near(ray.getPoint(2.5f), {1, 2, 5.5f}));
    // The direction is scaled to (0.6, 0.8, 0), so the parameter measures world units: 10 gives
    // (6, 8, 0).
    EXPECT_TRUE(near(Ray({}, {3, 4, 0}).getPoint(10), {6, 8, 0}));
    // A zero direction stays zero instead of turning into NaN, so the ray remains at its origin.
    EXPECT_EQ(Ray({1, 1, 1}, Vec3::zero()).getPoint(10), (Vec3{1, 1, 1}));
}

TEST(PlaneTest, ConstructionFromNormalAndPointOrThreePoints) {
    Plane p{Vec3{0, 3, 0}, Vec3{7, 2, -1}};
    EXPECT_EQ(p.normal(), Vec3::up());
    // The normal is scaled to length 1 first, then the distance is -(1 * 2) = -2.
    EXPECT_FLOAT_EQ(p.distance(), -2.0f);

    // Clockwise as seen from +Z, so the normal faces +Z.
    Plane tri{Vec3{0, 0, 4}, Vec3{1, 0, 4}, Vec3{0, 1, 4}};
    EXPECT_TRUE(near(tri.normal(), Vec3::forward()));
    EXPECT_FLOAT_EQ(tri.distance(), -4.0f);
    // Swapping two corners reverses the winding and so flips the normal.
    Plane reversed{Vec3{0, 0, 4}, Vec3{0, 1, 4}, Vec3{1, 0, 4}};
    EXPECT_TRUE(near(reversed.normal(), Vec3::back()));

    Plane scaled{Vec3{0, 0, 10}, 2.0f};
    EXPECT_EQ(scaled.normal(), Vec3::forward());
}

TEST(PlaneTest, SignedDistanceSideAndClosestPoint) {
    Plane p{Vec3::up(), Vec3{0, 2, 0}};
    struct Case {
        Vec3 point;
        float distance;
        bool side;
    };
    // A point exactly on the plane has distance 0 and does not count as being on the normal's
    // side.
    const Case cases[] = {
        {{0, 5, 0}, 3, true},
        {{9, -1, 4}, -3, false},
        {{1, 2, 1}, 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(p.getDistanceToPoint(c.point), c.distance) << testing::PrintToString(c.point);
        EXPECT_EQ(p.getSide(c.point), c.side) << testing::PrintToString(c.point);
        EXPECT_TRUE(near(p.closestPointOnPlane(c.point), {c.point.x, 2, c.point.z}));
    }
    Plane tilted{Vec3{1, 1, 0}, Vec3::zero()};
    // The point is √2 away along (1, 1, 0) / √2, so removing (1, 1, 0) leaves (1, -1, 5).
    Vec3 q = tilted.closestPointOnPlane({2, 0, 5});
    EXPECT_NEAR(tilted.getDistanceToPoint(q), 0.0f, 1e-5f);
    EXPECT_TRUE(near(q, {1, -1, 5}));
}

TEST(PlaneTest, RaycastHitsOnlyAhead) {
    const Plane floor{Vec3::up(), Vec3::zero()};
    struct Case {
        const char* what;
        Ray ray;
        bool hit;
        float enter;
    };
    // The slanted ray drops 0.6 per unit, so a height of 3 takes 5 units. For a plane behind the
    // ray, enter is the negative distance; for a parallel ray it is 0, even when the ray lies in
    // the plane.
    const Case cases[] = {
        {"straight down", Ray{{0, 5, 0}, Vec3::down()}, true, 5},
        {"from below", Ray{{0, -2, 0}, Vec3::up()}, true, 2},
        {"slanted", Ray{{0, 3, 0}, {4, -3, 0}}, true, 5},
        {"parallel", Ray{{0, 1, 0}, Vec3::right()}, false, 0},
        {"parallel in plane", Ray{{0, 0, 0}, Vec3::forward()}, false, 0},
        {"pointing away", Ray{{0, 5, 0}, Vec3::up()}, false, -5},
        {"slanted away", Ray{{0, -3, 0}, {4, -3, 0}}, false, -5},
    };
    for (const auto& c : cases) {
        // The odd start value shows that raycast writes enter on a miss too.
        float enter = 123.0f;
        EXPECT_EQ(floor.raycast(c.ray, enter), c.hit) << c.what;
        EXPECT_NEAR(enter, c.enter, 1e-5f) << c.what;
        if (c.hit) {
            EXPECT_NEAR(floor.getDistanceToPoint(c.ray.getPoint(enter)), 0.0f, 1e-5f) << c.what;
        }
    }
}
