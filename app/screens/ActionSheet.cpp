/*
 * Moves a panel of choices in and out and passes presses on to a delegate. show and hide flip the
 * shown flag before any motion starts, so the flag tells what was last asked for, not where the
 * panel is. Both motions go through pose, which sets fade and height together. A choice or a
 * cancel does not hide the sheet by itself.
 */
#include "app/screens/ActionSheet.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "foundation/tween/Anims.h"

namespace app {

using engine::Vec3;
using foundation::Anims;

namespace {

// How far below its resting place the panel starts and ends its motion, in world units.
constexpr float travel = 100.0f;

}  // namespace

void ActionSheet::setup(const std::vector<std::string>& /*options*/) {
    // With no header set, keep is null and all the children go.
    engine::SceneObject* keep = header ? &header->sceneObject() : nullptr;
    for (engine::SceneObject* child : sceneObject().children())
        if (child != keep) scene().destroy(*child);
}

void ActionSheet::show(bool animated, IActionSheetDelegate* delIn) {
    del = delIn;
    sceneObject().setActive(true);
    if (shown) return;
    shown = true;
    if (!animated) return;
    // Read once and captured by value, so each step is measured from the same place; reading the
    // position inside the step would add the drops up.
    const Vec3 rest = dialogTransform ? dialogTransform->transform().position() : Vec3::zero();
    // At v = 0.25 the alpha is 0.25 and the panel is 100 * 0.75 = 75 units below its rest.
    startSequence(Anims::interp(animSpeedIn, 0.0f, Anims::Modes::EaseOut,
                                [this, rest](float v) { pose(v, rest, travel * (1.0f - v)); }));
}

void ActionSheet::hide(bool animated) {
    if (!shown) return;
    shown = false;
    if (!animated) {
        sceneObject().setActive(false);
        return;
    }
    const Vec3 rest = dialogTransform ? dialogTransform->transform().position() : Vec3::zero();
    startSequence(Anims::interp(
        animSpeedOut, 0.0f, Anims::Modes::EaseIn, [this, rest](float v) { pose(1.0f - v, rest, travel * v); },
        {},
        [this, rest] {
            // The motion leaves the panel 100 units down. It is put back because the next animated
            // show takes the current position as its resting place.
            if (auto* panel = dialogTransform.get()) panel->transform().setPosition(rest);
            sceneObject().setActive(false);
        }));
}

void ActionSheet::optionSelected(int index) {
    if (auto* d = del.get()) d->actionSheetSelected(index);
}

void ActionSheet::cancel() {
    if (auto* d = del.get()) d->actionSheetCanceled();
}

void ActionSheet::onCreate() { canvasGroup = getComponent<engine::CanvasGroup>(); }

void ActionSheet::pose(float alpha, Vec3 rest, float drop) {
    if (auto* group = canvasGroup.get()) group->setAlpha(alpha);
    if (auto* panel = dialogTransform.get())
        panel->transform().setPosition(rest - Vec3{0.0f, engine::Mathf::clamp(drop, 0.0f, travel), 0.0f});
}

}  // namespace app
