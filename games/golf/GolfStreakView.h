#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cards/game/StreakView.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/routine/Sequence.h"
#include "foundation/util/Prefab.h"
#include "foundation/util/PrefabPool.h"

namespace engine {
class Image;
class SceneObject;
class TextLabel;
}  // namespace engine

namespace golf {

// The running streak beside the score: the number of cards played in a row, "-" without one.
// Its own score badge is there for a scene that wants it; the games leave it unused.
class GolfStreakView : public cards::StreakView {
public:
    // Set by the scene.
    engine::Ref<engine::Image> streakBG;
    std::vector<std::string> bonusSprites;
    foundation::Prefab bonusPrefab;
    engine::Ref<engine::SceneObject> fxParent;
    float bonusAnimDelay = 0.5f;
    float bonusAnimTime = 0.6f;
    // x: start scale, y: end scale.
    engine::Vec2 bonusScale{1.0f, 1.0f};
    // x: start offset, y: travel, along the vertical or the horizontal.
    engine::Vec2 bonusMove{0.0f, 0.0f};
    bool bonusMoveVertical = true;
    // Made by warmup.
    std::unique_ptr<foundation::PrefabPool> prefabPool;

    void warmup();
    void spawnStreakScore(int bonusIndex, int score, std::function<void(engine::Vec3)> onDone);

private:
    engine::Sequence streakScore(engine::Ref<engine::SceneObject> badge, engine::Ref<engine::TextLabel> text,
                                 engine::Ref<engine::Image> picture, engine::Vec3 start, engine::Vec3 end,
                                 std::function<void(engine::Vec3)> onDone);
};

}  // namespace golf
