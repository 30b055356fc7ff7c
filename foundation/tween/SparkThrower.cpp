/*
 * Makes a fixed number of sparks on a timed sequence, then keeps them going by relaunching the
 * dead ones. The sequence creates copies through throwOne and lists them in sparks; onFrame scans
 * that list and passes each spark that is no longer alive to launch. Both paths share launch, so
 * first and later throws start alike.
 */
#include "foundation/tween/SparkThrower.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "foundation/tween/Spark.h"

namespace foundation {

using engine::Sequence;
using engine::Vec3;

void SparkThrower::onCreate() {
    sparks.clear();
    startSequence(throwAll());
}

void SparkThrower::onFrame() {
    for (const auto& object : sparks) {
        if (!object) continue;
        if (auto* spark = object->getComponent<Spark>(); spark && !spark->Alive) launch(*spark);
    }
}

float SparkThrower::throwInterval() const {
    // Each set throws four suits, each with its sparks: 3 sets with 2 sparks make 36 throws.
    // Lifetime scales of 6 and 8 then give 14 * 0.75 / 36, about 0.29 seconds between throws.
    const int throws = SparkSets * (SparksPerSuit + 1) * 4;
    // Nothing is thrown between sets when a set throws nothing; no interval to divide out.
    if (throws == 0) return 0.0f;
    return (SparkLifetimeScale + SuitLifetimeScale) * 0.75f / static_cast<float>(throws);
}

Sequence SparkThrower::throwAll() {
    const float interval = throwInterval();
    // Each wait is shortened by the previous one's overshoot, so the throws keep their spacing
    // on the clock rather than drifting by part of a frame each.
    float lag = co_await engine::waitSeconds(InitialDelay);
    if (!SparkPrefab) {
        if (SparkSets > 0)
            engine::Log::warning("SparkThrower '" + name() + "' has no spark template; it throws nothing");
        co_return;
    }
    for (int set = 0; set < SparkSets; ++set) {
        for (int suit = 0; suit < 4; ++suit) {
            throwOne(suit);
            lag = co_await engine::waitSeconds(interval - lag);
            for (int k = 0; k < SparksPerSuit; ++k) {
                throwOne(sparkSprite);
                lag = co_await engine::waitSeconds(interval - lag);
            }
        }
    }
}

void SparkThrower::throwOne(int spriteIndex) {
    engine::SceneObject& copy = SparkPrefab.instantiate(scene());
    // With too short a sprite list the copy keeps the template's own sprite.
    if (auto* image = copy.getComponent<engine::Image>();
        image && static_cast<size_t>(spriteIndex) < SparkSprites.size())
        image->setSprite(SparkSprites[spriteIndex]);
    const bool isSpark = spriteIndex == sparkSprite;
    const float size = isSpark ? sparkSize : suitSize;
    if (auto* rect = copy.rectTransform()) rect->setSizeDelta({size, size});
    // Comes before launch, which sets a position local to this parent.
    copy.setParent(&sceneObject(), false);

    auto* spark = copy.getComponent<Spark>();
    if (!spark) spark = &copy.addComponent<Spark>();
    const float scale = isSpark ? SparkLifetimeScale : SuitLifetimeScale;
    // A draw of 0.5 with a scale of 6 gives 9 seconds. It is drawn once per object, as relaunching
    // does not touch it.
    spark->Lifetime = scale * (1.0f + engine::Random::shared().value());
    launch(*spark);
    sparks.emplace_back(&copy);
}

void SparkThrower::launch(Spark& spark) {
    // Copied at each launch, so a changed rate reaches a spark the next time it is thrown.
    spark.VerticalRate = VerticalRate;
    spark.HorizontalDamp = HorizontalDamp;
    engine::Transform& t = spark.transform();
    t.setLocalScale(Vec3::one());
    auto& random = engine::Random::shared();
    const float u1 = random.value();
    const float u2 = random.value();
    const float u3 = random.value();
    const float u4 = random.value();
    const float u5 = random.value();
    // Subtracting half the variance centres the offset on zero: with 200, draws of 0.75 give 50
    // sideways and 25 upwards.
    t.setLocalPosition({PositionVariance * u1 - PositionVariance / 2.0f,
                        (PositionVariance * u2 - PositionVariance / 2.0f) * 0.5f, 0.0f});
    spark.Move = {SpeedVariance * u3 - SpeedVariance / 2.0f,
                  (SpeedVariance * u4 - SpeedVariance / 2.0f) * 0.6f, 0.0f};
    spark.Alive = true;
    spark.RotateRate = 200.0f * u5 - 100.0f;
}

}  // namespace foundation
