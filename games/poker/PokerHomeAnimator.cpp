/*
 * Plays the home title as nested sequences. An awaited step holds up the next one, while a step
 * given to startSequence runs beside it, so the delays between the starts set the overlap.
 * prepareView puts the parts out of sight first; animateIntro then runs animateCards to its end
 * before the banners and letters.
 */
#include "games/poker/PokerHomeAnimator.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "foundation/tween/AnimAutoBase.h"
#include "foundation/util/Tools.h"

namespace poker {

using foundation::Anims;

namespace {

void setActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) object->setActive(active);
}

}  // namespace

void PokerHomeAnimator::onFirstFrame() {
    prepareView();
    startSequence(animateIntro());
}

void PokerHomeAnimator::prepareView() {
    for (const auto* word : {&letterBrosk, &letterSolitaire})
        for (const auto& letter : *word) foundation::Tools::Hide(letter.get());
    for (const auto& card : pokerCards) setActive(card, false);
    for (const auto* part : {&parentChip, &parentFlame, &parentBroskBG, &parentSolitaireBG, &parentFX})
        setActive(*part, false);
    for (const auto* bullet : {&bulletR, &bulletL})
        if (*bullet) (*bullet)->sceneObject().setActive(false);
    // Hidden, not deactivated: animateIntro only fades these two in and does not activate them.
    foundation::Tools::Hide(parentByline.get());
    foundation::Tools::Hide(parentStudios.get());
}

engine::Sequence PokerHomeAnimator::animateIntro() {
    co_await engine::waitSeconds(startDelay);
    co_await animateCards();

    setActive(parentBroskBG, true);
    setActive(parentSolitaireBG, true);
    // The banners come from x 1500 and -1500. With the default times the first arrives at 0.2 s,
    // just as the second sets off, and both are in place by 0.4 s, ahead of the letters at 0.5 s.
    if (parentBroskBG)
        startSequence(Anims::localMove(&parentBroskBG->transform(), {bannerBGWidth, 0.0f, 0.0f}, {}, bannerMoveTime,
                                       0.0f, bannerMoveMode));
    if (parentSolitaireBG)
        startSequence(Anims::localMove(&parentSolitaireBG->transform(), {-bannerBGWidth, 0.0f, 0.0f}, {},
                                       bannerMoveTime, bannerBGDelay, bannerMoveMode));
    co_await engine::waitSeconds(bannerLetterDelay);

    co_await app::popLetters(*this, letterBrosk, popBrosk, broskLetterWait);
    co_await engine::waitSeconds(holdemDelay);
    // Neither fade is awaited, so the second word pops in meanwhile; with byLineDelay at 1 s they
    // begin 1 s and 1.2 s from here.
    if (parentByline)
        startSequence(Anims::fadeIn(parentByline.get(), 0.3f, byLineDelay, Modes::EaseInOut));
    startSequence(Anims::fadeIn(parentStudios.get(), 0.3f, byLineDelay + 0.2f, Modes::EaseInOut));
    co_await app::popLetters(*this, letterSolitaire, popHoldem, holdemLetterDelay);

    // Without a picture the bullets would flip nothing: they stay hidden.
    if (!bullets.bulletImages.empty()) startSequence(app::animateBullets(*this, bulletR, bulletL, bullets));
    setActive(parentFX, true);
}

engine::Sequence PokerHomeAnimator::animateCards() {
    if (flameScale) flameScale->setEnabled(false);
    // With fewer than two cards the spin is skipped but the wait below still runs, so the later
    // parts keep their timing.
    if (pokerCards.size() >= 2) startSequence(app::spinCardsIn(pokerCards[0], pokerCards[1], cards));
    co_await engine::waitSeconds(postCardDelay);

    for (const auto* part : {&parentChip, &parentFlame}) {
        if (!*part) continue;
        // Made transparent before activation, so the part does not flash at full strength ahead of
        // its fade.
        foundation::Tools::Hide(part->get());
        (*part)->setActive(true);
        startSequence(Anims::fadeIn(part->get(), 0.2f, 0.0f, Modes::EaseInOut));
    }
    // scaleChip and scaleFlame hold a start and an end scale in x and y, not one scale per axis.
    if (parentChip)
        startSequence(Anims::scale(&parentChip->transform(), scaleChip.x, scaleChip.y, scaleTimeChip, 0.0f,
                                   scaleModeChip));
    if (parentFlame) {
        // The fade starts now but the spring waits scaleDelayFlame, so the start scale is set by
        // hand; otherwise the flame would show at full size and then jump to half.
        parentFlame->transform().setLocalScale({scaleFlame.x, scaleFlame.x, 1.0f});
        startSequence(Anims::scale(&parentFlame->transform(), scaleFlame.x, scaleFlame.y, scaleTimeFlame,
                                   scaleDelayFlame, scaleModeFlame));
    }
    co_await engine::waitSeconds(fxSplashDelay);

    setActive(parentFX, true);
    if (flameScale) flameScale->setEnabled(true);
    co_await engine::waitSeconds(postFlameDelay);
}

}  // namespace poker
