#pragma once

namespace cards {

class PlayingCard;

// What an on-screen card asks of the game that owns it. The card never decides a move: it
// reports input here and runs the motions the game orders back.
class ICardGameDelegate {
public:
    virtual ~ICardGameDelegate() = default;

    // True when the game took the card into its drag pile (and called pickup on every card it
    // moved). The card always passes forced = false.
    virtual bool pickupCard(PlayingCard* card, bool forced) = 0;
    // The game lands the dragged cards (drop, dropThrow or dropAndFlip) and clears its drag
    // pile and the card's childStack. The card always passes onlyToParent = false.
    virtual void dropCard(PlayingCard* card, bool onlyToParent) = 0;
    // The game calls drag() on the card.
    virtual void dragCard(PlayingCard* card) = 0;
    // Matters only for a quick return of a dragged card: true stops its return drop.
    virtual bool tapCard(PlayingCard* card) = 0;
    // False makes every card tap-only.
    virtual bool dragAllowed() = 0;
    // True while the game holds a drag; it blocks new pick-ups.
    virtual bool isDraggingCard() = 0;
    // The bottom card of the drag pile, or null.
    virtual PlayingCard* getDragCard() = 0;
    // At the end of a tear-drop throw, just before the card lands.
    virtual void cardFinishedDrop(PlayingCard* card) = 0;
};

}  // namespace cards
