/*
 * Sums cards with aces low and notes any ace for the soft total.
 */
#include "cards/model/BlackjackTotal.h"

namespace cards {

void BlackjackTotal::add(const Card& card) {
    lowest_ += card.BlackjackValue();
    if (card.val == Card::Value::Ace) hasAce_ = true;
}

}  // namespace cards
