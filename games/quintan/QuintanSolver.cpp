/*
 * Reduces a hand to counts by value and by suit plus a number of jokers, then answers each row's
 * question from those counts alone. setupStack or setupCards must run first, and again whenever
 * the hand changes, since no test looks back at the cards. doesHandCount picks the test for a row,
 * and the tests change nothing, so they can run in any order.
 */
#include "games/quintan/QuintanSolver.h"

#include "cards/table/CardStack.h"
#include "cards/table/PlayingCard.h"

namespace quintan {

using cards::Card;

void QuintanSolver::resetCards() {
    wildCount = 0;
    cardCounts.fill(0);
    suitCounts.fill(0);
}

// A joker enters neither array, so the tests can add wildCount to a natural count without counting
// a card twice.
void QuintanSolver::count(const Card& card) {
    if (card.val == Card::Value::Joker) {
        ++wildCount;
        return;
    }
    const int q = card.QuintanValue();
    const int s = static_cast<int>(card.suit);
    // Only the deck's own ranks count; anything else is no card of this game.
    if (q < 0 || q >= 5 || s < 0 || s >= 4) return;
    ++cardCounts[static_cast<size_t>(q)];
    ++suitCounts[static_cast<size_t>(s)];
}

void QuintanSolver::setupStack(const cards::CardStack& stack) {
    resetCards();
    // Empty entries and cards without a model add to no count.
    for (const auto& card : stack.cards)
        if (card && card->model) count(*card->model);
}

void QuintanSolver::setupCards(const std::vector<Card>& hand) {
    resetCards();
    for (const Card& card : hand) count(card);
}

int QuintanSolver::naturals(Card::Value val) const {
    const int q = Card::GetQuintanValue(val);
    return q >= 0 && q < 5 ? cardCounts[static_cast<size_t>(q)] : 0;
}

// strict matters to the five upper rows only; the other rows get the same answer for a preview and
// for a spend. The display rows fall to the default and never qualify.
bool QuintanSolver::doesHandCount(HandType handType, bool strict) const {
    switch (handType) {
        case HandType::CardsT:
            return handHasCards(Card::Value::Ten, strict);
        case HandType::CardsJ:
            return handHasCards(Card::Value::Jack, strict);
        case HandType::CardsQ:
            return handHasCards(Card::Value::Queen, strict);
        case HandType::CardsK:
            return handHasCards(Card::Value::King, strict);
        case HandType::CardsA:
            return handHasCards(Card::Value::Ace, strict);
        case HandType::Hand3x:
            return handContainsCombo(3);
        case HandType::Hand4x:
            return handContainsCombo(4);
        case HandType::Hand5x:
            return handContainsCombo(5);
        case HandType::HandFullHouse:
            return handContainsFullHouse();
        case HandType::HandStraightSm:
            return handContainsRun(4);
        case HandType::HandStraightLg:
            return handContainsRun(5);
        case HandType::HandRoyalFlush:
            return handContainsRoyalFlush();
        case HandType::HandRandom:
            return true;
        default:
            return false;
    }
}

bool QuintanSolver::handHasCards(Card::Value val, bool strict) const {
    if (!strict) return true;
    return wildCount > 0 || naturals(val) > 0;
}

bool QuintanSolver::handContainsCombo(int comboLen) const {
    // Jokers lower the number of natural cards needed: two Kings and one joker make three of a
    // kind, since 2 >= 3 - 1. A longer set also passes as a shorter one.
    for (int n : cardCounts)
        if (n >= comboLen - wildCount) return true;
    return false;
}

// Relies on a hand of five, as it never checks the card count. Jokers fill whatever is lacking, so
// only the naturals can rule it out: two Kings, two Aces and a joker pass with two values, while
// four Kings and a joker fail on the fourth King.
bool QuintanSolver::handContainsFullHouse() const {
    int values = 0;
    for (int n : cardCounts) {
        if (n > 3) return false;
        if (n > 0) ++values;
    }
    return values < 3;
}

bool QuintanSolver::handContainsRun(int runLen) const {
    // Both run lengths need Jack, Queen and King, so jokers go to those gaps first and only the
    // rest can serve at the ends. Ten, Jack, King and one joker spend it on the Queen: the Ten
    // still makes four, but five fails for want of an Ace.
    int spare = wildCount;
    for (Card::Value middle : {Card::Value::Jack, Card::Value::Queen, Card::Value::King}) {
        if (naturals(middle) > 0) continue;
        if (spare < 1) return false;
        --spare;
    }
    const bool ten = naturals(Card::Value::Ten) > 0;
    const bool ace = naturals(Card::Value::Ace) > 0;
    // Four in a row is Ten to King or Jack to Ace; five is Ten to Ace, the Ace only above the King.
    if (runLen == 4) return spare > 0 || ten || ace;
    if (!ten) {
        if (spare < 1) return false;
        --spare;
    }
    return ace || spare > 0;
}

// Jokers join whichever suit is tried: three Hearts and two jokers give 5, which passes.
bool QuintanSolver::handContainsRoyalFlush() const {
    // Each suit holds exactly Ten to Ace, so five cards of one suit are the royal flush.
    for (int n : suitCounts)
        if (n + wildCount > 4) return true;
    return false;
}

}  // namespace quintan
