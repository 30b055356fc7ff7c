/*
 * Shows and hides the loading overlay through the current instance, with activated as the gate: a
 * show passes only while it is false, a hide only while it is true. A show stamps the scene time,
 * and an animated hide uses that stamp to delay its exit until the minimum time is over. The icon
 * turns each frame for as long as the group's alpha is above 0.
 */
#include "app/screens/LoadingScreenView.h"

#include <algorithm>

#include "engine/base/Clock.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/tween/Anims.h"
#include "foundation/util/Extensions.h"

namespace app {

using engine::Vec3;
using foundation::Anims;

void LoadingScreenView::Show(const std::string& text, bool animated) {
    if (auto* view = Instance.get()) view->showInstance(text, animated);
}

float LoadingScreenView::Hide(bool animated) {
    auto* view = Instance.get();
    return view ? view->hideInstance(animated) : 0.0f;
}

void LoadingScreenView::showInstance(const std::string& text, bool animated) {
    if (activated) return;
    sceneObject().setActive(true);
    if (auto* l = label.get()) l->setText(text);
    // While up, the overlay catches the touches meant for what lies under it; hideInstance lets
    // them through again as soon as it is called, before the exit has played.
    if (auto* group = canvasGroup.get()) group->setBlocksRaycasts(true);
    activated = true;
    timeActivated = sceneTime();
    if (!animated) {
        setAlpha(1.0f);
        return;
    }
    // The message slides in whatever the entry style, so with None the overlay is there at once
    // and only the text moves.
    if (auto* l = label.get())
        startSequence(Anims::slideIn(l, Anims::SlideDir::Left, entrySpeed, 0.0f, Anims::Modes::EaseInOut));
    switch (entryStyle) {
        case EntryStyle::Slide:
            // The slide also fades the overlay's own group in.
            startSequence(Anims::slideIn(&transform(), Anims::SlideDir::Right, entrySpeed, 0.0f,
                                         Anims::Modes::EaseInOut));
            break;
        case EntryStyle::Fade:
            startSequence(Anims::fadeIn(&sceneObject(), entrySpeed, 0.0f, Anims::Modes::EaseInOut));
            break;
        case EntryStyle::None:
            setAlpha(1.0f);
            break;
    }
}

float LoadingScreenView::hideInstance(bool animated) {
    if (!activated) return 0.0f;
    if (auto* group = canvasGroup.get()) group->setBlocksRaycasts(false);
    // Cleared before the exit plays, so a second hide during the wait cannot start a second exit.
    activated = false;
    if (!animated) {
        // Still active, but the spin stops with the alpha at 0.
        setAlpha(0.0f);
        return exitSpeed;
    }
    // Shown 0.2 s ago with a minimum of 0.5 s, the exit waits 0.3 s and the caller gets 0.55 s.
    // After 2 s the difference is negative, the wait becomes 0 and the caller gets 0.25 s.
    const float wait = std::max(0.0f, minShowTime - (sceneTime() - timeActivated));
    switch (exitStyle) {
        case EntryStyle::Slide: {
            // The slide goes right by the overlay's own world width; the resting place is kept to
            // put it back afterwards, or the next show would begin off to the side.
            const Vec3 rest = transform().position();
            const auto* rect = sceneObject().rectTransform();
            const float width = rect ? foundation::Extensions::worldRect(*rect).width
                                     : foundation::Extensions::worldRect(transform()).width;
            startSequence(Anims::move(&transform(), rest, {rest.x + width, rest.y, rest.z}, exitSpeed, wait,
                                      Anims::Modes::EaseIn, [this, rest] {
                                          // The move does not touch the alpha, so it is zeroed
                                          // here; the overlay ends up transparent, in place and
                                          // inactive, as onCreate leaves it.
                                          setAlpha(0.0f);
                                          transform().setPosition(rest);
                                          sceneObject().setActive(false);
                                      }));
            break;
        }
        case EntryStyle::Fade:
            startSequence(Anims::fadeOut(&sceneObject(), exitSpeed, wait, Anims::Modes::Linear,
                                         [this] { sceneObject().setActive(false); }));
            break;
        case EntryStyle::None:
            setAlpha(0.0f);
            sceneObject().setActive(false);
            break;
    }
    return wait + exitSpeed;
}

void LoadingScreenView::updateIcon() {
    auto* i = icon.get();
    if (!i) return;
    Vec3 angles = i->transform().eulerAngles();
    // Scaled by the frame time, so the speed does not depend on the frame rate: 180 degrees per
    // second is 3 degrees in a 60th of a second.
    angles.z += scene().clock().deltaTime() * spinSpeed;
    i->transform().setEulerAngles(angles);
}

void LoadingScreenView::onCreate() {
    // Registered before the object switches itself off, so that Show can still find it and switch
    // it on.
    Instance = this;
    setAlpha(0.0f);
    if (auto* group = canvasGroup.get()) group->setBlocksRaycasts(false);
    sceneObject().setActive(false);
}

void LoadingScreenView::onFrame() {
    if (auto* group = canvasGroup.get(); group && group->alpha() > 0.0f) updateIcon();
}

void LoadingScreenView::setAlpha(float alpha) {
    if (auto* group = canvasGroup.get()) group->setAlpha(alpha);
}

// The stamp and the elapsed time in hideInstance both come from this clock, so they can be
// subtracted.
float LoadingScreenView::sceneTime() const { return scene().clock().timeSinceSceneLoad(); }

}  // namespace app
