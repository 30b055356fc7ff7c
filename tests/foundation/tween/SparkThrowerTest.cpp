/*
 * Runs a fountain that waits, throws suit symbols and sparks at an even interval, and then throws
 * the spent ones again without making new objects. The fixture supplies a template that counts its
 * copies and sprites whose texture names can be compared. Checks step to the frame of a throw and
 * look at the thrower's list of sparks. Random values are predicted by a second generator with the
 * same seed.
 */
#include "foundation/tween/SparkThrower.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "foundation/tween/Spark.h"
#include "tests/foundation/tween/TweenTestSupport.h"

using namespace foundation;
using namespace engine;
using testing_support::TestEngine;
using tweentest::near;

namespace {

Sprite named(const char* texture) {
    Sprite s;
    s.texture = texture;
    return s;
}

class SparkThrowerTest : public ::testing::Test {
public:
    TestEngine t;  // 60 frames per second
    SceneObject* fountain = nullptr;
    int copiesMade = 0;
    // Captures the fixture to count copies, which tells a newly made spark from one thrown again.
    Prefab sparkTemplate{[this](Scene& scene) -> SceneObject& {
        ++copiesMade;
        SceneObject& o = scene.createRect("spark");
        o.addComponent<Image>().setSprite(named("template"));
        o.addComponent<Spark>();
        return o;
    }};

