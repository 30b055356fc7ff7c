/*
 * Hides the background, cards, numbers, letters, splash and logo, then brings them in through one
 * coroutine that keeps the time line. startAnim sets the hidden state and launches animateAll.
 * What animateAll passes to startSequence runs alongside it, while what it awaits holds the line
 * back, so a delay between stages often counts from a start and not from an end.
 */
#include "games/flenz21/FlenzHomeAnimator.h"

#include "app/home/HomeIntroPieces.h"
#include "app/sound/AudioModel.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "foundation/util/Colors.h"
#include "foundation/util/Extensions.h"

namespace flenz21 {

using engine::Vec3;
using foundation::Anims;

namespace {

void tap() { app::AudioModel::TriggerImpact(app::AudioModel::Impact::Light, 0.0f); }

void scaleTo(engine::SceneObject* object, float s) {
    if (object) object->transform().setLocalScale(Vec3::one() * s);
}

}  // namespace

void FlenzHomeAnimator::startAnim() {
    if (background) background->setLocalScale(Vec3::zero());
    for (const auto& list : {&cards, &numbers, &letters})
        for (const auto& piece : *list) scaleTo(piece.get(), 0.0f);
    foundation::Extensions::Deactivate(fxParent.get());
    if (varnexLogo) varnexLogo->setColor(foundation::Colors::white(0.0f));
    startSequence(animateAll());
}

engine::Sequence FlenzHomeAnimator::animateAll() {
    co_await engine::waitSeconds(startDelay);
    // Neither the flame moves nor the background growth is awaited, so the delay before the cards
    // counts from the moment these start.
    startSequence(Anims::localMove(flameImage, flamePosStart, flamePosEnd, flameMoveTime, 0.0f, flameMoveMode));
    startSequence(
        Anims::localMove(flameMask, flameMaskPosStart, flameMaskPosEnd, flameMaskMoveTime, 0.0f, flameMaskMoveMode));
    if (background) startSequence(app::scaleInTile(background, animTimeBackground, animModeBackground, animCurveBackground));
    co_await engine::waitSeconds(delayBackgroundToCards);
    startSequence(animateCards());
    co_await engine::waitSeconds(delayCardsToNumbers);
    // popEach returns once its last pop has started, not finished, so the delay before the letters
    // overlaps the last number's pop.
    co_await popEach(numbers, 0.0f, 1.0f, animTimeNumbers, animModeNumbers, animCurveNumbers, delayPerNumber);
    co_await engine::waitSeconds(delayNumbersToLetters);
    co_await popEach(letters, letterScaleRange.x, letterScaleRange.y, animTimeLetters, animModeLetters,
                     animCurveLetters, delayPerLetter);
    co_await engine::waitSeconds(delayLettersToLogo);
    if (!varnexLogo) co_return;
    startSequence(Anims::fadeIn(varnexLogo.get(), logoFadeInTime, 0.0f, Modes::EaseInOut));
    co_await Anims::scale(&varnexLogo->transform(), logoScaleRange.x, logoScaleRange.y, logoScaleTime, 0.0f,
                          logoScaleMode);
}

engine::Sequence FlenzHomeAnimator::popEach(const std::vector<engine::Ref<engine::SceneObject>>& pieces, float from,
                                            float to, float time, Modes mode,
                                            std::optional<engine::AnimationCurve> curve, float step) {
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) co_await engine::waitSeconds(step);
        engine::Ref<engine::SceneObject> piece = pieces[i];
        // A null entry is skipped after its wait, so it leaves a gap of one step.
        if (!piece) continue;
        // The tween runs linearly and the easing is applied inside: going from 3 to 1, an eased
        // share e of 0.5 gives 3 + (1 - 3) * 0.5 = 2. The lambda keeps its own piece and curve
        // because it runs on after the loop has moved on.
        startSequence(Anims::interp(time, 0.0f, Modes::Linear, [piece, from, to, mode, curve](float p) {
            if (!piece) return;
            const float e = Anims::getPct(p, 1.0f, mode, curve ? &*curve : nullptr);
            piece->transform().setLocalScale(Vec3::one() * (from + (to - from) * e));
        }));
        tap();
    }
}

engine::Sequence FlenzHomeAnimator::animateCards() {
    // Only the first two entries take part. They go back to full size here, since startAnim shrank
    // them to zero.
    engine::Ref<engine::SceneObject> card0 = cards.size() > 0 ? cards[0] : nullptr;
    engine::Ref<engine::SceneObject> card1 = cards.size() > 1 ? cards[1] : nullptr;
    scaleTo(card0.get(), 1.0f);
    scaleTo(card1.get(), 1.0f);
    // Started before the spin is awaited, so fxSplashDelay counts from the start of the spin.
    startSequence(splashAfter(fxSplashDelay));
    co_await app::spinCardsIn(card0, card1,
                              {angStartCards, angEndCards, posStartCards, posEndCards, animTimeCards, moveModeCards});
}

engine::Sequence FlenzHomeAnimator::splashAfter(float delay) {
    co_await engine::waitSeconds(delay);
    tap();
    foundation::Extensions::Activate(fxParent.get());
}

}  // namespace flenz21
