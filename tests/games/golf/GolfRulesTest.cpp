/*
 * Checks Golf's two rule functions on plain values, without a table: which ranks pair, and when no
 * move is left. Each test walks a table of cases and names the failing one in its message.
 */
#include "games/golf/GolfRules.h"

#include <gtest/gtest.h>

#include <vector>

using cards::Card;
using V = cards::Card::Value;

namespace {

TEST(GolfRulesTest, ACardGoesOneRankUpOrDownWithKingAndAceNextToEachOther) {
    struct Case {
        V a;
        V b;
        bool pairs;
    };
    // King and Ace are 13 and 1, twelve apart, so a test for a difference of one would miss them.
    // The Joker pairs with neither end.
    const Case cases[] = {
        {V::King, V::Ace, true},    {V::Ace, V::King, true},    {V::Queen, V::King, true},
        {V::Two, V::Ace, true},     {V::Seven, V::Eight, true}, {V::Eight, V::Seven, true},
        {V::Three, V::Ace, false},  {V::Ace, V::Ace, false},    {V::Queen, V::Ace, false},
        {V::King, V::Two, false},   {V::Five, V::Seven, false}, {V::Joker, V::Ace, false},
        {V::Joker, V::King, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(golf::valuesPair(c.a, c.b), c.pairs)
            << static_cast<int>(c.a) << " on " << static_cast<int>(c.b);
}

TEST(GolfRulesTest, OutOfMovesLooksPastAParkAndAReturn) {
    struct Case {
        const char* name;
        int stock;
        // In order: the waste's top, the card under it and the card in the cell, with nullopt for
        // an empty place.
        golf::PlayState state;
        std::vector<V> playable;
        bool out;
    };
    // Parking needs a free cell. With 7 over 4, a 5 plays once the 7 is parked, but a 9 in the
    // cell blocks that.
    const Case cases[] = {
        {"cards in the stock", 3, {V::Seven, std::nullopt, std::nullopt}, {}, false},
        {"waste, cell and stock empty", 0, {}, {V::Five}, true},
        {"the waste's top plays", 0, {V::Seven, V::Four, std::nullopt}, {V::Six}, false},
        {"park the 7, play the 5 onto the 4", 0, {V::Seven, V::Four, std::nullopt}, {V::Five}, false},
        {"return the 9, play the 10", 0, {V::Seven, V::Four, V::Nine}, {V::Ten}, false},
        {"with the cell taken the card under the top does not count",
         0,
         {V::Seven, V::Four, V::Nine},
         {V::Five},
         true},
        {"nothing pairs", 0, {V::Seven, V::Four, std::nullopt}, {V::Ten, V::Two}, true},
        {"only the cell's card, and it pairs", 0, {std::nullopt, std::nullopt, V::King}, {V::Ace}, false},
        {"an empty table", 0, {V::Seven, std::nullopt, std::nullopt}, {}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(golf::outOfMoves(c.stock, c.state, c.playable), c.out) << c.name;
}

}  // namespace
