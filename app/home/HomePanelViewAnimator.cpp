/*
 * Slides a front panel aside, shrinking it, to uncover a back panel, and brings it back.
 * togglePanel starts animatePanel towards the state opposite to panelIsFront; allowInput blocks
 * further toggles until that sequence has finished and flipped the flag.
 */
#include "app/home/HomePanelViewAnimator.h"

#include <algorithm>

#include "engine/base/Clock.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"

namespace app {

using foundation::Anims;

namespace {

void showIf(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (auto* o = object.get()) o->setActive(shown);
}

void showIf(const engine::Ref<engine::Image>& image, bool shown) {
    if (auto* i = image.get()) i->sceneObject().setActive(shown);
}

}  // namespace

void HomePanelViewAnimator::onCreate() {
    // The front transform has to be found first, as the parent is looked up through it. A parent
    // that is no RectTransform leaves parentTF null, and its width then counts as 0.
    if (!frontTF && frontPanel) frontTF = frontPanel->rectTransform();
    if (!parentTF && frontTF) parentTF = dynamic_cast<engine::RectTransform*>(frontTF->parent());
    showIf(backPanel, false);
    showIf(frontReturnButton, false);
    showIf(hamburgerIcon, true);
    showIf(backIcon, false);
}

void HomePanelViewAnimator::togglePanel() {
    if (allowInput) startSequence(animatePanel(!panelIsFront));
}

engine::Sequence HomePanelViewAnimator::animatePanel(bool toFront) {
    allowInput = false;
    showIf(hamburgerIcon, toFront);
    showIf(backIcon, !toFront);

    float startScale = 1.0f;
    float endScale = scaleMin;
    engine::Vec3 startPos = engine::Vec3::zero();
    engine::Vec3 endPos = engine::Vec3::zero();
    float duration = animTimeToBack;
    Anims::Modes mode = scaleModeToBack;
    const engine::AnimationCurve* curve = scaleCurvetoBack ? &*scaleCurvetoBack : nullptr;
    if (toFront) {
        startScale = scaleMin;
        endScale = 1.0f;
        // The way back starts from the panel's present position, so it does not jump if the widths
        // have changed since it moved aside.
        if (frontTF) startPos = frontTF->localPosition();
        duration = animTimeToFront;
        mode = scaleModeToFront;
        curve = scaleCurvetoFront ? &*scaleCurvetoFront : nullptr;
    } else {
        // The back panel is shown before the front one moves and hidden only after it has
        // returned, so it is there throughout the slide.
        showIf(backPanel, true);
        showIf(frontReturnButton, true);
        const float frontWidth = frontTF ? frontTF->rect().width : 0.0f;
        const float parentWidth = parentTF ? parentTF->rect().width : 0.0f;
        // Leaves screenRemain of the panel inside the parent's right edge, given centered pivots.
        // With both widths 1000, scaleMin 0.8 and screenRemain 100, x is 400 + 500 - 100 = 800,
        // and the panel's left edge lies at 400, 100 short of the edge at 500.
        endPos.x = frontWidth * scaleMin * 0.5f + parentWidth * 0.5f - screenRemain;
    }

    auto pose = [this](float scale, engine::Vec3 position) {
        if (!frontTF) return;
        frontTF->setLocalScale(engine::Vec3::one() * scale);
        frontTF->setLocalPosition(position);
    };
    float time = 0.0f;
    while (time < duration) {
        time = std::min(time + scene().clock().deltaTime(), duration);
        const float p = Anims::getPct(time, duration, mode, curve);
        pose(startScale + (endScale - startScale) * p, startPos + (endPos - startPos) * p);
        co_await engine::nextFrame();
    }
    // Sets the exact end pose, also when the duration is 0 and the loop never runs.
    pose(endScale, endPos);
    if (toFront) {
        showIf(backPanel, false);
        showIf(frontReturnButton, false);
    }
    allowInput = true;
    // The flag is inverted, not set from toFront, so toFront must be the opposite of panelIsFront,
    // as togglePanel passes it.
    panelIsFront = !panelIsFront;
}

}  // namespace app
