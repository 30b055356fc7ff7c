/*
 * Tests one pair of neighbouring cards, the value step first and then the rule's suit or color.
 */
#include "cards/model/CardRuns.h"

namespace cards {

bool continuesRun(StackRule rule, const Card& beneath, const Card& above) {
    // A Six on a Seven passes (6 = 7 - 1); a King on an Ace does not, as runs never wrap.
    if (static_cast<int>(above.val) != static_cast<int>(beneath.val) - 1) return false;
    switch (rule) {
        case StackRule::SuitInOrderKA:
            return above.suit == beneath.suit;
        case StackRule::AlternatingColors:
            return above.suitColor() != beneath.suitColor();
        default:
            return false;
    }
}

}  // namespace cards
