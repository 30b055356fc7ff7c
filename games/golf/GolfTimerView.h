#pragma once

#include <functional>
#include <string>
#include <vector>

#include "cards/game/GameTimerView.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/routine/Sequence.h"
#include "foundation/tween/Anims.h"
#include "foundation/util/Prefab.h"

namespace engine {
class SceneObject;
class TextLabel;
}  // namespace engine

namespace golf {

// The clock and score of Golf and TriPeaks, with two pooled bonus badges: a column (or peak)
// clear and a streak level. A badge flies first and only its landing counts the points into the
// shown score, so the counter never runs ahead of what the player has seen arrive.
class GolfTimerView : public cards::GameTimerView {
public:
    using Landed = std::function<void(engine::Vec3)>;

    float bonusDelayMin = 0.0f;
    float bonusScaleTime = 1.0f;
    foundation::Anims::Modes bonusScaleMode = foundation::Anims::Modes::Spring;
    float bonusMoveTime = 1.0f;
    foundation::Anims::Modes bonusMoveMode = foundation::Anims::Modes::EaseOut;
    // Set by the scene: the streak badge carries a GolfStreakBonusView; the captions run
    // parallel to streakSprites.
    foundation::Prefab streakPrefab;
    std::vector<std::string> streakSpriteSubtext;
    // x: sideways travel of a clear badge from an edge column; y: how far it drops.
    engine::Vec2 bonusMove{0.0f, 100.0f};
    // x: how far above the given point a streak badge starts; y: how far it then rises.
    engine::Vec2 streakMove{0.0f, -200.0f};

    void warmup() override;

    // The score heads for newScore at once; the difference is counted in when the badge lands.
    void setScoreWithStackBonus(float newScore, engine::Vec3 startPos, int bonusIndex, bool sideMove);
    void setScoreWithStreakBonus(float newScore, engine::Vec3 startPos, int bonusIndex, float extraScale);

    void spawnStackBonusEffect(float delta, engine::Vec3 startPos, int bonusIndex, bool sideMove,
                               Landed onDone);
    void spawnStreakBonusEffect(float delta, engine::Vec3 startPos, int bonusIndex, float extraScale,
                                Landed onDone);

private:
    // A delta for the badge, or none when the score is already there.
    bool takeDelta(float newScore, float& delta);
    Landed countIn(float delta);
    // A pooled badge under the parent of this view's parent, at its local origin.
    engine::SceneObject* spawnBadge(const foundation::Prefab& prefab);
    float startBadge();
    engine::Sequence flyBadge(engine::Ref<engine::SceneObject> badge, engine::Ref<engine::TextLabel> text,
                              engine::Vec3 from, engine::Vec3 to, float delay, float scale, Landed onDone);
};

}  // namespace golf
