/*
 * Copies a card's value and suit face down, and renders a card as text.
 */
#include "cards/model/SimCard.h"

namespace cards {

void SimCard::copy(const Card& card) {
    val = card.val;
    suit = card.suit;
    faceUp = false;
}

std::string SimCard::ToString() const { return Card::ToString() + SuitString(); }

}  // namespace cards
