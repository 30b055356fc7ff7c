/*
 * Counts down from timeToLive, refilled on each enabling, and acts in the first frame that takes
 * the remainder below zero; exactly zero waits another frame.
 */
#include "foundation/tween/DestroyFuse.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Time.h"

namespace foundation {

void DestroyFuse::onEnable() { timeRemain = timeToLive; }

void DestroyFuse::onFrame() {
    timeRemain -= engine::Time::deltaTime();
    if (timeRemain >= 0.0f) return;
    if (deactivateInsteadOfDestroy)
        sceneObject().setActive(false);
    else if (!sceneObject().destroyPending())
        scene().destroy(sceneObject());
}

}  // namespace foundation
