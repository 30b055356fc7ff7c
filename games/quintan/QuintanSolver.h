#pragma once

#include <array>
#include <vector>

#include "cards/model/Card.h"
#include "engine/core/Ref.h"
#include "games/quintan/QuintanGameSession.h"

namespace cards {
class CardStack;
}  // namespace cards

namespace quintan {

// Answers whether the hand qualifies for a row of the score card. It reads only a snapshot of
// the hand: the natural cards counted by Quintan value (Ace 0, Ten 1 ... King 4) and by suit,
// and the jokers, which are wild everywhere and whose suit no test reads.
class QuintanSolver {
public:
    std::array<int, 5> cardCounts{};
    std::array<int, 4> suitCounts{};
    int wildCount = 0;

    void setup() { resetCards(); }
    void resetCards();
    void setupStack(const cards::CardStack& stack);
    void setupCards(const std::vector<cards::Card>& hand);

    // The strict form previews a row: an upper row then asks for a card of its value or a joker.
    // The non-strict form decides a spend, so an upper row takes any hand (and may score 0).
    bool doesHandCount(HandType handType, bool strict) const;
    bool handHasCards(cards::Card::Value val, bool strict) const;
    bool handContainsCombo(int comboLen) const;
    bool handContainsFullHouse() const;
    bool handContainsRun(int runLen) const;
    bool handContainsRoyalFlush() const;

private:
    void count(const cards::Card& card);
    int naturals(cards::Card::Value val) const;
};

}  // namespace quintan
