/*
 * Shows one of three tips when the game enters a matching state, each as a coroutine that waits,
 * fades the tip in, loops a tapping hand or two alternating texts, and fades out. showState starts
 * a tip and hide ends it early. activeState holds the tip being waited for or shown, and
 * showCanCancel tells whether the delay is still running, which decides how hide works. The seen
 * flags keep a tip from starting again in the same view.
 */
#include "games/cribbage/CribbageStageTipView.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "foundation/tween/Anims.h"
#include "foundation/util/Extensions.h"
#include "foundation/util/Tools.h"

namespace cribbage {

using foundation::Anims;
using foundation::Extensions;
using Modes = foundation::Anims::Modes;

namespace {

constexpr float tipFadeTime = 0.3f;
// These are the values of activeState, which is -1 when no tip is up; they are not values of
// State.
constexpr int tipDiscard = 1;
constexpr int tipPlay = 2;
constexpr int tipCount = 3;

}  // namespace

void CribbageStageTipView::onCreate() {
    hideTips();
    // Without a store the value reads as 0, so the first-time delay applies. The key is written
    // here, before a tip has been shown, so the next view on the same store already takes the
    // later delay.
    const int seen = store ? store->getInt(tipsSeenKey, 0) : 0;
    if (seen <= 0) {
        if (store) store->setInt(tipsSeenKey, 1);
        showDelay = showDelayFirst;
    } else {
        showDelay = showDelayLater;
    }
}

void CribbageStageTipView::hideTips() {
    for (engine::SceneObject* tip : {parentDiscard.get(), parentPlay.get(), parentCount.get()})
        Extensions::Deactivate(tip);
}

engine::SceneObject* CribbageStageTipView::tipOf(int kind) const {
    switch (kind) {
        case tipDiscard:
            return parentDiscard.get();
        case tipPlay:
            return parentPlay.get();
        case tipCount:
            return parentCount.get();
        default:
            return nullptr;
    }
}

void CribbageStageTipView::showState(State newState) {
    hideTips();
    showCanCancel = true;
    switch (newState) {
        case State::DiscardingCrib:
            if (!stateSeenDiscard) startSequence(showDiscard());
            break;
        case State::PlayingCardsPlayer:
        case State::PlayingCardsCPU:
            if (!stateSeenPlay) startSequence(showPlay());
            break;
        case State::CountingHand:
        case State::CountingCrib:
            if (!stateSeenCount) startSequence(showCount());
            break;
        default:
            break;
    }
}

void CribbageStageTipView::hide() {
    // During the delay the tip is not visible yet, so stopping the sequences is enough. Once the
    // delay is over, the tip is faded out first.
    if (showCanCancel) {
        activeState = -1;
        stopAllSequences();
        return;
    }
    engine::SceneObject* tip = tipOf(activeState);
    if (!tip) return;
    // Cleared before the fade, so that a second call finds no tip and starts no second fade. The
    // running loops go on under the fade until its callback stops them.
    activeState = -1;
    startSequence(Anims::fadeOut(tip, tipFadeTime, 0.0f, Modes::EaseInOut, [this] {
        hideTips();
        stopAllSequences();
    }));
}

engine::Sequence CribbageStageTipView::waitToShow(int kind, bool& seen) {
    activeState = kind;
    // Marked before the wait, so a tip cancelled during the delay is not offered again.
    seen = true;
    co_await engine::waitSeconds(showDelay);
    showCanCancel = false;
}

engine::Sequence CribbageStageTipView::showDiscard() {
    co_await waitToShow(tipDiscard, stateSeenDiscard);
    if (!parentDiscard) co_return;
    parentDiscard->setActive(true);
    foundation::Tools::Hide(discardHand.pointer.get());
    foundation::Tools::Hide(discardHand.pointerPressed.get());
    co_await Anims::fadeIn(parentDiscard.get(), tipFadeTime, 0.0f, Modes::EaseInOut);
    for (int loop = 0; loop < handLoops; ++loop) {
        co_await animateHand();
        co_await engine::waitSeconds(1.0f);
    }
    co_await Anims::fadeOut(parentDiscard.get(), tipFadeTime, 0.0f, Modes::EaseInOut);
    parentDiscard->setActive(false);
    activeState = -1;
}

engine::Sequence CribbageStageTipView::animateHand() {
    if (pointerPositions.empty() || !discardHand.pointerMover) co_return;
    engine::Vec3 from = pointerPositions.front()->position();
    discardHand.pointerMover->setPosition(from);
    if (discardHand.pointerSpinner) discardHand.pointerSpinner->setEulerAngles(discardHand.handRotateStart);
    startSequence(discardHand.fadeHand(true));
    // The first move goes from the first point to itself, so the hand taps there before it
    // travels. Points A, B, C give the moves A to A, A to B and B to C, each followed by a press
    // and a release.
    for (engine::Transform* point : pointerPositions) {
        const engine::Vec3 to = point->position();
        co_await discardHand.animateMove(from, to);
        from = to;
        co_await discardHand.animateTap(*this, true);
        co_await discardHand.animateTap(*this, false);
    }
    co_await discardHand.fadeHand(false);
}

engine::Sequence CribbageStageTipView::showPlay() {
    co_await waitToShow(tipPlay, stateSeenPlay);
    foundation::Tools::Hide(playHand.pointer.get());
    foundation::Tools::Hide(playHand.pointerPressed.get());
    co_await showText(parentPlay, playTextParent1, playTextParent2);
}

engine::Sequence CribbageStageTipView::showCount() {
    co_await waitToShow(tipCount, stateSeenCount);
    co_await showText(parentCount, countTextParent1, countTextParent2);
}

// The references are taken by value because the coroutine still uses them after it has been
// suspended.
engine::Sequence CribbageStageTipView::showText(engine::Ref<engine::SceneObject> tip,
                                                engine::Ref<engine::SceneObject> text1,
                                                engine::Ref<engine::SceneObject> text2) {
    if (!tip) co_return;
    tip->setActive(true);
    for (engine::SceneObject* text : {text1.get(), text2.get()}) {
        if (!text) continue;
        text->setActive(true);
        // Hidden before the tip fades in, since the loop brings in each text with a fade of its
        // own.
        foundation::Tools::Hide(text);
    }
    co_await Anims::fadeIn(tip.get(), tipFadeTime, 0.0f, Modes::EaseInOut);
    for (int loop = 0; loop < textLoops; ++loop) {
        // A run of taps outlasts a loop, so two runs share the hand for a while.
        startSequence(animatePlayTaps());
        co_await Anims::fadeIn(text1.get(), textFadeInTime, 0.0f, Modes::EaseInOut);
        co_await engine::waitSeconds(textShowTime);
        // Started rather than awaited, so the second text comes in while the first fades out.
        startSequence(Anims::fadeIn(text2.get(), textFadeInTime, 0.0f, Modes::EaseInOut));
        co_await Anims::fadeOut(text1.get(), textFadeOutTime, 0.0f, Modes::EaseInOut);
        co_await engine::waitSeconds(textShowTime);
        co_await Anims::fadeOut(text2.get(), textFadeOutTime, 0.0f, Modes::EaseInOut);
        co_await engine::waitSeconds(textLoopTime);
    }
    co_await Anims::fadeOut(tip.get(), tipFadeTime, 0.0f, Modes::EaseInOut);
    tip->setActive(false);
    activeState = -1;
}

engine::Sequence CribbageStageTipView::animatePlayTaps() {
    foundation::Tools::Hide(playHand.pointerPressed.get());
    // Runs beside the first tap, while the closing fade is awaited, so the sequence ends only when
    // that fade is done.
    startSequence(playHand.fadeHand(true));
    for (int tap = 0; tap < playTaps; ++tap) {
        co_await playHand.animateTap(*this, true);
        co_await playHand.animateTap(*this, false);
        co_await engine::waitSeconds(playHand.handMoveTime);
    }
    co_await playHand.fadeHand(false);
}

}  // namespace cribbage
