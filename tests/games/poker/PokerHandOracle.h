#pragma once

#include <algorithm>
#include <array>
#include <vector>

#include "cards/model/Card.h"
#include "games/poker/PokerGameSession.h"

// A hand ranked the plain way, for checking the solver against: every five cards looked at
// directly, and the best of more cards as the best of all their five-card subsets.
namespace poker_test {

using HandType = poker::PokerGameSession::HandType;

struct Rank {
    HandType type = HandType::HighCard;
    // The high value in poker order (the ace 14), as the point tables score it.
    int high = 0;
    bool operator<(const Rank& o) const {
        return type != o.type ? static_cast<int>(type) < static_cast<int>(o.type) : high < o.high;
    }
    bool operator==(const Rank& o) const = default;
};

inline Rank rankFive(const std::array<const cards::Card*, 5>& hand) {
    std::array<int, 15> counts{};
    bool flush = true;
    for (const cards::Card* c : hand) {
        counts[static_cast<size_t>(c->PokerValue())] += 1;
        flush = flush && c->suit == hand[0]->suit;
    }
    int quad = 0, trips = 0, highPair = 0, pairs = 0, highest = 0, distinct = 0, lowest = 15;
    for (int v = 14; v >= 2; --v) {
        const int n = counts[static_cast<size_t>(v)];
        if (n == 0) continue;
        ++distinct;
        highest = std::max(highest, v);
        lowest = std::min(lowest, v);
        if (n == 4) quad = v;
        if (n == 3) trips = v;
        if (n == 2) {
            ++pairs;
            highPair = std::max(highPair, v);
        }
    }
    int straightTop = 0;
    if (distinct == 5 && highest - lowest == 4) straightTop = highest;
    if (distinct == 5 && highest == 14 && counts[5] && counts[4] && counts[3] && counts[2]) straightTop = 5;
    if (straightTop && flush)
        return {straightTop == 14 ? HandType::RoyalFlush : HandType::StraightFlush, straightTop};
    if (quad) return {HandType::FourOfAKind, quad};
    if (trips && pairs) return {HandType::FullHouse, trips};
    if (flush) return {HandType::Flush, highest};
    if (straightTop) return {HandType::Straight, straightTop};
    if (trips) return {HandType::ThreeOfAKind, trips};
    if (pairs == 2) return {HandType::TwoPair, highPair};
    if (pairs == 1) return {HandType::OnePair, highPair};
    return {HandType::HighCard, highest};
}

// The best five of five to seven cards.
inline Rank rankBest(const std::vector<const cards::Card*>& cards) {
    const int n = static_cast<int>(cards.size());
    Rank best;
    bool any = false;
    std::array<const cards::Card*, 5> hand{};
    for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b)
            for (int c = b + 1; c < n; ++c)
                for (int d = c + 1; d < n; ++d)
                    for (int e = d + 1; e < n; ++e) {
                        hand = {cards[a], cards[b], cards[c], cards[d], cards[e]};
                        const Rank r = rankFive(hand);
                        if (!any || best < r) best = r;
                        any = true;
                    }
    return best;
}

}  // namespace poker_test
