/*
 * Carries cards from pile to pile and keeps a record of the latest step so that it can be
 * reversed. A step is recorded before its cards move, because the record needs the old score and
 * the old piles; scoring and the turn of an uncovered card follow the move. Undo puts the score
 * back first, picks the reverse move by the recorded kind, lets the game follow up and then
 * empties the record. Games join in through virtual hooks for points, sounds, piles and their own
 * state.
 */
#include "cards/game/MoveGameController.h"

#include "app/sound/SolitaireAudioModel.h"
#include "cards/game/GameSession.h"
#include "cards/table/CardStack.h"
#include "cards/table/PlayingCard.h"
#include "engine/ui/Button.h"

namespace cards {

// --- a step of play ---

bool MoveGameController::playMove(PlayingCard* card, CardStack* run, CardStack* from, CardStack* to,
                                  bool scored) {
    // Without a card or a target nothing is recorded either, so the previous step can still be
    // undone. A null `from` is allowed: the card then simply arrives and nothing is uncovered.
    if (!card || !to) return false;
    // Asked before the cards leave: afterwards the pile no longer knows what lay under them.
    const bool flipped = from && from->willFlipAfter(card);
    if (run) {
        recordRun(run, from, to, flipped);
        moveRun(run, from, to, dropCardDelay, scored);
        // Emptied only now, since both the record and the move read the run's card list.
        run->removeAll();
        card->childStack = nullptr;
    } else {
        liftToPlay(card);
        recordMove({card}, from, to, flipped);
        moveOne(card, from, to, 0.0f, scored);
    }
    // Has to follow the move: only when the cards have left is the uncovered card on top of
    // `from`. `flipped` is true only when `from` exists.
    if (flipped) turnUncovered(from);
    return flipped;
}

void MoveGameController::moveOne(PlayingCard* card, CardStack* from, CardStack* to, float delay,
                                 bool scored) {
    if (!card || !to) return;
    if (from) from->removeCard(card);
    to->addCard(card);
    card->drop(to, true, delay, travelLayer(), false, false);
    if (scored && card->model) scoreMovedCard(*card->model, from, to);
}

void MoveGameController::moveRun(CardStack* run, CardStack* from, CardStack* to, float step, bool scored) {
    if (!run || !to) return;
    if (from) from->removeStack(run);
    to->addStack(run, false);
    // Each card starts one `step` after the one before: with a step of 0.05, three cards leave at
    // 0, 0.05 and 0.1. Null entries are skipped and take up no time.
    float delay = 0.0f;
    for (const auto& card : run->cards) {
        if (!card) continue;
        card->drop(to, true, delay, travelLayer(), false, false);
        if (scored && card->model) scoreMovedCard(*card->model, from, to);
        delay += step;
    }
}

void MoveGameController::turnUncovered(CardStack* pile) {
    // A pile with nothing to turn makes no sound and scores nothing.
    if (!pile || !pile->flipTop()) return;
    if (audioModel) playSound(audioModel->flipCard);
    scoreTurnedCard(pile);
}

// --- the record ---

void MoveGameController::setUndoable(MoveKind kind) {
    lastAction = kind;
    if (undoBtn) undoBtn->setInteractable(kind != MoveKind::None);
    // Must be read before the step adds its points. For None the old value stays, which does no
    // harm because undo reads it only for a real kind.
    if (kind != MoveKind::None) undoScore = gameSession().score;
}

// Replaces whatever was recorded before, so only one step is ever held. Without an undoStack just
// the first card is kept, in undoCard: enough for undoSolveCard, while undoMoveStack and
// undoMoveCardsDone need the list and do nothing without it.
void MoveGameController::recordMove(const std::vector<PlayingCard*>& moved, CardStack* from, CardStack* to,
                                    bool flipped, MoveKind kind) {
    setUndoable(kind);
    if (undoStack) {
        undoStack->removeAll();
        // Forced and without layout: the cards stay where they are.
        for (PlayingCard* card : moved)
            if (card) undoStack->addCard(card, true, true);
    }
    undoCard = moved.empty() ? nullptr : moved.front();
    undoMoveFrom = from;
    undoMoveTo = to;
    undoMoveFlippedCard = flipped;
}

void MoveGameController::recordRun(CardStack* run, CardStack* from, CardStack* to, bool flipped) {
    std::vector<PlayingCard*> moved;
    if (run)
        for (const auto& card : run->cards) moved.push_back(card.get());
    recordMove(moved, from, to, flipped);
}

// Reads each card's parentStack, so it must be called while both cards still lie on their piles.
// For a lone card `second` is null: it is left out of the list and the target pile is null.
void MoveGameController::recordClear(PlayingCard* first, PlayingCard* second) {
    recordMove({first, second}, first ? first->parentStack.get() : nullptr,
               second ? second->parentStack.get() : nullptr, false, MoveKind::MoveCardDone);
}

// Leaves the recorded cards and piles alone, since undoing a draw needs only the count and the
// game's own stock and waste.
void MoveGameController::recordDraw(int drawn) {
    setUndoable(MoveKind::DrawCards);
    undoDrawCardCount = drawn;
}

void MoveGameController::recordRedraw() { setUndoable(MoveKind::RedrawWaste); }

// The score, the draw count and the flip mark keep their old values; with lastAction at None,
// undoLastAction does not read them.
void MoveGameController::clearRecord() {
    setUndoable(MoveKind::None);
    if (undoStack) undoStack->removeAll();
    undoCard = nullptr;
    undoMoveFrom = nullptr;
    undoMoveTo = nullptr;
}

// --- undo ---

void MoveGameController::restoreScore(float before) { gameSession().undoScore(before); }

void MoveGameController::announceUndoMove(int cards, CardStack* /*from*/) {
    if (audioModel) playSound(cards > 1 ? audioModel->moveStack : audioModel->moveCard);
}

void MoveGameController::undoLastAction() {
    const MoveKind kind = lastAction;
    if (kind != MoveKind::None) {
        restoreScore(undoScore);
        beforeUndo(kind);
    }
    switch (kind) {
        case MoveKind::MoveStack:
            undoMoveStack(undoStack.get(), undoMoveFrom.get(), undoMoveTo.get(), undoMoveFlippedCard);
            break;
        case MoveKind::MoveCardDone:
            undoMoveCardsDone(undoStack.get(), undoMoveFrom.get(), undoMoveTo.get());
            break;
        case MoveKind::SolveCard:
            undoSolveCard();
            break;
        case MoveKind::RedrawWaste:
            undoRedraw();
            break;
        case MoveKind::DrawCards:
            undoDrawCards(undoDrawCardCount);
            break;
        case MoveKind::None:
            break;
    }
    // The record is cleared only after this, so the game's follow-up can still read the piles and
    // cards of the step. With nothing to undo it is called with None.
    afterUndo(kind);
    clearRecord();
}

void MoveGameController::undoMoveStack(CardStack* moved, CardStack* from, CardStack* to, bool flipTop) {
    if (!moved || !from || !to) return;
    announceUndoMove(moved->numCards(), from);
    // Comes before the cards return, while the card the step uncovered is still the top of `from`;
    // afterwards the returned run would cover it.
    if (flipTop) from->undoFlipTop();
    to->removeStack(moved);
    from->addStack(moved, false);
    float delay = 0.0f;
    for (const auto& card : moved->cards) {
        if (!card) continue;
        liftToPlay(card.get());
        card->drop(from, true, delay, travelLayer(), false, false);
        delay += dropCardDelay;
    }
    from->updateCards(0, true);
}

void MoveGameController::undoMoveCardsDone(CardStack* undo, CardStack* stack1, CardStack* stack2) {
    if (!undo || !stack1 || undo->numCards() == 0) return;
    auto restore = [this](PlayingCard* card, CardStack* pile, float delay) {
        if (!card || !pile) return;
        // Takes the card off the pile it was cleared to, so it does not stay listed there as well;
        // skipped when it already lies on its old pile.
        if (CardStack* now = card->parentStack.get(); now && now != pile) now->removeCard(card);
        pile->addCard(card, true, true);
        card->showFace(false, false, false, 0.0f);
        liftToPlay(card);
        card->drop(pile, true, delay, travelLayer(), false, false);
    };
    // The list keeps the order given to recordClear, so entry 0 belongs to `stack1` and entry 1 to
    // `stack2`. A lone card ends here.
    restore(undo->cards[0].get(), stack1, 0.0f);
    if (undo->numCards() > 1) restore(undo->cards[1].get(), stack2, clearReturnDelay());
}

// Works from undoCard rather than the undoStack list, so a game that records this kind needs no
// undoStack.
void MoveGameController::undoSolveCard() {
    PlayingCard* card = undoCard.get();
    CardStack* from = undoMoveFrom.get();
    CardStack* to = undoMoveTo.get();
    if (!card || !from || !to) return;
    to->removeCard(card, true);
    from->addCard(card);
    liftToPlay(card);
    card->drop(from, true, 0.0f, travelLayer(), false, false);
}

void MoveGameController::undoDrawCards(int num) {
    undrawToStock(wastePile(), stockPile(), num, undrawStyle());
}

void MoveGameController::undoRedraw() {
    CardStack* stock = stockPile();
    CardStack* waste = wastePile();
    if (!stock || !waste) return;
    if (audioModel) playSound(audioModel->redrawWaste);
    // Cards go over from the top of the stock down: a stock of A, B, C with C on top gives the
    // waste C first and A last, which reverses their order. All drop without delay or travel
    // layer.
    while (PlayingCard* card = stock->topCard(true)) {
        card->showFace(false, false, false, 0.0f);
        waste->addCard(card);
        liftToPlay(card);
        card->drop(waste, false, 0.0f, nullptr, false, false);
        // Lets the card take touches again now that it is back on the waste.
        card->allowRaycasts(true);
    }
}

}  // namespace cards
