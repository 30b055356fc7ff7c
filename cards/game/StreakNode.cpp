/*
 * Shows and hides a node's bonus badge by switching its object on or off, with an optional scale
 * animation. Without a badge both calls do nothing.
 */
#include "cards/game/StreakNode.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "foundation/util/Extensions.h"

namespace cards {

void StreakNode::showBonus(bool animated) {
    if (!bonusImg) return;
    engine::SceneObject& badge = bonusImg->sceneObject();
    badge.setActive(true);
    if (animated)
        startSequence(foundation::Anims::scale(&badge.transform(), 0.0f, 1.0f, scaleTime, 0.0f, scaleMode));
}

void StreakNode::hideBonus(bool animated) {
    if (!bonusImg) return;
    engine::SceneObject& badge = bonusImg->sceneObject();
    if (!animated) {
        badge.setActive(false);
        return;
    }
    // The badge must be active to be seen shrinking; it is switched off only when the scale ends.
    // The reference covers a badge destroyed before then.
    badge.setActive(true);
    engine::Ref<engine::SceneObject> held(&badge);
    startSequence(foundation::Anims::scale(&badge.transform(), 1.0f, 0.0f, scaleOutTime, 0.0f, scaleOutMode,
                                           [held] { foundation::Extensions::Deactivate(held.get()); }));
}

}  // namespace cards
