/*
 * Turns the state of one score row into text, colours and visibility. After setup stores the card
 * and resets the row, setReady or setOpen paints it for a hand, previewScore shows what that hand
 * is worth, and scoreSlot closes the row with its final score. These calls share the same labels
 * and images, so each overwrites part of what the one before it left. In this code scoreSlot
 * raises slotUsed and reset clears it. A tap changes nothing here but goes to the card.
 */
#include "games/quintan/QuintanScoreSlot.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/util/Formatter.h"
#include "games/quintan/QuintanScoreCard.h"

namespace quintan {

namespace {

// A missing object is skipped, so callers can treat the row's parts as optional.
void show(const engine::Ref<engine::SceneObject>& object, bool on) {
    if (object) object->setActive(on);
}

void show(const engine::Ref<engine::Image>& image, bool on) {
    if (image) image->sceneObject().setActive(on);
}

void tint(const engine::Ref<engine::Image>& image, engine::Color color) {
    if (image) image->setColor(color);
}

}  // namespace

void QuintanScoreSlot::setup(QuintanScoreCard* newCard) {
    card = newCard;
    showPoints();
    show(imageBurn, false);
    reset();
}

// A row with a fixed value shows its points before it is played; a row without one shows a dash.
void QuintanScoreSlot::showPoints() {
    if (!labelScore) return;
    labelScore->setText(QuintanGameSession::isScoreValueFixed(handType) ? QuintanGameSession::getScoreValue(handType)
                                                                        : "-");
}

// One of the two images is shown and the other hidden. With updateImages off, both stay as they
// are.
void QuintanScoreSlot::showButtonImage(bool on) {
    if (!updateImages) return;
    show(imageScoreBtn, on);
    show(imageScoreBg, !on);
}

void QuintanScoreSlot::setColorFG(engine::Color color) {
    for (const auto& image : graphicFG) tint(image, color);
}

void QuintanScoreSlot::setColorBG(engine::Color color) {
    for (const auto& image : graphicBG) tint(image, color);
}

void QuintanScoreSlot::reset() {
    if (card) {
        tint(imageTitleBg, card->titleBGOpen);
        if (labelScore) labelScore->setColor(card->scoreLabelOpen);
        setColorFG(pick(cardFGOpen, card->cardFGOpen));
        setColorBG(pick(cardBGOpen, card->cardBGOpen));
    }
    show(imageBurn, false);
    if (imagePreviewFill) imagePreviewFill->setFillAmount(0.0f);
    // A row with a preview group shows the group and hides labelScore until scoreSlot swaps them.
    // A row without one uses labelScore for the preview and the final score alike.
    if (parentPreview) {
        show(parentPreview, true);
        if (labelScore) labelScore->sceneObject().setActive(false);
        show(imageBurn, false);
        if (labelPreview) labelPreview->setText("0");
    } else if (labelScore) {
        labelScore->sceneObject().setActive(true);
        labelScore->setText("0");
    }
    showButtonImage(false);
    slotUsed = slotReady = false;
    score = preview = 0;
    show(bonusMarkerRoyal, false);
    show(bonusMarker5x, false);
}

// Leaves slotUsed, score, preview and the fill bar alone. A used row would therefore look open and
// still ignore taps, so call this for unused rows.
void QuintanScoreSlot::setOpen() {
    showButtonImage(false);
    if (card) {
        setColorFG(pick(cardFGOpen, card->cardFGOpen));
        setColorBG(pick(cardBGOpen, card->cardBGOpen));
        if (labelScore) labelScore->setColor(card->scoreLabelOpen);
        tint(imageTitleBg, card->titleBGOpen);
    }
    show(imageBurn, false);
    slotReady = false;
    showPoints();
}

// canScore chooses the colours only. slotReady becomes true either way, so isReady does not tell
// whether the hand would score.
void QuintanScoreSlot::setReady(bool canScore) {
    showButtonImage(true);
    if (card) {
        setColorFG(canScore ? pick(cardFGReadyGood, card->cardFGReadyGood)
                            : pick(cardFGReadyScratch, card->cardFGReadyScratch));
        setColorBG(canScore ? pick(cardBGReadyGood, card->cardBGReadyGood)
                            : pick(cardBGReadyScratch, card->cardBGReadyScratch));
        if (labelScore) labelScore->setColor(canScore ? card->scoreLabelReadyGood : card->scoreLabelReadyScratch);
    }
    slotReady = true;
}

void QuintanScoreSlot::previewScore(int newScore, int scoreMax) {
    preview = newScore;
    if (parentPreview) {
        if (labelScore) labelScore->sceneObject().setActive(false);
        show(parentPreview, true);
        if (labelPreview) labelPreview->setText(foundation::Formatter::commaSep(newScore));
        // A maximum of 0 gives an empty bar instead of a division by zero. 90 of 450 fills 0.2;
        // 500 of 450 gives about 1.11, which the clamp cuts to 1.
        const float share = scoreMax > 0 ? static_cast<float>(newScore) / static_cast<float>(scoreMax) : 0.0f;
        animateFill(std::clamp(share, 0.0f, 1.0f));
        return;
    }
    // A preview of 0 shows the burn image and blanks the number. A row without that image falls
    // through and prints the number.
    if (imageBurn && newScore <= 0) {
        show(imageBurn, true);
        if (labelScore) labelScore->setText("");
        return;
    }
    // Removes the burn image that an earlier preview of 0 may have left on.
    if (newScore > 0) show(imageBurn, false);
    if (labelScore) labelScore->setText(foundation::Formatter::commaSep(newScore));
}

void QuintanScoreSlot::scoreSlot(int newScore) {
    slotUsed = true;
    score = newScore;
    showButtonImage(false);
    if (card) {
        setColorFG(pick(cardFGUsed, card->cardFGUsed));
        setColorBG(pick(cardBGUsed, card->cardBGUsed));
        if (labelScore) labelScore->setColor(card->scoreLabelUsed);
        tint(imageTitleBg, card->titleBGUsed);
    }
    if (labelScore) labelScore->setText(foundation::Formatter::commaSep(newScore));
    // The label now carries the final score, so the hiding done by reset and previewScore has to
    // be undone.
    if (parentPreview) {
        if (labelScore) labelScore->sceneObject().setActive(true);
        show(parentPreview, false);
        if (imagePreviewFill) animateFill(1.0f);
    }
}

void QuintanScoreSlot::tapSlot() {
    // slotReady is not asked, so an unused row passes the tap on in either look and the card
    // decides what it means.
    if (slotUsed || !card) return;
    card->tapSlot(this);
}

void QuintanScoreSlot::animateFill(float toPct) {
    if (!imagePreviewFill) return;
    // The sequence runs on after this call, so it keeps its own reference and starting value. From
    // 0.2 to 0.6, a pct of 0.5 gives 0.2 + 0.4 * 0.5 = 0.4.
    engine::Ref<engine::Image> fill = imagePreviewFill;
    const float from = fill->fillAmount();
    // An inactive row takes the target fill at once and starts no sequence.
    if (!sceneObject().activeInHierarchy()) {
        fill->setFillAmount(toPct);
        return;
    }
    startSequence(foundation::Anims::interp(fillAnimTime, 0.0f, fillAnimMode, [fill, from, toPct](float pct) {
        if (fill) fill->setFillAmount(from + (toPct - from) * pct);
    }));
}

void QuintanScoreSlot::addBonusMarker(bool isRoyal) {
    const engine::Ref<engine::SceneObject> marker = isRoyal ? bonusMarkerRoyal : bonusMarker5x;
    if (!marker) return;
    marker->setActive(true);
    auto* image = marker->getComponent<engine::Image>();
    // The marker is already switched on here, so an inactive row still gets it, just without the
    // fade and scaling.
    if (!sceneObject().activeInHierarchy()) return;
    if (image) startSequence(foundation::Anims::fadeIn(image, markerFadeTime, 0.0f, foundation::Anims::Modes::EaseInOut));
    startSequence(foundation::Anims::scale(&marker->transform(), markerScaleMax, 1.0f, markerScaleTime, 0.0f,
                                           markerScaleMode));
}

engine::Sequence QuintanScoreSlot::animateIntro() {
    if (updateImages) show(imageScoreBtn, false);
    if (!card) co_return;
    // The row may be gone before the sequence ends, so each step tests this reference. The card's
    // settings are copied below, so no step reads the card.
    const engine::Ref<QuintanScoreSlot> self(this);
    tint(imageScoreBg, card->scoreUsedBG);
    tint(imageTitleBg, card->titleBGOpen);
    transform().setLocalScale(engine::Vec3::one());
    const engine::Gradient gradient = card->introSlotGradient;
    const foundation::Anims::Modes colorMode = card->introSlotColorMode;
    const foundation::Anims::Modes scaleMode = card->introSlotScaleMode;
    const float animTime = card->introSlotAnimTime;
    // Time runs linearly and getPct bends it inside the step, so colour and scale can follow
    // different curves over one duration. With an animTime of 2, a t of 0.25 gives both an elapsed
    // time of 0.5.
    auto intro = foundation::Anims::interp(
        animTime, 0.0f, foundation::Anims::Modes::Linear, [self, gradient, colorMode, scaleMode, animTime](float t) {
            if (!self) return;
            const float elapsed = t * animTime;
            if (self->imageScoreBg)
                self->imageScoreBg->setColor(gradient.evaluate(foundation::Anims::getPct(elapsed, animTime, colorMode)));
            const float s = foundation::Anims::getPct(elapsed, animTime, scaleMode);
            self->transform().setLocalScale({s, s, s});
        });
    co_await engine::nextFrame();
    co_await std::move(intro);
}

}  // namespace quintan
