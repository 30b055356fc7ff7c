#pragma once

namespace cards {

class ICardDragDelegate;
class PlayingCard;

// What an on-screen card asks of the game that owns it. The card never decides a move: it
// reports input here and runs the motions the game orders back. Every touch it hands on first
// asks the game's one input gate; a game whose cards are also dragged gives its drag half.
class ICardGameDelegate {
public:
    virtual ~ICardGameDelegate() = default;

    // The game's input gate: while it is shut the card hands on no tap and no pick-up, and a
    // drop only sends the held cards back.
    virtual bool acceptsInput() const = 0;
    // A tap on the card (for a dragged card, a quick return counts as one). True when it made a
    // move; for a dragged card that stops its return drop.
    virtual bool tapCard(PlayingCard* card) = 0;
    // At the end of a tear-drop throw, just before the card lands.
    virtual void cardFinishedDrop(PlayingCard* /*card*/) {}
    // The drag half, or null when every card is tap-only.
    virtual ICardDragDelegate* dragDelegate() { return nullptr; }
};

}  // namespace cards
