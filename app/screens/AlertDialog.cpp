/*
 * Fades and scales a dialog in and out and runs the fuses that press its buttons by themselves.
 * The shown flag guards both directions, so a repeated show does not restart the fuses and a
 * repeated hide does nothing. Fuses start with the show motion, not after it, and stop as soon as
 * a hide begins.
 */
#include "app/screens/AlertDialog.h"

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/tween/Anims.h"
#include "foundation/tween/ButtonFuse.h"

namespace app {

using engine::Vec3;
using foundation::Anims;
using foundation::ButtonFuse;

void AlertDialog::show(bool animated) {
    sceneObject().setActive(true);
    if (shown) return;
    shown = true;
    if (animated) {
        startSequence(Anims::interp(animSpeed, 0.0f, Anims::Modes::EaseOut, [this](float v) { pose(v, v); }));
    } else {
        // A hide motion still running would otherwise deactivate the dialog when it ends.
        stopAllSequences();
        if (auto* group = canvasGroup.get()) group->setAlpha(1.0f);
    }
    startFuses(0.0f);
}

void AlertDialog::hide(bool animated) {
    if (!shown) return;
    shown = false;
    // Stopped before the fade, so that no button presses itself while the dialog is closing.
    stopFuses();
    if (!animated) {
        sceneObject().setActive(false);
        return;
    }
    startSequence(Anims::interp(
        animSpeed, 0.0f, Anims::Modes::EaseIn, [this](float v) { pose(1.0f - v, 1.0f - v); }, {},
        [this] {
            // The motion ends at the reduced scale. It is reset because a show without animation
            // sets only the alpha.
            if (auto* window = dialogTransform.get()) window->transform().setLocalScale(Vec3::one());
            sceneObject().setActive(false);
        }));
}

void AlertDialog::startFuses(float delay) {
    for (auto* fuse : sceneObject().getComponentsInChildren<ButtonFuse>()) {
        auto* button = fuse->getComponent<engine::Button>();
        if (!button) continue;
        // The button is looked up again when the fuse runs out, since it may be gone by then.
        fuse->startFuse(delay, [pressed = engine::Ref<engine::Button>(button)] {
            if (auto* b = pressed.get()) b->click();
        });
    }
}

void AlertDialog::stopFuses() {
    for (auto* fuse : sceneObject().getComponentsInChildren<ButtonFuse>()) fuse->stopFuse();
}

void AlertDialog::onCreate() { canvasGroup = getComponent<engine::CanvasGroup>(); }

void AlertDialog::pose(float alpha, float fraction) {
    if (auto* group = canvasGroup.get()) group->setAlpha(alpha);
    // With scale at 0.9, a fraction of 0.5 gives a window scale of 0.95.
    if (auto* window = dialogTransform.get())
        window->transform().setLocalScale(Vec3::lerp(Vec3::one() * scale, Vec3::one(), fraction));
}

}  // namespace app
