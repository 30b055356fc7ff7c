/*
 * Gives a page's texts, rule and button one common opacity, and switches the scene objects that
 * belong with the page on or off. setupPage is the full-opacity case of preparePage; showPage
 * leaves the page's own elements alone and works on the CanvasGroups of hideObjs and showObjs.
 */
#include "app/screens/InstructionPage.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/tween/Anims.h"
#include "foundation/util/Colors.h"

namespace app {

using foundation::Anims;
using foundation::Colors;

namespace {

constexpr float pageFadeTime = 0.1f;  // seconds

// Null for an empty reference as well as for an object without a group; showPage skips both.
engine::CanvasGroup* groupOf(const engine::Ref<engine::SceneObject>& object) {
    return object ? object->getComponent<engine::CanvasGroup>() : nullptr;
}

}  // namespace

void InstructionPage::setupPage() { preparePage(1.0f); }

void InstructionPage::preparePage(float alpha) {
    if (title) title->setColor(Colors::white(alpha));
    // Scales the subtitle's and rule's own strengths: at alpha 0.5 they get about 0.33 and 0.2.
    if (subtitle) subtitle->setColor(Colors::white(alpha * 0.667f));
    if (body) body->setColor(Colors::white(alpha));
    if (separator) separator->setColor(Colors::white(alpha * 0.4f));
    if (button)
        if (auto* group = button->getComponent<engine::CanvasGroup>()) group->setAlpha(alpha);
}

void InstructionPage::showPage(bool animated) {
    // Hiding comes first, so without animation an object in both lists ends up visible. With
    // animation, objects already at their target start no fade.
    for (const auto& object : hideObjs) {
        auto* group = groupOf(object);
        if (!group) continue;
        if (!animated)
            group->setAlpha(0.0f);
        else if (group->alpha() > 0.0f)
            startSequence(Anims::fadeOut(object.get(), pageFadeTime, 0.0f, Anims::Modes::EaseInOut));
    }
    for (const auto& object : showObjs) {
        auto* group = groupOf(object);
        if (!group) continue;
        if (!animated)
            group->setAlpha(1.0f);
        else if (group->alpha() < 1.0f)
            startSequence(Anims::fadeIn(object.get(), pageFadeTime, 0.0f, Anims::Modes::EaseInOut));
    }
}

}  // namespace app
