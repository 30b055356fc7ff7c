/*
 * Pops a bonus mark in and out by scaling it; without a bonusImg both calls do nothing.
 */
#include "games/golf/GolfStreakNode.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "foundation/util/Extensions.h"

namespace golf {

void GolfStreakNode::showBonus(bool animated) {
    if (!bonusImg) return;
    engine::SceneObject& mark = bonusImg->sceneObject();
    // The mark is switched on before it grows from zero, so it is active while the tween runs.
    mark.setActive(true);
    if (animated)
        startSequence(foundation::Anims::scale(&mark.transform(), 0.0f, 1.0f, scaleTime, 0.0f, scaleMode));
}

void GolfStreakNode::hideBonus(bool animated) {
    if (!bonusImg) return;
    engine::SceneObject& mark = bonusImg->sceneObject();
    if (!animated) {
        mark.setActive(false);
        return;
    }
    // It stays active while it shrinks and is switched off by the tween's end callback.
    mark.setActive(true);
    engine::Ref<engine::SceneObject> held(&mark);
    startSequence(foundation::Anims::scale(&mark.transform(), 1.0f, 0.0f, scaleOutTime, 0.0f, scaleOutMode,
                                           [held] { foundation::Extensions::Deactivate(held.get()); }));
}

}  // namespace golf
