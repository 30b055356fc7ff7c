#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Sequence.h"
#include "foundation/util/Prefab.h"

namespace engine {
class SceneObject;
}

namespace foundation {

class Spark;

// A fountain of card-suit symbols and small sparks around its object. After InitialDelay it
// throws SparkSets sets of the four suits, each suit followed by SparksPerSuit sparks, spread
// over three quarters of the two lifetimes together; from then on it only launches again the
// objects that have died, so nothing is made or destroyed however long it runs.
class SparkThrower : public engine::Component {
public:
    // Carries an image, a rectangle placement and a Spark.
    Prefab SparkPrefab;
    // 0 to 3: the four suit symbols; 4: the spark.
    std::vector<engine::Sprite> SparkSprites;
    float SpeedVariance = 500.0f;
    float PositionVariance = 200.0f;
    float SparkLifetimeScale = 6.0f;
    float SuitLifetimeScale = 8.0f;
    float VerticalRate = 55.0f;
    float HorizontalDamp = 0.995f;
    std::vector<engine::Ref<engine::SceneObject>> sparks;
    float InitialDelay = 2.0f;
    int SparksPerSuit = 2;
    int SparkSets = 3;

    static constexpr int sparkSprite = 4;
    static constexpr float sparkSize = 64.0f;
    static constexpr float suitSize = 128.0f;

    // The wait between two throws.
    float throwInterval() const;
    // Puts a thrown object back near the thrower with a fresh speed, offset and turn rate; its
    // lifetime stays.
    void launch(Spark& spark);

protected:
    void onCreate() override;
    void onFrame() override;

private:
    engine::Sequence throwAll();
    // spriteIndex 0 to 3 throws that suit symbol, sparkSprite a spark.
    void throwOne(int spriteIndex);
};

}  // namespace foundation
