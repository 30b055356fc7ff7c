/*
 * Shows a tip in which a hand drags between pairs of marked places while three captions take
 * turns. show starts beginAnim, which resets the stage for each repeat, lets the hand run beside
 * the captions, and hides the view after the last repeat.
 */
#include "games/poker/PokerPregameTipView.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "foundation/tween/Anims.h"
#include "foundation/util/Tools.h"

namespace poker {

using foundation::Anims;
using Modes = foundation::Anims::Modes;

// Returns an empty text when the count is usable: 1 and 3 each give a message, 4 gives none.
const char* PokerPregameTipView::placesFault(size_t places) {
    if (places < 2) return "the poker tip needs at least two marked places";
    if (places % 2 != 0) return "the poker tip's marked places come in pairs (from, to)";
    return "";
}

void PokerPregameTipView::onCreate() {
    instance = this;
    sceneObject().setActive(false);
}

void PokerPregameTipView::show() {
    sceneObject().setActive(true);
    // Stopping what still runs makes a second show begin again instead of playing two tips at
    // once.
    stopAllSequences();
    startSequence(beginAnim());
}

void PokerPregameTipView::hide() {
    stopAllSequences();
    sceneObject().setActive(false);
}

void PokerPregameTipView::initStage() {
    if (hand.pointer) hand.pointer->sceneObject().setActive(true);
    hand.reset();
    for (const auto* text : {&tapText, &scoreText, &sharedText}) {
        if (!*text) continue;
        foundation::Tools::Hide(text->get());
        (*text)->setActive(true);
    }
}

engine::Sequence PokerPregameTipView::beginAnim() {
    initStage();
    co_await engine::waitSeconds(animStartDelay);
    for (int i = 0; i < tipRepeats; ++i) {
        initStage();
        // Not awaited: the captions alone set a repeat's length, so the hand's route has to end
        // within it.
        startSequence(animateHand());
        co_await animateText();
    }
    // hide stops this sequence too, so it stays the last step.
    hide();
}

engine::Sequence PokerPregameTipView::caption(engine::SceneObject* text, float fadeInDelay, float showFor) {
    startSequence(Anims::fadeIn(text, fadeTime, fadeInDelay, Modes::EaseInOut));
    co_await engine::waitSeconds(showFor);
    startSequence(Anims::fadeOut(text, fadeTime, 0.0f, Modes::EaseInOut));
}

engine::Sequence PokerPregameTipView::animateText() {
    co_await caption(tapText.get(), 0.0f, tapTextShowDelay);
    co_await caption(scoreText.get(), textDelay, scoreTextShowDelay);
    co_await caption(sharedText.get(), textDelay, sharedTextShowDelay);
    // Lets the last fade-out finish before the next reset or hide.
    co_await engine::waitSeconds(fadeTime);
}

engine::Sequence PokerPregameTipView::animateHand() {
    const size_t places = pointerPositions.size();
    auto placeAt = [this](size_t i) {
        const auto& place = pointerPositions[i];
        return place ? place->transform().position() : engine::Vec3{};
    };
    if (places < 2) co_return;
    if (hand.pointerMover) hand.pointerMover->setPosition(placeAt(0));
    startSequence(hand.fadeHand(true));
    // A lone last place has no partner to drag to.
    for (size_t i = 0; i + 1 < places; i += 2) {
        // With four places the hand drags 0 to 1, travels to 2, drags 2 to 3, and the modulo
        // brings it back to 0.
        co_await hand.animateTap(*this, true);
        co_await hand.animateMove(placeAt(i), placeAt(i + 1));
        co_await hand.animateTap(*this, false);
        co_await hand.animateMove(placeAt(i + 1), placeAt((i + 2) % places));
    }
    co_await hand.fadeHand(false);
}

}  // namespace poker
