/*
 * Runs the home screen's opening. The first frame loads the sound settings and starts the music;
 * onFrame then plays the intro whenever cardsNeedAnimation is set. runIntro waits for nothing: it
 * starts all its sequences at once and staggers them by growing delays, so the timing lies
 * entirely in the running value d.
 */
#include "app/home/HomeCardMover.h"

#include <stdexcept>

#include "app/config/AppModel.h"
#include "app/home/HomeProductSlots.h"
#include "app/sound/AudioPanel.h"
#include "app/sound/HomeAudioModel.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/ui/TextLabel.h"
#include "foundation/device/DeviceMonitor.h"
#include "foundation/tween/AnimAutoScale.h"

namespace app {

using foundation::Anims;
using Product = AppModel::GameConfig;

// The settings are loaded before the panel is set up and the music starts. A missing store throws,
// while a missing panel or audio model is just skipped.
void HomeCardMover::onFirstFrame() {
    if (!store) throw std::logic_error("HomeCardMover: the scene gave it no store for the sound settings");
    AudioModel::loadSettings(*store);
    if (auto* panel = audioPanel.get()) panel->init(nullptr, true);
    if (auto* sounds = audioModel.get()) sounds->PlayMusic(sounds->music, true, true);
}

void HomeCardMover::onFrame() {
    if (!cardsNeedAnimation) return;
    // Cleared before the intro starts, so it runs once for each time the flag is set.
    cardsNeedAnimation = false;
    runIntro(activeCards());
}

// The slot holds a pointer to one of this class's card lists, and a product without a slot uses
// fallbackCards. The result refers to the member itself, not to a copy.
const HomeCardMover::Placements& HomeCardMover::activeCards() const {
    const HomeProductSlot* slot = homeProductSlot(AppModel::ActiveConfig());
    return this->*(slot ? slot->cards : fallbackCards);
}

void HomeCardMover::runIntro(const Placements& cards) {
    // A scene that gives this product no cards has no intro at all: an empty list stands for none.
    if (cards.empty()) return;
    foundation::DeviceMonitor::highFPS(5.0f);
    // The resolved delay is written back to the member, so a later run uses this value even if
    // dorvAnimDelay has changed.
    if (dorvAudioDelay < 0.0f) dorvAudioDelay = dorvAnimDelay;
    if (auto* after = dorvAnimAfter.get()) after->setEnabled(false);
    HomeAudioModel* sounds = audioModel.get();
    if (sounds) sounds->PlayDelayed(sounds->dorvSpin, dorvAudioDelay);

    engine::Ref<HomeCardMover> self(this);
    if (dorv) {
        // The logo's own scale is read before the tween changes it and is the size reached at p =
        // 1. With a spin of 3, p = 0.5 gives half that size and a 1.5 degree tilt.
        const float s0 = dorv->localScale().x;
        const float spin = dorvSpin;
        engine::Ref<engine::SceneObject> logo(dorv->sceneObject());
        startSequence(Anims::interp(
            dorvAnimTime, dorvAnimDelay, dorvAnimMode,
            [logo, s0, spin](float p) {
                if (!logo) return;
                logo->transform().setLocalScale(engine::Vec3::one() * (s0 * p));
                logo->transform().setRotation(engine::Quat::euler(0.0f, 0.0f, (1.0f - p) * spin));
            },
            [logo](float) {
                if (logo) logo->transform().setLocalScale(engine::Vec3::zero());
            },
            [self] {
                if (!self) return;
                if (auto* s = self->audioModel.get()) s->Play(s->dorvSpinDone);
                if (auto* after = self->dorvAnimAfter.get()) after->setEnabled(true);
            }));
    }

    float d = scaleInDelay;
    for (engine::Transform* part : scaleInParents) {
        // A null part takes no time slot. With the default values the parts present start at 1.5,
        // 1.7, 1.9 and so on.
        if (!part) continue;
        startSequence(
            Anims::scale(part, 0.0f, part->localScale().x, scaleInTime, d, scaleInMode, {}, scaleInCurve));
        d += scaleInStepDelay;
    }

    d = animDelay;
    for (engine::Transform* card : cards) {
        if (sounds) {
            // The sound has its own sequence beside the move, so a null card still sounds and uses
            // up its slot. The mover and audio model are looked up again after the delay, since
            // either may be gone by then.
            startSequence(Anims::delay(d, [self] {
                if (!self) return;
                if (auto* s = self->audioModel.get()) s->Play(s->cardArrive);
            }));
        }
        if (card)
            startSequence(
                Anims::localMove(card, {0.0f, 500.0f, 0.0f}, engine::Vec3::zero(), animTime, d, animMode));
        d += animDelayStep;
    }

    // d carries on from the cards: three cards at 1.0, 1.3 and 1.6 put the first button at 1.9.
    // Without buttons the label does not fade in either.
    if (buttons.empty()) return;
    for (engine::Transform* button : buttons) {
        if (sounds) {
            startSequence(Anims::delay(d, [self] {
                if (!self) return;
                if (auto* s = self->audioModel.get()) s->Play(s->buttonShow);
            }));
        }
        if (button)
            startSequence(
                Anims::scale(button, buttonScaleMin, buttonScaleMax, buttonAnimTime, d, buttonAnimMode));
        d += buttonAnimDelay;
    }
    // By now d is one buttonAnimDelay past the last button's start, so the label follows the
    // buttons.
    if (auto* label = buttonLabel.get())
        startSequence(Anims::fadeIn(label, 0.3f, d, Anims::Modes::EaseInOut));
}

}  // namespace app
