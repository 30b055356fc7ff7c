/*
 * Checks that a trail records points as its object moves, fades them with age and drops them when
 * their time is up. Points are added and aged by engine steps, so the tests move the object and
 * step before they look.
 */
#include "engine/ui/Trail.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "tests/support/TestEngine.h"

using namespace engine;

TEST(TrailTest, NotesPointsAsItMovesFadesThemAndDropsThemAfterTheirTime) {
    // Steps last 0.25 s, so the starting point reaches its full lifetime of 1 s at the fourth.
    testing_support::TestEngine t(0.25f);
    auto& peg = t.create("peg");
    auto& trail = peg.addComponent<Trail>();
    trail.setTime(1.0f);
    trail.setMinVertexDistance(1.0f);
    ASSERT_EQ(trail.points().size(), 1u);
    t.step();
    EXPECT_EQ(trail.points().size(), 1u);  // standing still notes nothing
    peg.transform().setPosition({0.5f, 0, 0});
    t.step();
    EXPECT_EQ(trail.points().size(), 1u);  // closer than the minimum distance
    peg.transform().setPosition({2, 0, 0});
    t.step();
    ASSERT_EQ(trail.points().size(), 2u);
    // Alpha falls linearly with age: 1 - 0.75 / 1 = 0.25.
    EXPECT_FLOAT_EQ(trail.points()[0].alpha, 0.25f);  // 0.75 s old of 1 s
    EXPECT_FLOAT_EQ(trail.points()[1].alpha, 1.0f);
    t.step();
    ASSERT_EQ(trail.points().size(), 1u);  // the first is 1 s old: gone
    EXPECT_EQ(trail.points()[0].position, (Vec3{2, 0, 0}));
}

TEST(TrailTest, ClearStartsAfreshWhereTheObjectNowIs) {
    testing_support::TestEngine t;
    auto& peg = t.create("peg");
    auto& trail = peg.addComponent<Trail>();
    peg.transform().setPosition({10, 0, 0});
    t.step();
    peg.transform().setPosition({-50, 0, 0});
    // Clearing comes after the jump and before the step, so no point at x = 10 is left to be
    // joined to the one at -50.
    trail.clear();
    EXPECT_TRUE(trail.points().empty());
    t.step();
    ASSERT_EQ(trail.points().size(), 1u);
    EXPECT_EQ(trail.points()[0].position, (Vec3{-50, 0, 0}));
}
