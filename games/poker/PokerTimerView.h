#pragma once

#include <vector>

#include "cards/game/BonusBubbleFlight.h"
#include "cards/game/BonusBubbleQueue.h"
#include "cards/game/GameTimerView.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "engine/routine/Sequence.h"
#include "foundation/tween/Anims.h"
#include "foundation/util/Prefab.h"

namespace engine {
class SceneObject;
class TextLabel;
}  // namespace engine

namespace poker {

// The poker game's clock and score: besides the shared display, a pip per stage, a banner at
// each stage start, and each scored table stack's points as a bubble that drifts down from the
// stack and only then counts into the score; a kicker's points rise from the kicker card on
// their own. Bubbles start at least minBonusTime apart, in the order the stacks were scored;
// the kicker's effect is not spaced.
class PokerTimerView : public cards::GameTimerView {
public:
    float bonusScaleTime = 0.9f;
    foundation::Anims::Modes bonusScaleMode = foundation::Anims::Modes::Spring;
    float bonusMoveTime = 0.9f;
    foundation::Anims::Modes bonusMoveMode = foundation::Anims::Modes::EaseOut;
    // Set by the scene: the bubble carries a PokerStreakBonusView.
    foundation::Prefab bonusPrefab;
    foundation::Prefab kickerPrefab;
    float kickerScoreFloat = 100.0f;
    // x: a bubble's start along the up axis from the stack; y: its end; z: how far the end of an
    // outer stack's bubble moves in towards the middle.
    engine::Vec3 bonusMove{-175.0f, -225.0f, 100.0f};
    // nextBonusTime and minBonusTime: the spacing of the bubbles.
    cards::BonusBubbleQueue bonusQueue;
    // Set by the scene: the banner carries a PokerStageView.
    foundation::Prefab stagePrefab;
    float stageTime = 1.0f;
    foundation::Anims::Modes stageMode = foundation::Anims::Modes::Spring;
    // Set by the scene: a slot per possible stage and the pip inside each, in the same order.
    std::vector<engine::Ref<engine::SceneObject>> stageParents;
    std::vector<engine::Ref<engine::SceneObject>> stageChildren;
    engine::Ref<engine::SceneObject> stagePanel;
    engine::Vec3 kickOffset{0.0f, 30.0f, 0.0f};

    void warmup() override;

    // The slots of the game's stages shown, the others hidden.
    void setMaxStages(int maxStages);
    // The first `stage` pips shown (a pip appearing pops in); animated, the stage's banner too.
    void setStage(int stage, float bonus, bool animated);
    // The gain up to newScore as a bubble below the scored stack; returns its wait, 0 when
    // there is no gain.
    float setScoreWithStackBonus(float newScore, engine::Vec3 startPos, int bonusIndex, int whichStack);
    void spawnStackBonusEffect(float delay, float delta, engine::Vec3 startPos, int bonusIndex,
                               int whichStack, cards::BonusPayOut onDone);
    // The wait of a bubble starting now, its place booked.
    float getBonusDelayTime();
    // The gain up to newScore rising from the kicker card, at once.
    void setScoreForKicker(float newScore, engine::Vec3 startPos);

private:
    cards::BonusBubbleFlight flight() const;
    float now() const;
    engine::Sequence kickerScore(engine::Ref<engine::SceneObject> label, engine::Ref<engine::TextLabel> text,
                                 engine::Vec3 from, float delta);
};

}  // namespace poker
