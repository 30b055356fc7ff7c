#pragma once

#include "cards/game/BonusBubbleQueue.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "engine/routine/Sequence.h"
#include "foundation/tween/Anims.h"
#include "foundation/util/Prefab.h"

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace foundation {
class PrefabPool;
}

namespace cards {

class StreakBonusView;

// How a bonus bubble flies: it pops in while it drifts from its start to its end, holds, pays
// out and shrinks away. The poker and Flenz21 bubbles grow to full size, Cribbage's to 0.75;
// Flenz21 shortens the label's fades, the hold and the shrink by its time scale when one clear
// earns several bonuses.
struct BonusBubbleFlight {
    float bonusScaleTime = 0.9f;
    foundation::Anims::Modes bonusScaleMode = foundation::Anims::Modes::Spring;
    float bonusMoveTime = 0.9f;
    foundation::Anims::Modes bonusMoveMode = foundation::Anims::Modes::EaseOut;
    float scaleMax = 1.0f;
    float timeScale = 1.0f;
};

// A bubble from the pool under the effect layer (its local placement kept) at local scale 1;
// null without a template, a layer, or a face on the bubble.
StreakBonusView* takeBonusBubble(foundation::PrefabPool& pool, const foundation::Prefab& bubbleTemplate,
                                 engine::SceneObject* fxParent);

// The bubble's path, with its side tweens started on `host`. After `delay` the label fades in
// over 0.25 s, the bubble scales from 0 to scaleMax and moves from `start` to `end` (world
// positions); each tween takes its start value at once, so the bubble stays unseen while it
// waits. When the move ends: the frame rate is raised, the label fades out over 0.15 s after
// 0.5 s, the pay-out receives the label's position 0.5 s after the move, and the bubble shrinks
// to 0 over 0.4 s after 0.5 s (ease-in) and is hidden, which hands it back to the pool. The
// three after-move times are multiplied by the time scale, the fade-in's too; the pop-in and
// the move are not.
engine::Sequence flyBonusBubble(engine::Component& host, engine::Ref<StreakBonusView> bubble,
                                engine::Vec3 start, engine::Vec3 end, float delay, BonusBubbleFlight how,
                                BonusPayOut payOut);

}  // namespace cards
