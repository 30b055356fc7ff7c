/*
 * Opens and closes a dialog whose object stays active, so its canvas group has to gate input as
 * well as alpha. Show and Hide switch input and the flag at once and leave the look to the motion.
 * Neither tests the flag first, so a repeated Show plays its motion again.
 */
#include "app/screens/CommonDialog.h"

#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/signals/GlobalContext.h"
#include "foundation/tween/Anims.h"

namespace app {

using engine::Vec3;
using foundation::Anims;

void CommonDialog::Show(bool animated) {
    setTouchable(true);
    isVisible = true;
    if (animated) {
        startSequence(Anims::interp(animSpeed, 0.0f, Anims::Modes::EaseOut, [this](float p) { pose(p, p); }));
        return;
    }
    // Ends a fade-out still under way, which would otherwise go on lowering the alpha set here.
    stopAllSequences();
    if (auto* group = CanvasGroup.get()) group->setAlpha(1.0f);
}

void CommonDialog::Hide(bool animated) {
    setTouchable(false);
    isVisible = false;
    if (animated) {
        startSequence(Anims::interp(
            animSpeed, 0.0f, Anims::Modes::EaseIn, [this](float p) { pose(1.0f - p, 1.0f - p); }, {},
            [this] {
                if (auto* panel = DialogTransform.get()) panel->transform().setLocalScale(Vec3::one());
            }));
        return;
    }
    stopAllSequences();
    if (auto* group = CanvasGroup.get()) group->setAlpha(0.0f);
}

void CommonDialog::onFirstFrame() {
    foundation::GlobalContext::BindSignals(*this);
    // Also undoes a Show made before the first frame.
    Hide(false);
}

void CommonDialog::setTouchable(bool touchable) {
    if (auto* group = CanvasGroup.get()) {
        group->setBlocksRaycasts(touchable);
        group->setInteractable(touchable);
    }
}

void CommonDialog::pose(float alpha, float fraction) {
    if (auto* group = CanvasGroup.get()) group->setAlpha(alpha);
    // With scale at 0.9, a fraction of 0.25 gives 0.925.
    if (auto* panel = DialogTransform.get())
        panel->transform().setLocalScale(Vec3::lerp(Vec3::one() * scale, Vec3::one(), fraction));
}

}  // namespace app