    SparkThrower& make(const std::function<void(SparkThrower&)>& setup = {}) {
        Scene::Batch batch(t.scene());
        fountain = &t.scene().createRect("fountain");
        fountain->transform().setPosition({300, 200, 0});
        auto& thrower = fountain->addComponent<SparkThrower>();
        thrower.SparkPrefab = sparkTemplate;
        // The four suits come first and the plain spark last; the checks on sprites rely on this
        // order.
        thrower.SparkSprites = {named("suit0"), named("suit1"), named("suit2"), named("suit3"),
                                named("spark")};
        // Runs after the defaults, so a caller can replace the template or the sprites as well as
        // change numbers.
        if (setup) setup(thrower);
        return thrower;
    }
    static Spark& sparkOf(const Ref<SceneObject>& o) { return *o->getComponent<Spark>(); }
};

TEST_F(SparkThrowerTest, TheDefaultsThrowThirtySixObjectsOverTwelveAndAHalfSeconds) {
    auto& thrower = make();
    // 3 sets of 4 suits, each symbol with 2 sparks, make 3 * 4 * 3 = 36 objects.
    EXPECT_NEAR(thrower.throwInterval(), 10.5f / 36.0f, 1e-7f);
    t.step(119);
    EXPECT_TRUE(thrower.sparks.empty());
    t.step();  // 2 s
    EXPECT_EQ(thrower.sparks.size(), 1u);
    // 12.21 s is 732.5 frames, so the last throw is still missing after frame 732 and comes on
    // frame 733.
    t.step(612);  // 732: the last throw is due at 2 + 35 x 0.2917 = 12.21 s
    EXPECT_EQ(thrower.sparks.size(), 35u);
    t.step();
    ASSERT_EQ(thrower.sparks.size(), 36u);

    int suits = 0;
    for (size_t k = 0; k < thrower.sparks.size(); ++k) {
        SceneObject& o = *thrower.sparks[k];
        const bool suit = k % 3 == 0;  // each suit symbol is followed by two sparks
        // Object 3 is suit1 and object 12 starts the second set with suit0 again: (12 / 3) % 4 =
        // 0.
        const std::string sprite = suit ? "suit" + std::to_string((k / 3) % 4) : "spark";
        EXPECT_EQ(o.getComponent<Image>()->sprite().texture, sprite) << k;
        EXPECT_EQ(o.rectTransform()->sizeDelta(), suit ? Vec2(128, 128) : Vec2(64, 64)) << k;
        EXPECT_EQ(o.parent(), fountain) << k;
        const float scale = suit ? thrower.SuitLifetimeScale : thrower.SparkLifetimeScale;
        // A lifetime is the scale times 1 + u with u from 0 up to but not including 1, so it may
        // equal the scale but stays below twice that.
        EXPECT_GE(sparkOf(thrower.sparks[k]).Lifetime, scale) << k;
        EXPECT_LT(sparkOf(thrower.sparks[k]).Lifetime, 2 * scale) << k;
        suits += suit;
    }
    EXPECT_EQ(suits, 12);
}

TEST_F(SparkThrowerTest, AfterTheThrowsNothingIsMadeOrDestroyed) {
    make();
    // The last throw comes on frame 733, so the list is complete here.
    t.step(760);
    EXPECT_EQ(copiesMade, 36);
    const size_t objects = t.scene().objectCount();
    // 25 s is longer than the longest suit lifetime of just under 16 s, so symbols are spent and
    // thrown again in this span.
    t.step(1500);
    EXPECT_EQ(copiesMade, 36);
    EXPECT_EQ(t.scene().objectCount(), objects);
}

TEST_F(SparkThrowerTest, ALaunchDrawsOffsetSpeedAndTurnFromTheSharedGenerator) {
    Random::seedShared(1234);
    auto& thrower = make();
    Random expected(1234);
    // The order of the draws matters: lifetime, offset x and y, speed x and y, then turn. One more
    // or one fewer draw in a launch would shift the values after it.
    const float u0 = expected.value(), u1 = expected.value(), u2 = expected.value(), u3 = expected.value(),
                u4 = expected.value(), u5 = expected.value();
    t.step(120);
    ASSERT_EQ(thrower.sparks.size(), 1u);
    Spark& spark = sparkOf(thrower.sparks[0]);
    EXPECT_FLOAT_EQ(spark.Lifetime, 8.0f * (1.0f + u0));
    // The offset lies within 100 to each side and 50 up or down. With u1 = u2 = 0.75 it is {50,
    // 25, 0}.
    EXPECT_TRUE(near(spark.transform().localPosition(), {200 * u1 - 100, (200 * u2 - 100) * 0.5f, 0}));
    EXPECT_TRUE(near(spark.Move, {500 * u3 - 250, (500 * u4 - 250) * 0.6f, 0}));
    EXPECT_FLOAT_EQ(spark.RotateRate, 200 * u5 - 100);
    EXPECT_TRUE(spark.Alive);
    EXPECT_FLOAT_EQ(spark.VerticalRate, 55.0f);
    EXPECT_FLOAT_EQ(spark.HorizontalDamp, 0.995f);
    // A full scale and an undamped speed show that a new spark does not fly yet on the frame it is
    // thrown.
    EXPECT_EQ(spark.transform().localScale(), Vec3::one());
}

TEST_F(SparkThrowerTest, ASpentSparkIsThrownAgainTheNextFrameWithItsOwnLifetime) {
    auto& thrower = make([](SparkThrower& s) {
        s.InitialDelay = 0.0f;
        s.SparkSets = 1;
        s.SparksPerSuit = 0;
        // Lifetimes become 0.1 to 0.2 s, at most about 12 frames, so the spark is spent well
        // within the 100 steps allowed.
        s.SuitLifetimeScale = 0.1f;
    });
    t.step();
    ASSERT_FALSE(thrower.sparks.empty());
    Spark& spark = sparkOf(thrower.sparks[0]);
    const float lifetime = spark.Lifetime;
    tweentest::stepUntil(
        t, [&] { return !spark.Alive; }, 100);
    ASSERT_FALSE(spark.Alive);
    // Moved far away so that a position near the thrower can only come from a new launch.
    spark.transform().setLocalPosition({5000, 5000, 0});
    t.step();
    EXPECT_TRUE(spark.Alive);
    // The lifetime drawn at the first throw is kept and not drawn again.
    EXPECT_FLOAT_EQ(spark.Lifetime, lifetime);
    EXPECT_TRUE(spark.getComponent<Image>()->enabled());
    // Unlike a first throw, this one already includes a frame of flight, so the scale has shrunk
    // by one step.
    EXPECT_NEAR(spark.transform().localScale().x, 1.0f - t.engine.clock().deltaTime() / lifetime, 1e-5f);
    // Near the thrower again: within the offset box plus one frame of flight.
    const Vec3 p = spark.transform().localPosition();
    EXPECT_LE(std::fabs(p.x), 100.0f + 250.0f / 60.0f);
    EXPECT_LE(std::fabs(p.y), 50.0f + 150.0f / 60.0f);
}

TEST_F(SparkThrowerTest, ThrowIntervalSpreadsThreeQuartersOfTheLifetimes) {
    struct Case {
        int sets, perSuit;
        float interval;
    };
    // The divisor is sets * 4 * (1 + perSuit): 1 * 4 * 1 = 4 in the second row, and 0 in the last
    // two, where the interval has to be 0.
    const Case cases[] = {
        {3, 2, 10.5f / 36.0f},
        {1, 0, 10.5f / 4.0f},
        {0, 2, 0.0f},   // nothing to throw
        {3, -1, 0.0f},  // would divide by zero
    };
    auto& thrower = make();
    for (const auto& c : cases) {
        // The interval is worked out from the fields at each call, so one thrower serves all cases
        // without a step.
        thrower.SparkSets = c.sets;
        thrower.SparksPerSuit = c.perSuit;
        EXPECT_NEAR(thrower.throwInterval(), c.interval, 1e-6f) << c.sets << " x " << c.perSuit;
    }
}

TEST_F(SparkThrowerTest, WithoutATemplateNothingIsThrownAndTheSceneIsTold) {
    // Created before the thrower so that a warning given during its setup is caught too.
    LogCapture log;
    auto& thrower = make([](SparkThrower& s) { s.SparkPrefab = Prefab(); });
    // 200 frames go well past the 2 s delay, so a throw would have been due.
    t.step(200);
    EXPECT_TRUE(thrower.sparks.empty());
    EXPECT_TRUE(log.contains(LogLevel::Warning, "no spark template"));
}

TEST_F(SparkThrowerTest, ATemplateWithoutSparkOrSpritesStillFlies) {
    auto& thrower = make([](SparkThrower& s) {
        s.SparkPrefab = Prefab([](Scene& scene) -> SceneObject& {
            SceneObject& o = scene.createRect("bare");
            o.addComponent<Image>().setSprite(named("bare"));
            return o;
        });
        s.SparkSprites.clear();
        s.InitialDelay = 0.0f;
    });
    t.step(2);
    ASSERT_FALSE(thrower.sparks.empty());
    // The thrower adds the Spark that the template lacks, since the launch needs one.
    EXPECT_NE(thrower.sparks[0]->getComponent<Spark>(), nullptr);
    // With no sprites to choose from, the copy keeps the one its template set.
    EXPECT_EQ(thrower.sparks[0]->getComponent<Image>()->sprite().texture, "bare");
}

}  // namespace
