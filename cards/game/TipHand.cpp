/*
 * Plays the pointing hand's tip gestures as sequences of tweens. A tap starts its tilt and its
 * pressed-look fade side by side on the host, then waits a time of its own that decides when the
 * next step may begin. Moves and fades of the hand are single tweens handed back to the caller,
 * and reset puts the hand in its starting pose.
 */
#include "cards/game/TipHand.h"

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "foundation/util/Tools.h"

namespace cards {

using foundation::Anims;
using Modes = foundation::Anims::Modes;

namespace {

constexpr float pressedFadeTime = 0.2f;
constexpr float handFadeTime = 0.3f;

// The hand is taken by value because a coroutine keeps its parameters in its own frame; a
// reference could outlive the caller's TipHand while the sequence is suspended.
engine::Sequence tap(TipHand hand, engine::Ref<engine::Component> host, bool tapDown) {
    if (!host) co_return;
    const engine::Vec3 upright{};
    if (tapDown) {
        host->startSequence(Anims::rotate(hand.pointerSpinner, hand.handRotateStart, upright,
                                          hand.handTapTime, 0.0f, hand.handRotateMode));
        // With the defaults the fade starts at 0.3 s and ends at 0.5 s, just as the hold below
        // runs out.
        host->startSequence(Anims::fadeIn(hand.pointerPressed.get(), pressedFadeTime,
                                          0.75f * hand.handTapTime, Modes::EaseInOut));
        co_await engine::waitSeconds(hand.tapHoldDelay);
    } else {
        host->startSequence(Anims::rotate(hand.pointerSpinner, upright, hand.handRotateStart,
                                          hand.handTapTime, 0.0f, hand.handRotateMode));
        host->startSequence(
            Anims::fadeOut(hand.pointerPressed.get(), pressedFadeTime, 0.0f, Modes::EaseInOut));
        // By default 0.2 s: the pressed look has just faded out, while the tilt is only half done.
        co_await engine::waitSeconds(0.5f * hand.handTapTime);
    }
}

engine::Sequence pressAndRelease(TipHand hand, engine::Ref<engine::Component> host) {
    co_await tap(hand, host, true);
    co_await tap(hand, host, false);
}

}  // namespace

void TipHand::reset() const {
    if (pointerMover) pointerMover->setLocalPosition({});
    if (pointerSpinner) pointerSpinner->setEulerAngles(handRotateStart);
    foundation::Tools::Hide(pointer.get());
    foundation::Tools::Hide(pointerPressed.get());
}

engine::Sequence TipHand::animateTap(engine::Component& host, bool tapDown) const {
    // Passes a copy of this hand, so changing its timings afterwards does not affect a tap already
    // created.
    return tap(*this, engine::Ref<engine::Component>(&host), tapDown);
}

engine::Sequence TipHand::animateTap(engine::Component& host) const {
    return pressAndRelease(*this, engine::Ref<engine::Component>(&host));
}

engine::Sequence TipHand::animateMove(engine::Vec3 pos1, engine::Vec3 pos2) const {
    return Anims::move(pointerMover, pos1, pos2, handMoveTime, 0.0f, Modes::EaseInOut);
}

engine::Sequence TipHand::fadeHand(bool in) const {
    return in ? Anims::fadeIn(pointer.get(), handFadeTime, 0.0f, Modes::EaseInOut)
              : Anims::fadeOut(pointer.get(), handFadeTime, 0.0f, Modes::EaseInOut);
}

}  // namespace cards
