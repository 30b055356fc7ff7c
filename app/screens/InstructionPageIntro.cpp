/*
 * Keeps an intro page transparent until it is shown, then plays a timed reveal once per setup.
 * setupPage clears hasAnimated, and the first animated showPage sets it and starts the coroutine
 * reveal, which launches tweens without waiting for them and paces itself with timed waits. An
 * unanimated showPage skips all this and puts the page at full alpha.
 */
#include "app/screens/InstructionPageIntro.h"

#include <algorithm>

#include "app/sound/FTUEAudioModel.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/tween/Anims.h"
#include "foundation/util/Colors.h"

namespace app {

using engine::Vec3;
using foundation::Anims;
using foundation::Colors;

namespace {

// The icon drops into place from this far above it.
constexpr float iconDrop = 50.0f;
// Not scaled by animSpeed: at the default 0.3 the drop ends after 0.6 s and the first line comes
// at 0.9 s, while the scale still runs.
constexpr float iconScaleTime = 1.0f;  // seconds

}  // namespace

void InstructionPageIntro::setupPage() {
    hasAnimated = false;
    preparePage(0.0f);
}

void InstructionPageIntro::preparePage(float alpha) {
    InstructionPage::preparePage(alpha);
    if (dorvIcon) dorvIcon->setColor(Colors::white(alpha));
    // Written after the base call so that this fainter value stands; at full page alpha the rule
    // has 0.4, the same value the reveal ends on.
    if (separator) separator->setColor(Colors::white(alpha * 0.4f));
    for (const auto& entry : animateObjs) {
        engine::Graphic* graphic = entry.get();
        if (!graphic) continue;
        // Labels and images take the alpha in their color; another kind of graphic needs a canvas
        // group, and without one it keeps its look.
        if (dynamic_cast<engine::TextLabel*>(graphic) || dynamic_cast<engine::Image*>(graphic))
            graphic->setColor(Colors::white(alpha));
        else if (auto* group = graphic->getComponent<engine::CanvasGroup>())
            group->setAlpha(alpha);
    }
}

void InstructionPageIntro::showPage(bool animated) {
    InstructionPage::showPage(animated);
    if (!animated) {
        preparePage(1.0f);
        return;
    }
    if (hasAnimated) return;
    // Set before the reveal starts, so a second call while it is still running does not start
    // another.
    hasAnimated = true;
    preparePage(0.0f);
    startSequence(reveal());
}

// With animSpeed 0.3 and two lines, the icon starts at 0 s, the lines at 0.9 and 1.2 s, the rule
// and button at 1.5 s. Without an icon the first line starts at once.
engine::Sequence InstructionPageIntro::reveal() {
    const float a = animSpeed;
    // Looked up at each sound: the sound holder may go while the reveal waits.
    auto play = [this](engine::Ref<engine::AudioSource> FTUEAudioModel::*sound, bool delayed) {
        FTUEAudioModel* sounds = audioModel.get();
        if (!sounds) return;
        if (delayed)
            sounds->PlayDelayed(sounds->*sound, 0.0f);
        else
            sounds->Play(sounds->*sound);
    };
    if (engine::Image* icon = dorvIcon.get()) {
        engine::Transform& xform = icon->transform();
        if (!iconRest_) iconRest_ = xform.localPosition();
        const Vec3 p1 = *iconRest_;
        const Vec3 p0 = p1 + Vec3{0.0f, iconDrop, 0.0f};
        engine::Ref<engine::CanvasGroup> group = icon->getComponent<engine::CanvasGroup>();
        engine::Ref<engine::Image> target = icon;
        startSequence(
            Anims::interp(2.0f * a, 0.0f, Anims::Modes::EaseInOut, [group, target, p0, p1](float v) {
                // Fully opaque at half the eased way: v = 0.25 gives 0.5, and from v = 0.5 on it
                // stays at 1 while the icon is still 25 units up and half a turn short.
                if (auto* g = group.get()) g->setAlpha(std::min(1.0f, 2.0f * v));
                if (auto* i = target.get()) {
                    i->transform().setLocalPosition(Vec3::lerpUnclamped(p0, p1, v));
                    // One full turn about the screen axis.
                    i->transform().setEulerAngles(
                        Vec3::lerpUnclamped({0.0f, 0.0f, -360.0f}, Vec3::zero(), v));
                }
            }));
        startSequence(Anims::scale(&xform, 0.0f, 1.0f, iconScaleTime, 0.0f, Anims::Modes::Spring));
        play(&FTUEAudioModel::revealIcon, true);
        // preparePage left the image's own color transparent, which the group's alpha does not
        // change, so the image needs a fade of its own.
        startSequence(Anims::fadeIn(icon, a, 0.0f, Anims::Modes::EaseInOut));
        co_await engine::waitSeconds(3.0f * a);
    }
    // An empty entry still gets its sound and its wait, so the lines after it keep their times.
    for (const auto& entry : animateObjs) {
        play(&FTUEAudioModel::revealText, true);
        if (engine::Graphic* graphic = entry.get())
            startSequence(Anims::fadeIn(graphic, a, 0.0f, Anims::Modes::EaseInOut));
        co_await engine::waitSeconds(a);
    }
    play(&FTUEAudioModel::revealButton, false);
    if (engine::Image* rule = separator.get()) {
        // Only the alpha is replaced, so the tween keeps the rule's present tint.
        engine::Color faded = rule->color();
        faded.a = 0.4f;
        startSequence(Anims::color(rule, faded, a, 0.0f, Anims::Modes::EaseInOut));
    }
    if (engine::Button* pageButton = button.get())
        startSequence(Anims::fadeIn(&pageButton->sceneObject(), a, 0.0f, Anims::Modes::EaseInOut));
}

}  // namespace app
