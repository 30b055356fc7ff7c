#pragma once

#include <vector>

#include "cards/game/MoveGameController.h"
#include "cards/table/ICardDragDelegate.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"

namespace cards {

class CardStack;
class PlayingCard;

// The card table of the games whose cards are dragged between piles: the pick-up of a card
// with the run on it into the drag pile (the run stays in its pile until a move is made), the
// drag, the choice of the nearest accepting pile, and the return of a refused drop or of cards
// still held when play stops. A game names its piles and plays its moves on the shared step.
class DragGameController : public MoveGameController, public ICardDragDelegate {
public:
    // Set by the scene.
    engine::Ref<CardStack> dragStack;

    ICardDragDelegate* dragDelegate() override { return this; }
    bool pickupCard(PlayingCard* card, bool forced) override;
    void dropCard(PlayingCard* card, bool onlyToParent) override;
    void dragCard(PlayingCard* card) override;
    bool isDraggingCard() override;
    PlayingCard* getDragCard() override;

    // Among the accepting piles whose reach the dragged cards overlap, the one the player aims
    // at: the aimed point is the table under the pointer (the dragged cards' centre without one);
    // the pile whose reach lies nearest to it wins (none nearer than one that holds it), then the
    // one whose centre is nearest, then the earlier candidate. Null when none, and the cards then
    // go back.
    virtual CardStack* bestDropStack(PlayingCard* card);

protected:
    // The piles a drop may reach, in the order they are offered.
    virtual std::vector<CardStack*> dropCandidates(PlayingCard* card) = 0;
    // The dragged cards, picked up at `card`, go from `source` to `target`.
    virtual void moveDraggedCards(PlayingCard* card, CardStack* source, CardStack* target) = 0;
    // The dragged cards, picked up at `card`, back onto `parent`, the pile they came from.
    virtual void returnDraggedCards(PlayingCard* card, CardStack* parent);
    // After every drop, a move or not.
    virtual void afterDrop() {}
    // True for a column whose lane below its last card, down to the foot of the view, counts as
    // the column for a drop.
    virtual bool dropsIntoLane(const CardStack* /*pile*/) const { return false; }

    void releaseHeldCards() override;
    void clearHeldCards() override;
    void liftForThrow(PlayingCard* card) override;
    void afterThrow(PlayingCard* card) override;
    // The card's world rectangle, or the drag pile's while a run is dragged.
    engine::Rect draggedArea(PlayingCard* card) const;
    // Where a drop reaches `pile`: its world rectangle, with its lane where it has one.
    engine::Rect dropReach(const CardStack* pile) const;
};

}  // namespace cards
