#pragma once

#include <vector>

#include "cards/game/TableGameController.h"
#include "cards/model/Card.h"
#include "engine/core/Ref.h"

namespace cards {

class CardStack;
class PlayingCard;

// What the one step of undo would take back. Each game records only the kinds its play has.
enum class MoveKind {
    None = 0,
    MoveStack = 1,
    RedrawWaste = 2,
    DrawCards = 3,
    MoveCardDone = 4,
    SolveCard = 5
};

// The table whose play is single steps of cards from pile to pile, each of which the player may
// take back once. A step is written here once: the cards are lifted, the step is recorded with
// the score before it and whether it uncovers a face-down card, the cards fly to their new pile
// and are scored there, and the uncovered card turns. undoLastAction takes exactly that step
// back, and a second undo finds nothing. A game states only its scoring of a step and what
// follows one (its marks, its solver, its end tests); the steps it has no use for it never
// records.
class MoveGameController : public TableGameController {
public:
    using UndoAction = MoveKind;

    // Set by the scene where a game has one: a pile that only lists the cards of the step, so
    // that nothing lays them out there.
    engine::Ref<CardStack> undoStack;

    // --- the one step undo takes back ---
    UndoAction lastAction = UndoAction::None;
    // The score before the step.
    float undoScore = 0.0f;
    // The step's source and target pile; a clear of two cards keeps the second card's pile as
    // its target.
    engine::Ref<CardStack> undoMoveFrom;
    engine::Ref<CardStack> undoMoveTo;
    // The step uncovered a face-down card, which it turned.
    bool undoMoveFlippedCard = false;
    // The cards a draw turned.
    int undoDrawCardCount = 0;
    // The first card of the step.
    engine::Ref<PlayingCard> undoCard;

    // The record emptied and the undo button off. A game on this record clears it in its
    // undoTrackClear, which the flow runs at creation, on the first frame and at every deal; a
    // game that keeps its own undo leaves the button to it.
    void clearRecord();
    // Takes the recorded step back: the score before it, then its cards; then the game's own
    // follow-up, and the record is cleared.
    void undoLastAction();

    // --- the cards of a step going back ---
    // The run listed in `moved` from `to` back onto `from`, lifted and dropped `dropCardDelay`
    // apart; with `flipTop` the card it had uncovered turns face down again first.
    void undoMoveStack(CardStack* moved, CardStack* from, CardStack* to, bool flipTop = false);
    // The first card listed in `undo` back onto `stack1` at once, the second onto `stack2`
    // clearReturnDelay later, each face up.
    void undoMoveCardsDone(CardStack* undo, CardStack* stack1, CardStack* stack2);
    // The played card back from the waste onto its column.
    void undoSolveCard();
    // Up to `num` cards back from the waste onto the stock.
    void undoDrawCards(int num);
    // Every stock card back onto the waste, face up, at once.
    void undoRedraw();

protected:
    // --- a step of play ---
    // `card` alone, or the run lifted at it into `run` (the drag pile), from `from` onto `to`: the
    // one step of undo, then the move (a run's cards `dropCardDelay` apart, each scored unless
    // `scored` is false), the drag pile emptied, and the uncovered card turned. True when one
    // turned.
    bool playMove(PlayingCard* card, CardStack* run, CardStack* from, CardStack* to, bool scored = true);
    // The moves alone, unrecorded.
    void moveOne(PlayingCard* card, CardStack* from, CardStack* to, float delay, bool scored = true);
    void moveRun(CardStack* run, CardStack* from, CardStack* to, float step, bool scored = true);
    // The top card of `pile` turned face up when it lies face down, with its sound; the game
    // then scores it.
    void turnUncovered(CardStack* pile);

    // --- the record ---
    void recordMove(const std::vector<PlayingCard*>& moved, CardStack* from, CardStack* to, bool flipped,
                    MoveKind kind = MoveKind::MoveStack);
    // The cards of the drag pile (or any pile lifted as one run).
    void recordRun(CardStack* run, CardStack* from, CardStack* to, bool flipped);
    // A pair, or a lone card, cleared off the table: each remembers its own pile.
    void recordClear(PlayingCard* first, PlayingCard* second);
    // Before the draw, with the count it turned set once it is known.
    void recordDraw(int drawn);
    void recordRedraw();

    // --- the game's part ---
    // The points of one card of a step landing on `to`.
    virtual void scoreMovedCard(const Card& /*card*/, CardStack* /*from*/, CardStack* /*to*/) {}
    // The points of the card a step uncovered and turned, now the top of `pile`.
    virtual void scoreTurnedCard(CardStack* /*pile*/) {}
    // The score put back before an undo moves its cards.
    virtual void restoreScore(float before);
    // The sound of a step's `cards` going back, and anything marked on `from`, the pile they
    // return to.
    virtual void announceUndoMove(int cards, CardStack* from);
    // The game's own state an undo of a step of `kind` restores, before its cards go back.
    virtual void beforeUndo(MoveKind /*kind*/) {}
    // What follows an undo (marks, solver, the score display), asked also when there was
    // nothing to take back.
    virtual void afterUndo(MoveKind /*kind*/) {}
    // The stock and the waste a draw or a recycle moves between; null where a game has none.
    virtual CardStack* stockPile() { return nullptr; }
    virtual CardStack* wastePile() { return nullptr; }
    // How a draw taken back turns its cards.
    virtual UndrawStyle undrawStyle() const { return {}; }
    // How long after the first card of a cleared pair the second lands back.
    virtual float clearReturnDelay() const { return dropCardDelay; }

private:
    void setUndoable(MoveKind kind);
};

}  // namespace cards
