#pragma once

#include "cards/model/Card.h"

namespace flenz21 {

// A wild card clears whatever stack it lands on: a black jack.
inline bool isWild(const cards::Card& card) {
    return card.val == cards::Card::Value::Jack &&
           (card.suit == cards::Card::Suit::Clubs || card.suit == cards::Card::Suit::Spades);
}

// A stack clears at five cards without a bust.
inline constexpr int fullStackCards = 5;

// What one card landing on a stack makes of it, judged from the stack with the card on top.
struct Placement {
    bool wild = false;
    bool exact = false;
    bool lucky7 = false;
    bool bust = false;
    bool full = false;

    bool clears() const { return wild || exact || full; }
    // How fast its bubbles run: one step for each of wild, exact and full (lucky sevens adds none).
    int speed() const { return (wild ? 1 : 0) + (exact ? 1 : 0) + (full ? 1 : 0); }
};

// `total` is the stack's blackjack total (one ace counted 11 where that stays at or under 21),
// `cardCount` its cards, `allSevens` whether each of them is a seven.
inline Placement judgePlacement(bool wildCard, int total, int cardCount, bool allSevens, bool allowBusts,
                                bool allowLucky7) {
    Placement p;
    p.wild = wildCard;
    p.exact = total == 21;
    p.lucky7 = p.exact && allowLucky7 && cardCount == 3 && allSevens;
    p.bust = allowBusts && total > 21 && !wildCard;
    p.full = !p.bust && cardCount >= fullStackCards;
    return p;
}

}  // namespace flenz21
