/*
 * Plays a pyramid solitaire round: it deals one card per table pile from the stock, turns taps and
 * drags into clears, and throws off the leftover cards at the end. Taps enter through tapCard and
 * drags through pickupCard and dropCard. Whatever changes the table ends in updateCardsMoved,
 * which refreshes what may move, tests for completion and drops a stale selection. Clears are
 * recorded for undo before their cards leave for doneStack, and a cleared card counts as gone at
 * once even while its flight is still being shown. Score, clear count and solved count live in the
 * shared session solGame.
 */
#include "games/pyramid/PyramidGameController.h"

#include <algorithm>
#include <utility>

#include "app/config/AppModel.h"
#include "app/screens/AlertDialog.h"
#include "app/sound/SolitaireAudioModel.h"
#include "cards/game/CardFit.h"
#include "cards/game/GameTimerView.h"
#include "cards/table/CardStack.h"
#include "cards/table/VisibleCards.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "foundation/util/Extensions.h"
#include "foundation/util/Tools.h"
#include "games/pyramid/PyramidGameSession.h"
#include "games/pyramid/PyramidScoringKeyView.h"

namespace pyramid {

using cards::CardStack;
using cards::PlayingCard;
using Impact = app::AudioModel::Impact;

namespace {

void lightImpact() { app::AudioModel::TriggerImpact(Impact::Light, 0.0f); }

}  // namespace

// --- creation ---

void PyramidGameController::takeSession() {
    // Draws, scoring and undo dereference solGame without a null check, so the session has to be
    // taken before any of them can run.
    solGame = activeOrNewSession<PyramidGameSession>();
    startSession(solGame);
}

void PyramidGameController::makeModels() {
    // The solver is handed plain pointers read at this moment, so the scene must have set the
    // piles by now. Unset table piles go in as null, which keeps each pile's position in the list
    // equal to its pyramid index.
    std::vector<CardStack*> table;
    for (const auto& pile : tableStacks) table.push_back(pile.get());
    std::vector<CardStack*> cells;
    for (const auto& cell : foundationStacks) cells.push_back(cell.get());
    solver.setupStacks(std::move(table), std::move(cells), drawStack.get(), wasteStack.get());
}

const cards::GameController::RecordKeys& PyramidGameController::recordKeys() const {
    // Static because callers receive a reference that has to outlive this call.
    static const RecordKeys keys{"FTUE_seen_pyramid", "HIGHSCORE_pyramid", "PYRAMID_"};
    return keys;
}

void PyramidGameController::prepareDeck() {
    // The deck object is made once and then reshuffled in place, so later rounds reuse it.
    if (!deck) deck = std::make_unique<cards::CardDeck>();
    deck->shuffle(1, -1);
}

void PyramidGameController::addGameParameters(const app::MultiplayerModel::MatchRules& rules) {
    solGame->addSolitaireParams(rules);
}

// Fits the card in world units, then hands the piles that world size and the grids the same size
// in local units. Both come from one fit, so changing only one of them would make cards and slots
// disagree.
void PyramidGameController::computeCardSize() {
    const engine::Rect own = foundation::Extensions::worldRect(transform());
    // The percentage becomes a fraction here: a stackWidthPct of 90 gives p = 0.9.
    const float p = stackWidthPct / 100.0f;
    cards::CardFit fit = cards::CardFit::acrossWidth(own.width, p, fitCardStackCount);
    engine::Rect firstRow = own;
    if (!tableStackGrids.empty() && tableStackGrids.front()) {
        firstRow = foundation::Extensions::worldRect(tableStackGrids.front()->transform());
        // The width-based fit is refined against the first row's own rectangle when that grid is
        // set; otherwise the controller's rectangle serves for both steps.
        fit = fit.within({firstRow.width, firstRow.height}, p, p);
    }
    cardW = fit.card().x;
    cardH = fit.card().y;
    // Grids lay out in local units, so world sizes are divided by the scale. A card 2 wide at
    // scale 0.01 needs a cell 200 wide. The lower bound keeps a zero scale from dividing by zero.
    const float unit = std::max(transform().lossyScale().x, 1e-6f);
    const engine::Vec2 cell{cardW / unit, cardH / unit};
    // Only the horizontal gap follows the fit; the vertical one is a fixed 5 local units.
    const engine::Vec2 spacing{fit.gap() / unit, 5.0f};
    std::vector<engine::GridLayoutGroup*> grids{drawStackGridV.get()};
    for (const auto& grid : tableStackGrids) grids.push_back(grid.get());
    for (auto* grid : grids) {
        if (!grid) continue;
        grid->setCellSize(cell);
        grid->setSpacing(spacing);
    }
    const engine::Vec2 size{cardW, cardH};
    for (const auto& pile : tableStacks)
        if (pile) pile->updateCardSize(size, firstRow);
    for (const auto& pile : foundationStacks)
        if (pile) pile->updateCardSize(size, firstRow);
    if (doneStack) doneStack->updateCardSize(size, firstRow);
    for (CardStack* pile : {drawStack.get(), wasteStack.get()})
        if (pile) pile->updateCardSize(size);
    for (CardStack* pile : {dragStack.get(), undoStack.get()}) {
        if (!pile || !pile->sceneObject().rectTransform()) continue;
        auto* rt = pile->sceneObject().rectTransform();
        // Half a cell to each side of the anchors: for a 200 by 280 cell the offsets are (100,
        // 140) and (-100, -140), which makes the rectangle exactly one cell when the anchors share
        // a point.
        rt->setOffsetMax(cell * 0.5f);
        rt->setOffsetMin(cell * -0.5f);
    }
}

void PyramidGameController::claimStockCards() {
    if (!drawStack) return;
    // The deal gives each dealt card its pyramid pile as origin, so this has to run again after a
    // reset as well as after spawning.
    for (const auto& card : drawStack->cards) {
        if (!card) continue;
        card->setOrigin(drawStack.get());
        card->setMoveable(true, true);
    }
}

void PyramidGameController::spawnCards() {
    DragGameController::spawnCards();
    claimStockCards();
}

void PyramidGameController::resetAllCards() {
    // The selection goes first, so no card is put back still marked as selected. claimStockCards
    // and sortToDeck see only what the stock holds at that moment, which is why they follow the
    // resets of the other piles.
    selectCard(nullptr);
    for (const auto& pile : tableStacks) resetStackCards(pile.get());
    for (const auto& cell : foundationStacks) resetStackCards(cell.get());
    resetStackCards(doneStack.get());
    resetStackCards(wasteStack.get());
    claimStockCards();
    if (drawStack && deck) drawStack->sortToDeck(*deck);
}

// --- the deal ---

// Pyramid has one track from the deal on; there is no pre-game music for a first touch to swap.
void PyramidGameController::playDealMusic() {
    if (audioModel) audioModel->PlayMusic(audioModel->music, true, true);
}

// Fills the piles in index order, one card each, pausing drawCardDelay after every card. A missing
// pile is skipped without a pause, and so are the remaining piles once the stock gives no card.
engine::Sequence PyramidGameController::dealFromDrawStack() {
    if (audioModel) playSound(audioModel->deckDealt);
    // The stock's cards are set unmoveable for the length of the deal; updateCardsMoveable,
    // reached from the last line, sets them moveable again.
    if (drawStack)
        for (const auto& card : drawStack->cards)
            if (card) card->setMoveable(false, true);
    for (const auto& pile : tableStacks) {
        PlayingCard* card = drawStack ? drawStack->topCard(true) : nullptr;
        if (!card || !pile) continue;
        pile->addCard(card, true, true);
        card->setOrigin(pile.get());
        liftToPlay(card);
        card->dropAndFlip(pile.get(), 0.0f, true, false, true, false);
        card->allowRaycasts(true);
        co_await engine::waitSeconds(drawCardDelay);
    }
    // Left until all piles are filled: a card whose covering piles were still waiting for their
    // cards would count as free.
    updateCardsMoved();
}

// --- the table after each change ---

int PyramidGameController::pyramidIndexOf(const CardStack* stack) const {
    if (!stack) return -1;
    for (size_t i = 0; i < tableStacks.size(); ++i)
        if (tableStacks[i].get() == stack) return static_cast<int>(i);
    return -1;
}

bool PyramidGameController::isPyramidCardFree(int index) const {
    // isFree decides which piles cover the index and asks this test whether each is empty. A
    // missing pile counts as empty, so it never blocks a card.
    return isFree(index, [this](int i) {
        const CardStack* pile = tableStacks[static_cast<size_t>(i)].get();
        return !pile || pile->numCards() == 0;
    });
}

void PyramidGameController::updateCardsMoved() {
    // The order matters: updateSelectedCard reads the moveable flags, so they have to be refreshed
    // before it runs.
    updateCardsMoveable();
    updateSolver();
    updateSelectedCard();
}

void PyramidGameController::updateCardsMoveable() {
    // Being moveable does not let a face-down stock card be lifted, since pickupCard also asks for
    // faceUp. A tap on one is turned into a draw.
    if (drawStack)
        for (const auto& card : drawStack->cards)
            if (card) card->setMoveable(true, true);
    for (const auto& cell : foundationStacks)
        if (PlayingCard* top = cell ? cell->topCard(false) : nullptr) top->setMoveable(true, false);
    for (size_t i = 0; i < tableStacks.size(); ++i)
        if (PlayingCard* card = tableStacks[i] ? tableStacks[i]->topCard(false) : nullptr)
            card->setMoveable(isPyramidCardFree(static_cast<int>(i)), false);
}

void PyramidGameController::updateSelectedCard() {
    // A selection survives a table change only while its card is still free and face up, so a
    // second tap cannot pair with a card that has since been covered.
    if (selectedCard && (!selectedCard->moveable || !selectedCard->faceUp)) selectCard(nullptr);
}

void PyramidGameController::updateSolvedCards() {
    // Counted afresh from the table instead of kept as a running total, so an undone clear needs
    // no correction. With 3 of 28 piles still holding a card, the result is 25.
    int empty = 0;
    for (const auto& pile : tableStacks)
        if (!pile || pile->numCards() == 0) ++empty;
    solGame->solvedCards = empty;
}

void PyramidGameController::updateSolver() {
    // Reached after every change to the table, so it leaves at once unless a live round has just
    // been completed.
    if (!roundLive() || !solver.checkGameComplete()) return;
    gameDone = true;
    // The solved count is only as fresh as its last recount, so it is renewed before the session
    // scores the finish.
    updateSolvedCards();
    solGame->scoreGameDone();
    if (tableStacks[0]) showScoreFrom(tableStacks[0]->getPosition());
    beginFinish();
    if (timerView) timerView->spawnGameComplete(nullptr);
    // With the record emptied, the final clear cannot be taken back while solveToFoundation is
    // emptying the piles.
    undoTrackClear();
    startSequence(solveToFoundation());
}

// Empties the stock, then the waste, then the active holding cells, one card per solveCardDelay.
// Five leftover cards at 0.1 s each take 0.5 s, and the closing pause brings the summary up after
// about 1 s.
engine::Sequence PyramidGameController::solveToFoundation() {
    std::vector<CardStack*> piles{drawStack.get(), wasteStack.get()};
    for (const auto& cell : foundationStacks)
        if (cell && cell->sceneObject().activeInHierarchy()) piles.push_back(cell.get());
    for (CardStack* pile : piles) {
        // The loop moves on because solveCardToFoundation takes the card off its pile through
        // throwToDone, which needs doneStack to be set.
        while (PlayingCard* card = pile ? pile->topCard(true) : nullptr) {
            solveCardToFoundation(card);
            co_await engine::waitSeconds(solveCardDelay);
        }
    }
    co_await engine::waitSeconds(0.5f);
    showGameSummary(endComplete);
}

void PyramidGameController::solveCardToFoundation(PlayingCard* card) {
    playClearSound();
    if (audioModel) playRandomPitch(audioModel->throwCard);
    lightImpact();
    card->showFace(false, false, false, 0.0f);
    throwToDone(card, 0.0f);
    if (dragStack) dragStack->removeAll();
    solGame->scoreCardRemain();
    showScoreFrom(card->getPosition());
}

float PyramidGameController::scoreTimeBonus(int /*reasonCode*/) {
    // The solved count is renewed first because the round can also end with cards still on the
    // pyramid, when updateSolver has not done it.
    updateSolvedCards();
    return solGame->scoreBonusTime(timeNow, timeMax);
}

int PyramidGameController::bonusCardScore() const {
    return engine::Mathf::roundToInt(solGame->scoreFromCards);
}

// --- the stock and the waste ---

void PyramidGameController::requestDrawCards(int num) {
    // A card still in hand goes back to its own pile first, so the draw and its undo step start
    // from a settled table.
    if (isDraggingCard()) dropCard(getDragCard(), true);
    if (num <= 0) num = solGame->drawCards;
    if (drawStack && drawStack->numCards() > 0) {
        // The draw runs first and its result is recorded, not num, because the stock may hold
        // fewer cards than were asked for.
        undoTrackDraw(drawCards(num));
    } else {
        // An empty waste is still a recycle, counted and charged.
        undoTrackRedraw();
        solGame->scoreWasteToHand();
        if (drawStack) showScoreFrom(drawStack->getPosition());
        redrawWasteCards(true);
    }
    selectCard(nullptr);
    updateCardsMoved();
}

int PyramidGameController::drawCards(int num) { return drawToWaste(drawStack.get(), wasteStack.get(), num); }

void PyramidGameController::redrawWasteCards(bool animated) {
    recycleWaste(wasteStack.get(), drawStack.get(), animated, true);
}

// --- card input ---

bool PyramidGameController::canPairCards(const PlayingCard* c1, const PlayingCard* c2) {
    // A missing card or model simply means no pair, so callers can pass the top of an empty pile
    // unchecked. Under the rule of 13, a 5 pairs with an 8.
    return c1 && c2 && c1->model && c2->model && valuesPair(c1->model->val, c2->model->val);
}

// The done pile lies off the table, yet a pointer held past the window's edge still reaches it.
bool PyramidGameController::cleared(const PlayingCard* card) const {
    return doneStack && card->parentStack.get() == doneStack.get();
}

bool PyramidGameController::foundationStackOpen(const PlayingCard* card) const {
    // Also decides whether a drag may clear a card that only the dragged one covers, since
    // moveCardsDoneAdjacent bounces the card off such an open cell.
    for (const auto& cell : foundationStacks)
        if (cell && cell->canAdd(card)) return true;
    return false;
}

void PyramidGameController::selectCard(PlayingCard* card) {
    // Selecting the same card again skips this step, so its marks are not removed just before
    // being set. Passing null is the way to deselect.
    if (selectedCard && selectedCard.get() != card) {
        selectedCard->clearSelected();
        selectedCard->clearHighlight();
    }
    selectedCard = card;
    if (!card) {
        if (scoreKey) scoreKey->reset();
        return;
    }
    card->setSelected();
    card->setHighlight(0.0f);
    if (audioModel) playRandomPitch(audioModel->selectCard);
    if (scoreKey && card->model) scoreKey->show(*card->model);
}

// Returns true only when the tap cleared something; a draw, a first selection and a refused tap
// all return false.
bool PyramidGameController::tapCard(PlayingCard* card) {
    if (!card || cleared(card)) return false;
    registerFirstInput();
    CardStack* pile = card->parentStack.get();
    if (!card->faceUp) {
        // Any face-down card of the stock triggers the draw, not just the top one. An empty stock
        // has no card to tap, so a recycle has to reach requestDrawCards by another route.
        if (pile && pile == drawStack.get() && pile->numCards() > 0) requestDrawCards(solGame->drawCards);
        return false;
    }
    if (!card->moveable) return false;
    const bool top = pile && pile->isTop(card);
    // A King clears alone, so it is handled before selection and never waits for a partner, even
    // when another card is already selected.
    if (top && card->model && isKing(card->model->val)) {
        playClearSound();
        if (audioModel) playRandomPitch(audioModel->throwCard);
        lightImpact();
        liftToPlay(card);
        // Recorded before moveCardsDone, which takes the card off the pile an undo has to return
        // it to.
        undoTrackMoveCardDone(card, nullptr);
        moveCardsDone(card, nullptr, -1.0f);
        if (dragStack) dragStack->removeAll();
        card->childStack = nullptr;
        solGame->scorePair(card, nullptr);
        showScoreFrom(card->getPosition());
        selectCard(nullptr);
        updateCardsMoved();
        return true;
    }
    if (!selectedCard && top) {
        selectCard(card);
        return false;
    }
    if (top && canPairCards(selectedCard.get(), card)) {
        // Held in a local because the clear empties selectedCard on the way.
        PlayingCard* first = selectedCard.get();
        liftToPlay(card);
        liftToPlay(first);
        if (dragStack) {
            dragStack->addCard(card, true, true);
            dragStack->addCard(first, true, true);
        }
        pairCards(first, card, true);
        updateCardsMoved();
        return true;
    }
    // Tapping the selected card a second time ends here too: 13 is odd, so no value pairs with
    // itself. The card shakes and the selection is dropped.
    if (audioModel) playRandomPitch(audioModel->shakeCard);
    card->shake();
    if (selectedCard) {
        selectedCard->shake();
        selectCard(nullptr);
    }
    return false;
}

bool PyramidGameController::pickupCard(PlayingCard* card, bool forced) {
    if (!card) return false;
    // A face-down stock card only serves draws: it is never lifted, so it can never pair.
    if (!forced && (!card->moveable || !card->faceUp || cleared(card))) return false;
    const CardStack* pile = card->parentStack.get();
    // Applies even to a forced pick-up: force overrides the moveable, face-up and done-pile
    // checks, but a card under another one is still refused.
    if (pile && !pile->isTop(card)) return false;
    if (!DragGameController::pickupCard(card, forced)) return false;
    // Set only after the shared pick-up has accepted the card, so onFrame starts highlighting for
    // a real drag only.
    showHighlight = true;
    if (scoreKey && card->model) scoreKey->show(*card->model);
    return true;
}

// Finds where a drop would land: among the piles that overlap the dragged card and could take it,
// the one whose centre is nearest. The waste is never a target, so a waste card pairs by being
// dragged itself or by taps.
CardStack* PyramidGameController::bestHoverStack(PlayingCard* card, bool checkFoundation,
                                                 bool allowAdjacentDrop) {
    if (!card || !card->model) return nullptr;
    const engine::Rect area = draggedArea(card);
    const engine::Vec2 centre = area.center();
    const CardStack* own = card->parentStack.get();
    CardStack* best = nullptr;
    float bestDistance = -1.0f;
    auto consider = [&](CardStack* pile) {
        const engine::Rect rect = pile->worldRect();
        // Only a negative overlap rules a pile out; rectangles that just touch still count.
        if (foundation::Tools::RectOverlap(rect, area) < 0.0f) return;
        const engine::Vec2 d = rect.center() - centre;
        const float distance = d.x * d.x + d.y * d.y;
        // A negative bestDistance means nothing has been found yet. Squared distances are enough
        // for comparing: an offset of (3, 4) gives 25 and beats (0, 6) with 36. On a tie the
        // earlier pile stays, so the pyramid wins over a holding cell.
        if (bestDistance < 0.0f || bestDistance > distance) {
            best = pile;
            bestDistance = distance;
        }
    };
    for (size_t i = 0; i < tableStacks.size(); ++i) {
        CardStack* pile = tableStacks[i].get();
        if (!pile || pile == own || pile->numCards() == 0) continue;
        PlayingCard* t = pile->topCard(false);
        if (!canPairCards(t, card)) continue;
        bool adjacent = false;
        // A covered partner is still allowed when the dragged card is its only cover. The dragged
        // card still counts as the top of its own pile, so one covering pile must hold it and the
        // other must be empty. If the other holds a card, the partner stays blocked.
        if (!t->moveable && allowAdjacentDrop) {
            if (const auto over = coveringPiles(static_cast<int>(i))) {
                const CardStack* a = tableStacks[static_cast<size_t>(over->first)].get();
                const CardStack* b = tableStacks[static_cast<size_t>(over->second)].get();
                auto holdsOnly = [card](const CardStack* p) { return p && p->isTop(card); };
                auto empty = [](const CardStack* p) { return !p || p->numCards() == 0; };
                adjacent = (holdsOnly(a) && empty(b)) || (holdsOnly(b) && empty(a));
            }
        }
        if (t->moveable || adjacent) consider(pile);
    }
    if (checkFoundation) {
        for (const auto& cellRef : foundationStacks) {
            CardStack* cell = cellRef.get();
            if (!cell || cell == own) continue;
            PlayingCard* t = cell->topCard(false);
            // A cell qualifies in two ways: it can park the dragged card, or the card parked there
            // pairs with it.
            if (cell->canAdd(card) || (t && t->moveable && canPairCards(t, card))) consider(cell);
        }
    }
    return best;
}

void PyramidGameController::dropCard(PlayingCard* card, bool onlyToParent) {
    if (!card) return;
    if (scoreKey) scoreKey->reset();
    // The same query as in updateHighlights, so the card lands on the pile that was highlighted
    // for the player.
    CardStack* target = onlyToParent ? nullptr : bestHoverStack(card, true, foundationStackOpen(card));
    if (!target || target == card->parentStack.get()) {
        // The shared return of a refused drop, which then runs afterDrop.
        DragGameController::dropCard(card, true);
        return;
    }
    PlayingCard* partner = target->topCard(false);
    // Pairing is tried before parking, so a partner waiting in a cell is cleared instead of being
    // treated as an obstacle.
    if (canPairCards(partner, card)) {
        pairCards(card, partner, false);
    } else if (target->canAdd(card)) {
        moveDraggedCards(card, card->parentStack.get(), target);
    }
    afterDrop();
}

void PyramidGameController::moveDraggedCards(PlayingCard* card, CardStack* source, CardStack* target) {
    if (!dragStack) return;
    // dragStack is counted before playMove runs, while it still holds what was dragged.
    if (audioModel)
        playRandomPitch(dragStack->numCards() > 1 ? audioModel->placeStack : audioModel->placeCard);
    playMove(card, dragStack.get(), source, target);
}

std::vector<CardStack*> PyramidGameController::dropCandidates(PlayingCard* /*card*/) {
    // Pyramid piles are left out because a card dropped there is either cleared with its partner
    // or sent back; it never stays.
    std::vector<CardStack*> cells;
    for (const auto& cell : foundationStacks) cells.push_back(cell.get());
    return cells;
}

void PyramidGameController::afterDrop() {
    selectCard(nullptr);
    showHighlight = false;
    updateCardsMoved();
}

std::vector<CardStack*> PyramidGameController::fadingPiles() {
    std::vector<CardStack*> piles;
    for (const auto& cell : foundationStacks) piles.push_back(cell.get());
    for (const auto& pile : tableStacks) piles.push_back(pile.get());
    piles.push_back(wasteStack.get());
    return piles;
}

cards::TableGameController::LayoutPiles PyramidGameController::layoutPiles() {
    std::vector<CardStack*> piles{drawStack.get()};
    for (const auto& pile : tableStacks) piles.push_back(pile.get());
    for (const auto& cell : foundationStacks) piles.push_back(cell.get());
    return {piles, piles, false};
}

void PyramidGameController::onFrame() {
    DragGameController::onFrame();
    if (showHighlight) updateHighlights();
}

void PyramidGameController::updateHighlights() {
    PlayingCard* dragged = getDragCard();
    // The drag can end without passing through afterDrop, so a missing drag card also switches the
    // highlighting off and clears what is left of it.
    if (!dragged) {
        showHighlight = false;
        clearAllHighlights(nullptr);
        return;
    }
    CardStack* target = bestHoverStack(dragged, true, foundationStackOpen(dragged));
    // An empty cell is a valid target but has no card to light up; top is then null and the call
    // below clears every highlight except the selected card's.
    PlayingCard* top = target ? target->topCard(false) : nullptr;
    // This runs on each frame of a drag, so the sound hangs on the result of setHighlight instead
    // of playing every time.
    if (top && top->setHighlight(0.0f) && audioModel) playSound(audioModel->highlightCard);
    clearAllHighlights(top);
}

void PyramidGameController::clearAllHighlights(const PlayingCard* except) {
    auto clear = [&](CardStack* pile) {
        PlayingCard* top = pile ? pile->topCard(false) : nullptr;
        // The selected card keeps its highlight, which belongs to selectCard and not to the drag.
        if (top && top != except && top != selectedCard.get()) top->clearHighlight();
    };
    for (const auto& pile : tableStacks) clear(pile.get());
    for (const auto& cell : foundationStacks) clear(cell.get());
}

// --- clears ---

void PyramidGameController::playClearSound() {
    // The count is passed before it is raised: the first clear plays with 0, the second with 1,
    // and so on.
    if (audioModel) audioModel->Play(audioModel->clearStack, solGame->clearedStacks, 0.0f);
    ++solGame->clearedStacks;
}

void PyramidGameController::showScoreFrom(engine::Vec3 position) {
    if (timerView) timerView->setScore(solGame->score, true, position, "");
}

void PyramidGameController::throwToDone(PlayingCard* card, float delay) {
    if (!card || !doneStack) return;
    // The piles change hands immediately and the delay only holds back the flight, so
    // updateCardsMoved can free the cards underneath without waiting for the animation.
    if (CardStack* pile = card->parentStack.get(); pile && pile != doneStack.get()) pile->removeCard(card);
    if (selectedCard.get() == card) selectCard(nullptr);
    doneStack->addCard(card, true, true);
    card->dropThrow(doneStack.get(), true, delay, travelLayer(), false, 1.0f);
}

// Clears c1 with c2 in one of three ways: colliding for two taps, thrown together for a drag onto
// a free card, or by way of a holding cell when c1 itself covers c2. c1 must not be null; c2 may
// be, except when its absence would make no pair to score.
void PyramidGameController::pairCards(PlayingCard* c1, PlayingCard* c2, bool collide) {
    if (c2 && dragStack) dragStack->addCard(c2, true, true);
    undoTrackMoveCardDone(c1, c2);
    if (collide) {
        moveCardsDoneCollide(c1, c2);
    } else if (!c2 || c2->moveable) {
        playClearSound();
        if (audioModel) playRandomPitch(audioModel->throwCard);
        lightImpact();
        moveCardsDone(c1, c2, -1.0f);
    } else {
        // c2 is not moveable here because c1 still covers it, the case bestHoverStack lets through
        // when a holding cell is open.
        moveCardsDoneAdjacent(c1, c2);
    }
    if (dragStack) dragStack->removeAll();
    c1->childStack = nullptr;
    solGame->scorePair(c1, c2);
    showScoreFrom(c1->getPosition());
}

void PyramidGameController::moveCardsDone(PlayingCard* c1, PlayingCard* c2, float cardDelay) {
    // Zero or less asks for the default. With throwCardDelay at 0.1, a call with -1 sends c1 at
    // once and c2 0.1 s later; c2 without a c1 leaves at once.
    if (cardDelay <= 0.0f) cardDelay = throwCardDelay;
    lightImpact();
    if (c1) throwToDone(c1, 0.0f);
    if (c2) throwToDone(c2, c1 ? cardDelay : 0.0f);
}

void PyramidGameController::moveCardsDoneCollide(PlayingCard* c1, PlayingCard* c2) {
    if (!c1 || !c2 || !doneStack) {
        moveCardsDone(c1, c2, -1.0f);
        return;
    }
    for (PlayingCard* card : {c1, c2}) {
        if (selectedCard.get() == card) selectCard(nullptr);
        card->setMoveable(true, false);
    }
    if (audioModel) playRandomPitch(audioModel->moveCollideReturn);
    if (CardStack* pile = c1->parentStack.get()) pile->removeCard(c1);
    // c1 joins the done pile before its bounce, so the rules see it as cleared while it is still
    // flying towards c2.
    doneStack->addCard(c1, true, true);
    // The callback runs later, when the card or the controller may be gone, so it holds Refs and
    // tests both before use.
    engine::Ref<PlayingCard> first(c1);
    engine::Ref<PyramidGameController> self(this);
    const float flight = c1->bounceToCard(c2, [first, self] {
        if (!first || !self) return;
        if (self->doneStack)
            first->dropThrow(self->doneStack.get(), true, 0.0f, self->travelLayer(), false, 1.0f);
        self->playClearSound();
        lightImpact();
    });
    // c2 starts moving only when c1 reaches it: with a flight of 0.3 s, it leaves after 0.3 s.
    throwToDone(c2, flight);
    // throwToDone has just added c2 after c1, so c1 is raised again to be drawn above it during
    // the bounce.
    c1->sceneObject().setAsLastSibling();
    // The first card lands in the done pile only at the end of its flight: nothing may take the
    // clear back before.
    holdPlayFor(flight);
}

void PyramidGameController::moveCardsDoneAdjacent(PlayingCard* c1, PlayingCard* c2) {
    // The open cell is only something to bounce off: c1 goes straight into the done pile and is
    // never added to the cell. Without an open cell, both cards are thrown off the plain way.
    CardStack* cell = nullptr;
    for (const auto& candidate : foundationStacks)
        if (candidate && candidate->canAdd(c1)) {
            cell = candidate.get();
            break;
        }
    if (!cell || !c1 || !doneStack) {
        moveCardsDone(c1, c2, -1.0f);
        return;
    }
    if (selectedCard.get() == c1) selectCard(nullptr);
    if (CardStack* pile = c1->parentStack.get()) pile->removeCard(c1);
    doneStack->addCard(c1, true, true);
    if (audioModel) playRandomPitch(audioModel->moveCollideStart);
    engine::Ref<PlayingCard> first(c1);
    engine::Ref<PyramidGameController> self(this);
    const float trip = c1->bounceOffStack(
        cell,
        [first, self] {
            if (!first || !self) return;
            self->playClearSound();
            if (self->doneStack)
                first->dropThrow(self->doneStack.get(), true, 0.0f, self->travelLayer(), false, 1.0f);
            lightImpact();
        },
        [self] {
            if (self && self->audioModel) self->playRandomPitch(self->audioModel->moveCollideReturn);
            lightImpact();
        });
    // c2 waits for the whole of c1's trip, so the covering card is seen to leave before the one
    // beneath follows.
    if (c2) throwToDone(c2, trip);
    c1->sceneObject().setAsLastSibling();
    // Holds play for the trip, as in the colliding clear, so an undo cannot interrupt the bounce.
    holdPlayFor(trip);
}

// --- undo ---

void PyramidGameController::beforeUndo(cards::MoveKind kind) {
    if (kind != cards::MoveKind::MoveCardDone || !undoMoveFrom) return;
    if (audioModel) playRandomPitch(audioModel->moveCard);
    // Steps the count back so the next clear repeats the same sound step: after three clears the
    // count is 3, an undo makes it 2, and the next clear plays with 2 again. It never goes below
    // zero.
    solGame->clearedStacks = std::max(0, solGame->clearedStacks - 1);
    if (PlayingCard* top = undoMoveFrom->topCard(false)) top->clearSelected();
}

void PyramidGameController::announceUndoMove(int /*cards*/, CardStack* from) {
    if (audioModel) playRandomPitch(audioModel->moveStack);
    if (PlayingCard* top = from->topCard(false)) top->clearSelected();
}

void PyramidGameController::afterUndo(cards::MoveKind /*kind*/) {
    // The returned cards change what is covered, so the moveable flags are worked out again before
    // play goes on.
    updateCardsMoved();
    selectCard(nullptr);
    if (timerView)
        timerView->setScore(
            solGame->score, true,
            scoreLabelTransform ? scoreLabelTransform->transform().position() : engine::Vec3{}, "");
}

// --- the end-game dialog ---

}  // namespace pyramid
