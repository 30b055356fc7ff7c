#pragma once

#include <functional>

#include "cards/model/Card.h"

namespace cards {

// The blackjack total of a hand, counted card by card: aces 1 and ten to king 10 (the lowest
// sum), and one ace counted as 11 when that does not pass 21, which makes the total soft.
class BlackjackTotal {
public:
    BlackjackTotal() = default;
    template <class Cards, class CardOf = std::identity>
    explicit BlackjackTotal(const Cards& cards, CardOf cardOf = {}) {
        for (const auto& c : cards) add(*toPointer(std::invoke(cardOf, c)));
    }

    void add(const Card& card);

    int lowestSum() const { return lowest_; }
    // The lowest sum plus 10 when that is 11 or less and the hand holds an ace.
    int blackjackSum() const { return soft() ? lowest_ + 10 : lowest_; }
    bool soft() const { return hasAce_ && lowest_ <= 11; }

private:
    static const Card* toPointer(const Card& card) { return &card; }
    template <class Pointer>
    requires requires(const Pointer& p) { *p; }
    static const Card* toPointer(const Pointer& pointer) { return &*pointer; }

    int lowest_ = 0;
    bool hasAce_ = false;
};

}  // namespace cards
