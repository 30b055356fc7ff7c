/*
 * Sums blackjack hands by two routes: a table of hands given as whole lists, then cards added
 * singly and through shared pointers. On each route an ace is worth eleven only while the hand
 * stays at 21 or below.
 */
#include "cards/model/BlackjackTotal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using cards::BlackjackTotal;
using cards::Card;

namespace {

// "A69" is an ace, a six and a nine; "T" is ten and "X" a joker, as the card parser reads them.
std::vector<Card> hand(const std::string& values) {
    std::vector<Card> cards;
    for (char c : values) cards.emplace_back(Card::StringToVal(c), Card::Suit::Hearts);
    return cards;
}

}  // namespace

TEST(BlackjackTotalTest, AcesCountElevenWhileTheHandStaysAtOrBelowTwentyOne) {
    struct Case {
        const char* values;
        int sum, lowest;
        bool soft;
    };
    const Case cases[] = {
        {"", 0, 0, false},      {"A6", 17, 7, true},    {"A69", 16, 16, false}, {"AA", 12, 2, true},
        {"AK", 21, 11, true},   {"AKA", 12, 12, false}, {"KQ", 20, 20, false},  {"T9A", 20, 20, false},
        {"KQ2", 22, 22, false}, {"AAAA", 14, 4, true},  {"XA", 11, 1, true},    {"JQK", 30, 30, false},
    };
    for (const auto& c : cases) {
        // With "AKA" both aces fall to 1, so the best and lowest sums are 1 + 10 + 1 = 12 and the
        // hand is not soft. With "AAAA" one ace stays at 11: 14 over a lowest of 4.
        BlackjackTotal total(hand(c.values));
        EXPECT_EQ(total.blackjackSum(), c.sum) << c.values;
        EXPECT_EQ(total.lowestSum(), c.lowest) << c.values;
        EXPECT_EQ(total.soft(), c.soft) << c.values;
    }
}

TEST(BlackjackTotalTest, CountsCardByCardAndFromSharedCards) {
    BlackjackTotal total;
    total.add(Card(Card::Value::Ace, Card::Suit::Spades));
    total.add(Card(Card::Value::Six, Card::Suit::Spades));
    EXPECT_EQ(total.blackjackSum(), 17);
    // Keeping the ace at 11 would give 26, so an ace counted earlier must drop to 1: 1 + 6 + 9 =
    // 16.
    total.add(Card(Card::Value::Nine, Card::Suit::Spades));
    EXPECT_EQ(total.blackjackSum(), 16);

    std::vector<std::shared_ptr<Card>> shared = {std::make_shared<Card>(Card::Value::Ace, Card::Suit::Clubs),
                                                 std::make_shared<Card>(Card::Value::Ace, Card::Suit::Clubs)};
    EXPECT_EQ(BlackjackTotal(shared).blackjackSum(), 12);
}
