#pragma once

namespace cards {

class PlayingCard;

// The drag half of a card game: the pick-up of a card into the game's drag pile, the drag and
// the drop. The card hands these on only while the game's input gate is open, except a drop,
// which always comes so that held cards never hang.
class ICardDragDelegate {
public:
    virtual ~ICardDragDelegate() = default;

    // True when the game took the card into its drag pile (and called pickup on every card it
    // moved). The card always passes forced = false.
    virtual bool pickupCard(PlayingCard* card, bool forced) = 0;
    // The game lands the dragged cards (drop, dropThrow or dropAndFlip) and clears its drag
    // pile and the card's childStack; onlyToParent sends them back where they came from.
    virtual void dropCard(PlayingCard* card, bool onlyToParent) = 0;
    // The game calls drag() on the card.
    virtual void dragCard(PlayingCard* card) = 0;
    // True while the game holds a drag; it blocks new pick-ups.
    virtual bool isDraggingCard() = 0;
    // The bottom card of the drag pile, or null.
    virtual PlayingCard* getDragCard() = 0;
};

}  // namespace cards
