/*
 * Lets single sparks fly and checks speed, position, scale and turn against values worked out by
 * hand. A spark is launched by its first step, which shows its image, so its fields are set
 * between creation and that step. It shrinks while it flies; once its lifetime is over it clears
 * Alive, hides its image and stays where it is.
 */
#include "foundation/tween/Spark.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "tests/foundation/tween/TweenTestSupport.h"

using namespace foundation;
using namespace engine;
using testing_support::TestEngine;
using tweentest::near;

namespace {

Spark& makeSpark(TestEngine& t, SceneObject* parent = nullptr) {
    SceneObject& o = t.scene().createRect("spark", parent);
    o.addComponent<Image>();
    return o.addComponent<Spark>();
}

TEST(SparkTest, OneFrameOfFlightDampsOncePerFrameWhateverItsLength) {
    for (float dt : {1.0f / 60.0f, 1.0f / 30.0f}) {
        TestEngine t(dt);
        Spark& spark = makeSpark(t);
        spark.Move = {60, 0, 0};
        spark.HorizontalDamp = 0.5f;
        spark.VerticalRate = 60.0f;
        spark.RotateRate = 90.0f;
        spark.Lifetime = 10.0f;
        t.step();
        // Damping multiplies the speed once per frame whatever its length, while the vertical rate
        // is scaled by time: at 1/60 s, x goes from 60 to 30 and y from 0 to 1. The position then
        // moves by the new speed, so x becomes 30/60 = 0.5.
        EXPECT_TRUE(near(spark.Move, {30, 60 * dt, 0})) << dt;
        EXPECT_TRUE(near(spark.transform().position(), {30 * dt, 60 * dt * dt, 0})) << dt;
        EXPECT_TRUE(near(spark.transform().localScale(), Vec3::one() * (1.0f - dt / 10.0f))) << dt;
        EXPECT_NEAR(spark.transform().localEulerAngles().z, 90 * dt, 1e-3f) << dt;
        t.step();
        EXPECT_NEAR(spark.Move.x, 15.0f, 1e-4f) << dt;
    }
}

TEST(SparkTest, ItMovesInWorldSpaceAndTurnsAboutItsOwnAxis) {
    TestEngine t;
    SceneObject& parent = t.scene().createRect("fountain");
    parent.transform().setEulerAngles({0, 0, 90});
    parent.transform().setLocalScale({2, 2, 2});
    Spark& spark = makeSpark(t, &parent);
    spark.transform().setLocalEulerAngles({0, 0, 10});
    spark.Move = {60, 0, 0};
    spark.HorizontalDamp = 1.0f;
    spark.VerticalRate = 0.0f;
    spark.RotateRate = 60.0f;
    spark.Lifetime = 100.0f;
    t.step(60);
    // 60 units per second for 1 s end at {60, 0, 0}. Moved in the space of the parent, which is
    // turned by 90 degrees and doubled, the spark would end at {0, 120, 0}.
    EXPECT_TRUE(near(spark.transform().position(), {60, 0, 0}, 1e-3f));
    EXPECT_NEAR(spark.transform().localEulerAngles().z, 70.0f, 1e-2f);
}

TEST(SparkTest, ASparkShrinksAwayOverItsLifetimeAndThenRests) {
    TestEngine t;
    Spark& spark = makeSpark(t);
    spark.Lifetime = 6.0f;
    spark.Move = {10, 0, 0};
    const int frames = tweentest::stepUntil(t, [&] { return !spark.Alive; });
    EXPECT_NEAR(frames, 360, 1);
    EXPECT_FALSE(spark.getComponent<Image>()->enabled());
    const Vec3 restingAt = spark.transform().position();
    const Vec3 scale = spark.transform().localScale();
    // A spent spark is taken from view through its image, so its scale need not reach zero.
    EXPECT_GT(scale.x, 0.0f);
    t.step(30);
    EXPECT_EQ(spark.transform().position(), restingAt);
    EXPECT_EQ(spark.transform().localScale(), scale);
}

TEST(SparkTest, ALaunchShowsItsImageAgain) {
    TestEngine t;
    Spark& spark = makeSpark(t);
    spark.getComponent<Image>()->setEnabled(false);
    // Needed before the first step: a spark without a lifetime is spent at once, and its image
    // would be hidden again.
    spark.Lifetime = 1.0f;
    t.step();
    EXPECT_TRUE(spark.getComponent<Image>()->enabled());
}

TEST(SparkTest, WithoutALifetimeItIsSpentAtOnce) {
    TestEngine t;
    Spark& spark = makeSpark(t);
    t.step();
    EXPECT_FALSE(spark.Alive);
    // The scale is untouched, so the spark is spent before any shrinking by its lifetime takes
    // place.
    EXPECT_EQ(spark.transform().localScale(), Vec3::one());
    EXPECT_FALSE(spark.getComponent<Image>()->enabled());
}

}  // namespace
