#pragma once

#include <string>

#include "cards/model/Card.h"

namespace cards {

// A card of the model-only piles that a deal is played out on before the player sees it: a
// `Card` with its own face, and nothing on screen.
class SimCard : public Card {
public:
    bool faceUp = false;

    // Value and suit of `card`, face down.
    void copy(const Card& card);
    // The on-screen card's face, value and suit; a card without a model copies as a new card.
    // Any card that shows a face over a model will do, so the model names no card of the table.
    template <class Shown>
    requires requires(const Shown& shown) {
        shown.model;
        bool{shown.faceUp};
    }
    void copy(const Shown& card) {
        copy(card.model ? static_cast<const Card&>(*card.model) : Card());
        faceUp = card.faceUp;
    }
    // The value text followed directly by the suit letter: "10H".
    std::string ToString() const override;
};

}  // namespace cards
