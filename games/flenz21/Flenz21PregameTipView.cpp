/*
 * Plays a hint in which a tapping hand and two captions run side by side for a fixed number of
 * rounds, after which the view hides itself. The captions set the length of a round, because
 * beginAnim awaits them and leaves the hand to run on its own. The object's active flag is the
 * only record of whether the tip is showing.
 */
#include "games/flenz21/Flenz21PregameTipView.h"

#include <array>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/util/Tools.h"

namespace flenz21 {

using foundation::Anims;
using Modes = foundation::Anims::Modes;

void Flenz21PregameTipView::onCreate() {
    instance = this;
    sceneObject().setActive(false);
}

void Flenz21PregameTipView::show() {
    sceneObject().setActive(true);
    // Stopping first makes a repeated show() start over instead of running two tips at once.
    stopAllSequences();
    startSequence(beginAnim());
}

void Flenz21PregameTipView::hide() {
    stopAllSequences();
    sceneObject().setActive(false);
}

bool Flenz21PregameTipView::showing() const { return sceneObject().activeSelf(); }

// Runs before the opening delay and again at each round, so no round inherits a half-faded caption
// or hand.
void Flenz21PregameTipView::initStage() {
    if (hand.pointer) hand.pointer->sceneObject().setActive(true);
    hand.reset();
    foundation::Tools::Hide(tapText.get());
    foundation::Tools::Hide(scoreText.get());
}

engine::Sequence Flenz21PregameTipView::beginAnim() {
    initStage();
    co_await engine::waitSeconds(animStartDelay);
    // With the default timings a round takes 3 + 4 + 0.5 = 7.5 seconds, so five rounds and the
    // opening delay last 39.5.
    for (int i = 0; i < tipRepeats; ++i) {
        initStage();
        startSequence(animateHand());
        co_await animateText();
    }
    // Also stops a hand still moving from the last round.
    hide();
}

engine::Sequence Flenz21PregameTipView::animateText() {
    // Each caption's wait starts with its fade, so a cycle lasts the two waits and the last fade.
    startSequence(Anims::fadeIn(tapText.get(), fadeTime, 0.0f, Modes::EaseInOut));
    co_await engine::waitSeconds(tapTextShowDelay);
    startSequence(Anims::fadeOut(tapText.get(), fadeTime, 0.0f, Modes::EaseInOut));
    startSequence(Anims::fadeIn(scoreText.get(), fadeTime, 0.0f, Modes::EaseInOut));
    co_await engine::waitSeconds(scoreTextShowDelay);
    co_await Anims::fadeOut(scoreText.get(), fadeTime, 0.0f, Modes::EaseInOut);
}

engine::Sequence Flenz21PregameTipView::animateHand() {
    if (!hand.pointerMover) co_return;
    // A level route at the hand's own height: the markers give only where across it taps.
    const engine::Vec3 origin = hand.pointerMover->position();
    std::array<engine::Vec3, 4> points{};
    const std::array<const engine::Ref<engine::SceneObject>*, 4> markers{&pointerPos1, &pointerPos2, &pointerPos3,
                                                                         &pointerPos4};
    for (size_t i = 0; i < points.size(); ++i) {
        points[i] = origin;
        // Without a marker the point keeps the hand's own x.
        if (const auto& marker = *markers[i]) points[i].x = marker->transform().position().x;
    }
    hand.pointerMover->setPosition(points[0]);
    // Not awaited, so the hand fades in during its first tap.
    startSequence(hand.fadeHand(true));
    co_await hand.animateTap(*this);
    for (size_t i = 1; i < points.size(); ++i) {
        co_await hand.animateMove(points[i - 1], points[i]);
        co_await hand.animateTap(*this);
    }
    co_await hand.fadeHand(false);
}

}  // namespace flenz21
