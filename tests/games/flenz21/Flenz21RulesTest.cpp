/*
 * Checks the pure rules of the game without a table or a session. isWild looks at one card;
 * judgePlacement takes the state of a stack with the new card already on it and says which
 * outcomes apply. From those, clears() tells whether the stack goes and speed() how many kinds of
 * clear came together.
 */
#include <gtest/gtest.h>

#include <vector>

#include "games/flenz21/Flenz21Rules.h"

namespace {

using cards::Card;
using flenz21::judgePlacement;
using Suit = Card::Suit;
using Value = Card::Value;

}  // namespace

TEST(Flenz21RulesTest, OnlyTheBlackJacksAreWild) {
    EXPECT_TRUE(flenz21::isWild(Card(Value::Jack, Suit::Clubs)));
    EXPECT_TRUE(flenz21::isWild(Card(Value::Jack, Suit::Spades)));
    EXPECT_FALSE(flenz21::isWild(Card(Value::Jack, Suit::Hearts)));
    EXPECT_FALSE(flenz21::isWild(Card(Value::Jack, Suit::Diamonds)));
    EXPECT_FALSE(flenz21::isWild(Card(Value::Queen, Suit::Spades)));
}

TEST(Flenz21RulesTest, APlacementIsJudgedFromTheStackWithTheCardOnTop) {
    struct Row {
        const char* why;
        bool wild;
        int total;
        int cards;
        bool sevens;
        bool busts;
        // This is the rule switch passed in, while luckyOut is the result expected back.
        bool lucky;
        bool exact, luckyOut, bust, full, clears;
        int speed;
    };
    // Speed counts the wild, exact and full clears that hold at once: a wild card making 21 gives
    // 2, and so do five cards at 21. Three sevens add nothing of their own, so they stay at 1. A
    // wild card clears even at 27 and is no bust, and a bust takes away the full clear. With busts
    // off, 25 neither busts nor clears.
    const std::vector<Row> rows = {
        {"a plain card", false, 15, 2, false, true, false, false, false, false, false, false, 0},
        {"exactly 21", false, 21, 2, false, true, false, true, false, false, false, true, 1},
        {"a wild card over 21", true, 27, 3, false, true, false, false, false, false, false, true, 1},
        {"a wild card making 21", true, 21, 3, false, true, false, true, false, false, false, true, 2},
        {"five cards at 21", false, 21, 5, false, true, false, true, false, false, true, true, 2},
        {"five cards under 21", false, 14, 5, false, true, false, false, false, false, true, true, 1},
        {"three sevens with the rule", false, 21, 3, true, true, true, true, true, false, false, true, 1},
        {"three sevens without it", false, 21, 3, true, true, false, true, false, false, false, true, 1},
        {"over 21 with busts", false, 25, 3, false, true, false, false, false, true, false, false, 0},
        {"five cards over 21 bust, not full", false, 24, 5, false, true, false, false, false, true, false, false, 0},
        {"over 21 without busts is no bust", false, 25, 3, false, false, false, false, false, false, false, false, 0},
    };
    for (const Row& r : rows) {
        const auto p = judgePlacement(r.wild, r.total, r.cards, r.sevens, r.busts, r.lucky);
        EXPECT_EQ(p.exact, r.exact) << r.why;
        EXPECT_EQ(p.lucky7, r.luckyOut) << r.why;
        EXPECT_EQ(p.bust, r.bust) << r.why;
        EXPECT_EQ(p.full, r.full) << r.why;
        EXPECT_EQ(p.clears(), r.clears) << r.why;
        EXPECT_EQ(p.speed(), r.speed) << r.why;
    }
}
