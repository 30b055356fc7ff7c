/*
 * Checks whether one card may lie on another within a run, using a table of card pairs per
 * stacking rule, and then whether filling a deck with runs of one suit yields the right cards. The
 * deck part counts values and suits, so it does not depend on the order within a run.
 */
#include "cards/model/CardRuns.h"

#include <gtest/gtest.h>

#include <map>

#include "cards/model/CardDeck.h"
#include "cards/model/DeckBuilder.h"

using cards::Card;
using cards::StackRule;
using V = Card::Value;
using S = Card::Suit;

TEST(CardRunsTest, ARunContinuesOneLowerInTheRulesSuitOrColor) {
    struct Case {
        const char* name;
        StackRule rule;
        Card beneath;
        Card above;
        bool continues;
    };
    const Case cases[] = {
        {"same suit, one lower", StackRule::SuitInOrderKA, {V::Nine, S::Spades}, {V::Eight, S::Spades}, true},
        {"same suit, one higher",
         StackRule::SuitInOrderKA,
         {V::Eight, S::Spades},
         {V::Nine, S::Spades},
         false},
        {"same suit, two lower",
         StackRule::SuitInOrderKA,
         {V::Nine, S::Spades},
         {V::Seven, S::Spades},
         false},
        {"same colour, other suit",
         StackRule::SuitInOrderKA,
         {V::Nine, S::Spades},
         {V::Eight, S::Clubs},
         false},
        {"Two then Ace", StackRule::SuitInOrderKA, {V::Two, S::Hearts}, {V::Ace, S::Hearts}, true},
        {"no wrap from Ace to King",
         StackRule::SuitInOrderKA,
         {V::Ace, S::Hearts},
         {V::King, S::Hearts},
         false},
        {"other colour, one lower",
         StackRule::AlternatingColors,
         {V::Nine, S::Spades},
         {V::Eight, S::Hearts},
         true},
        {"same colour", StackRule::AlternatingColors, {V::Nine, S::Spades}, {V::Eight, S::Clubs}, false},
        {"other colour, equal",
         StackRule::AlternatingColors,
         {V::Nine, S::Spades},
         {V::Nine, S::Hearts},
         false},
        {"upward rules build no runs",
         StackRule::SuitInOrderAK,
         {V::Nine, S::Spades},
         {V::Eight, S::Spades},
         false},
        {"nor do the others", StackRule::Random, {V::Nine, S::Spades}, {V::Eight, S::Spades}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order of the arguments matters: the card beneath must be the higher one, so nine
        // then eight continues a run and eight then nine does not.
        EXPECT_EQ(cards::continuesRun(c.rule, c.beneath, c.above), c.continues);
    }
}

TEST(DeckBuilderTest, SixRunsOfOneSuitAreSeventyEightCardsAndNoStandardDeck) {
    cards::CardDeck deck;
    cards::addSuitRuns(deck, S::Spades, 6);
    EXPECT_EQ(deck.numCards(), 78);
    EXPECT_EQ(deck.decks, 0) << "a shuffle(0, ...) keeps the cards";
    // Thirteen keys with six cards each account for all 78 cards, which rules out one value
    // missing while another is doubled.
    std::map<V, int> values;
    for (const auto& card : deck.cards) {
        EXPECT_EQ(card->suit, S::Spades);
        ++values[card->val];
    }
    EXPECT_EQ(values.size(), 13u);
    for (const auto& [value, count] : values) EXPECT_EQ(count, 6) << Card::ToString(value);
    // This compares pointers, not card contents: positions 0 and 13 are the same place in the
    // first and second run, where a reused object would show.
    EXPECT_NE(deck.cards[0], deck.cards[13]) << "every card is its own object";

    // A count of zero adds nothing and also leaves the six earlier runs in place.
    cards::addSuitRuns(deck, S::Hearts, 0);
    EXPECT_EQ(deck.numCards(), 78);
}
