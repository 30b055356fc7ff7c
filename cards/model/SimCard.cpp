#include "cards/model/SimCard.h"

#include "cards/table/PlayingCard.h"

namespace cards {

void SimCard::copy(const Card& card) {
    val = card.val;
    suit = card.suit;
    faceUp = false;
}

void SimCard::copy(const PlayingCard& card) {
    copy(card.model ? *card.model : Card());
    faceUp = card.faceUp;
}

std::string SimCard::ToString() const { return Card::ToString() + SuitString(); }

}  // namespace cards
