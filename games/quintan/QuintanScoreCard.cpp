/*
 * Runs the score card between the controller and its rows: it passes taps up to the delegate,
 * shows what the current hand would earn on the rows still free, and marks rows scored or burned.
 * setup must supply the hand, solver and session before highlightSlots has any effect. Points are
 * worked out by the session and kept in the slots, from which the totals here are read.
 */
#include "games/quintan/QuintanScoreCard.h"

#include <cmath>

#include "cards/table/CardStack.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/tween/AnimAutoBase.h"
#include "games/quintan/IQuintanGameDelegate.h"
#include "games/quintan/QuintanScoreSlot.h"
#include "games/quintan/QuintanSolver.h"

namespace quintan {

namespace {

// Every preview bar measures against the upper bonus's threshold.
constexpr int previewMax = 450;

engine::Vec3 scorePosition(const QuintanScoreSlot& slot) {
    return slot.labelScore ? slot.labelScore->transform().position() : slot.transform().position();
}

}  // namespace

// Reads fxParent and handOutlineImage, so both must be set by the time this runs; the outline's
// colour at that moment is the one restored later.
void QuintanScoreCard::onCreate() {
    prefabPool = std::make_unique<foundation::PrefabPool>(fxParent ? &fxParent->transform() : nullptr);
    if (handOutlineImage) handOutlineColorBase = handOutlineImage->color();
    showMajorHandHighlight(false);
}

void QuintanScoreCard::setup(IQuintanGameDelegate* newDel, cards::CardStack* stack, QuintanSolver* newSolver,
                             std::shared_ptr<QuintanGameSession> newGame) {
    gameDelegate = newDel;
    handStack = stack;
    solver = newSolver;
    game = std::move(newGame);
    for (const auto& slot : slots)
        if (slot) slot->setup(this);
}

void QuintanScoreCard::reset() {
    for (const auto& slot : slots)
        if (slot) slot->reset();
}

void QuintanScoreCard::tapSlot(QuintanScoreSlot* slot) {
    if (gameDelegate) gameDelegate->slotTapped(slot);
}

QuintanScoreSlot* QuintanScoreCard::getSlot(HandType type) const {
    for (const auto& slot : slots)
        if (slot && slot->handType == type) return slot.get();
    return nullptr;
}

bool QuintanScoreCard::isSlotUsed(HandType type) const {
    const QuintanScoreSlot* slot = getSlot(type);
    return slot && slot->slotUsed;
}

// A burned row is used but holds 0, so it does not count as scored.
bool QuintanScoreCard::slotAlreadyScored(HandType type) const {
    const QuintanScoreSlot* slot = getSlot(type);
    return slot && slot->slotUsed && slot->score > 0;
}

// Three cards in each upper row give 30 + 60 + 90 + 120 + 150 = 450, exactly the bonus threshold.
// Open rows add whatever their score field holds.
float QuintanScoreCard::getUpperScoreTotal() const {
    float total = 0.0f;
    for (const auto& slot : slots)
        if (slot && static_cast<int>(slot->handType) < QuintanGameSession::upperRows)
            total += static_cast<float>(slot->score);
    return total;
}

int QuintanScoreCard::countOpenSlots() const {
    int open = 0;
    for (const auto& slot : slots)
        if (slot && !slot->slotUsed && !slot->isDisplayRow()) ++open;
    return open;
}

void QuintanScoreCard::highlightSlots() {
    if (!solver || !game || !handStack) return;
    // Solver and session must both be loaded with the same hand first: one decides whether a row
    // counts, the other what it is worth. Passing true to scoreHand keeps the preview from earning
    // points.
    solver->setupStack(*handStack);
    game->setupScoreCards(*handStack);
    for (const auto& slot : slots) {
        if (!slot || slot->isDisplayRow() || slot->slotUsed) continue;
        if (solver->doesHandCount(slot->handType, true)) {
            slot->previewScore(engine::Mathf::roundToInt(game->scoreHand(slot->handType, true)), previewMax);
            slot->setReady(true);
        } else {
            slot->previewScore(0, previewMax);
            slot->setReady(false);
        }
    }
}

void QuintanScoreCard::clearReadyStacks() {
    // Display rows are reopened too, although highlightSlots passes over them.
    for (const auto& slot : slots)
        if (slot && !slot->slotUsed) slot->setOpen();
}

void QuintanScoreCard::scoreSlot(QuintanScoreSlot* slot, int score) {
    if (!slot) return;
    slot->scoreSlot(score);
    if (score > 0 && slot->fxScore) spawnFX(slot->fxScore, scorePosition(*slot));
}

void QuintanScoreCard::burnSlot(QuintanScoreSlot* slot) {
    if (!slot) return;
    // A score of 0 skips the scoring flash, so the burn flash is the one seen.
    scoreSlot(slot, 0);
    spawnFX(fxBurnSlot, scorePosition(*slot));
}

void QuintanScoreCard::previewSlotScore(HandType type, int score, int scoreMax) {
    if (QuintanScoreSlot* slot = getSlot(type)) slot->previewScore(score, scoreMax);
}

void QuintanScoreCard::spawnFX(const foundation::Prefab& prefab, engine::Vec3 pos) {
    if (!prefab || !prefabPool) return;
    engine::SceneObject* fx = prefabPool->getInstance(prefab);
    if (!fx) return;
    // Parent first, then position: the world position set last is not disturbed by the move.
    if (fxParent) fx->setParent(fxParent.get(), false);
    fx->setAsLastSibling();
    fx->transform().setPosition(pos);
}

void QuintanScoreCard::showMajorHandHighlight(bool enabled) {
    if (handOutlineAnim) handOutlineAnim->setEnabled(enabled);
    if (handOutlineImage) handOutlineImage->setColor(handOutlineColorBase);
    if (flareFX) flareFX->setActive(enabled);
}

engine::Sequence QuintanScoreCard::showIntro() {
    for (const auto& slot : introSlots) {
        if (slot) {
            slot->startSequence(slot->animateIntro());
            if (slot->fxIntro) spawnFX(slot->fxIntro, slot->transform().position());
        }
        // The wait also runs for an empty entry, so the rhythm stays even.
        co_await engine::waitSeconds(introSlotDelay);
    }
}

}  // namespace quintan
