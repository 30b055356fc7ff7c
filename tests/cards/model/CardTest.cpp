/*
 * Pins down the value type of a playing card: its defaults, its worth in several games, its texts
 * and parsers, its comparisons and its sorts. Tables feed in plain integers and characters,
 * including ones outside the named values, to fix the fallback results. The comparison tests show
 * why equal cards in separate objects need care, and the sort tests then require stable orders
 * that do not inherit that behaviour.
 */
#include "cards/model/Card.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

using cards::Card;
using Value = Card::Value;
using Suit = Card::Suit;

namespace {

Value value(int n) { return static_cast<Value>(n); }

// Adds a space after each card, the last one included, so the expected strings below end in a
// space.
std::string names(const std::vector<Card>& list) {
    std::string out;
    for (const auto& c : list) out += c.ToString() + c.SuitString() + " ";
    return out;
}

}  // namespace

TEST(CardTest, ANewCardIsTheJokerOfClubs) {
    Card card;
    EXPECT_EQ(card.val, Value::Joker);
    EXPECT_EQ(card.suit, Suit::Clubs);
    EXPECT_EQ(card.ToString(), "");
    EXPECT_EQ(card.SuitString(), "C");
}

TEST(CardTest, PerGameValuesOfEveryRank) {
    struct Case {
        int val;
        int blackjack, poker, quintan;
    };
    // The Quintan value is the rank less 9, so a ten gives 1 and the joker -9, except that the ace
    // gives 0 just as the nine does. Poker lifts the ace to 14, while blackjack keeps it at 1 and
    // holds the face cards at 10.
    const Case cases[] = {
        {0, 0, 0, -9},   {1, 1, 14, 0},   {2, 2, 2, -7},   {5, 5, 5, -4},   {9, 9, 9, 0},
        {10, 10, 10, 1}, {11, 10, 11, 2}, {12, 10, 12, 3}, {13, 10, 13, 4},
    };
    for (const auto& c : cases) {
        Card card(value(c.val), Suit::Hearts);
        EXPECT_EQ(card.BlackjackValue(), c.blackjack) << c.val;
        EXPECT_EQ(card.CribbageValue(), c.blackjack) << c.val;
        EXPECT_EQ(card.PokerValue(), c.poker) << c.val;
        EXPECT_EQ(Card::GetPokerValue(value(c.val)), c.poker) << c.val;
        EXPECT_EQ(card.QuintanValue(), c.quintan) << c.val;
        EXPECT_EQ(Card::GetQuintanValue(value(c.val)), c.quintan) << c.val;
    }
}

TEST(CardTest, QuintanValuesMapBackOnlyForTheFiveQuintanRanks) {
    const std::pair<int, Value>
        cases[] =
            {
                {0, Value::Ace},           {1, Value::Ten}, {2, Value::Jack}, {3, Value::Queen},
                {4, Value::King},          {5, value(14)},  {-1, value(8)},   {-9, Value::Joker},
                {INT_MAX, value(INT_MAX)},  // held at the int range, not wrapped round
            };
    // Going back adds 9, so 4 gives 13, the king. The exception is 0, which both ace and nine
    // produce and which resolves to the ace.
    for (const auto& [q, expected] : cases) EXPECT_EQ(Card::GetValueForQuintan(q), expected) << q;
    // The round trip has to start from the Quintan value; starting from a nine it would pass
    // through 0 and return an ace.
    for (int q = 0; q <= 4; ++q) EXPECT_EQ(Card::GetQuintanValue(Card::GetValueForQuintan(q)), q);
    // Subtracting 9 here would overflow, so the result is held at the smallest int.
    EXPECT_EQ(Card::GetQuintanValue(value(INT_MIN)), INT_MIN);
}

TEST(CardTest, SuitColorsAndLetters) {
    const struct {
        int suit;
        Card::SuitColor color;
        const char* letter;
    } cases[] = {
        {0, Card::SuitColor::Black, "C"}, {1, Card::SuitColor::Red, "D"}, {2, Card::SuitColor::Red, "H"},
        {3, Card::SuitColor::Black, "S"}, {4, Card::SuitColor::Red, ""},  {-1, Card::SuitColor::Red, ""},
    };
    for (const auto& c : cases) {
        // Suits 4 and -1 match no named suit; they count as red and have no letter, so a colour
        // alone does not prove that the suit is valid.
        Card card(Value::Two, static_cast<Suit>(c.suit));
        EXPECT_EQ(card.suitColor(), c.color) << c.suit;
        EXPECT_EQ(card.SuitString(), c.letter) << c.suit;
    }
}

TEST(CardTest, ValueTextsHaveNoSuitLetter) {
    // Indexed by card value: entry 0 is the joker and entry 14 lies one past the king, and both
    // are empty.
    const char* texts[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", ""};
    for (int v = 0; v <= 14; ++v) EXPECT_EQ(Card::ToString(value(v)), texts[v]) << v;
    EXPECT_EQ(Card::ToString(value(-1)), "");
    Card tenOfHearts(Value::Ten, Suit::Hearts);
    EXPECT_EQ(tenOfHearts.ToString(), "10");
    EXPECT_EQ(tenOfHearts.SuitString(), "H");
}

TEST(CardTest, ParsersReadOneCharacter) {
    const std::pair<char, Value> values[] = {
        {'2', Value::Two},   {'9', Value::Nine},  {'T', Value::Ten},   {'t', Value::Ten},  {'J', Value::Jack},
        {'j', Value::Jack},  {'Q', Value::Queen}, {'q', Value::Queen}, {'K', Value::King}, {'k', Value::King},
        {'X', Value::Joker}, {'x', Value::Joker}, {'A', Value::Ace},   {'a', Value::Ace},  {'1', Value::Ace},
        {'0', Value::Ace},   {'?', Value::Ace},   {' ', Value::Ace},   {'\0', Value::Ace},
    };
    // Unrecognised characters, '1' and the null character among them, become an ace, so the parser
    // gives a caller no sign of bad input.
    for (const auto& [c, expected] : values) EXPECT_EQ(Card::StringToVal(c), expected) << c;
    const std::pair<char, Suit> suits[] = {
        {'C', Suit::Clubs},  {'c', Suit::Clubs},   {'D', Suit::Diamonds}, {'d', Suit::Diamonds},
        {'H', Suit::Hearts}, {'h', Suit::Hearts},  {'S', Suit::Spades},   {'s', Suit::Spades},
        {'Z', Suit::Spades}, {'\0', Suit::Spades},
    };
    // The fallback for suits is spades, so 'Z' and a real 'S' cannot be told apart afterwards.
    for (const auto& [c, expected] : suits) EXPECT_EQ(Card::StringToSuit(c), expected) << c;
}

TEST(CardTest, ComparisonsKeepTheirResults) {
    Card aceOfClubs(Value::Ace, Suit::Clubs);
    Card kingOfHearts(Value::King, Suit::Hearts);
    // Here the ace ranks above the king; the strict comparison below puts it under the two, which
    // reverses both signs.
    EXPECT_EQ(Card::CompareByValue(aceOfClubs, kingOfHearts), 1);
    EXPECT_EQ(Card::CompareByValue(kingOfHearts, aceOfClubs), -1);
    EXPECT_EQ(Card::CompareValueStrict(aceOfClubs, kingOfHearts), -1);
    EXPECT_EQ(Card::CompareValueStrict(kingOfHearts, aceOfClubs), 1);

    // Identity, not equality, gives 0.
    Card eight1(Value::Eight, Suit::Clubs);
    Card eight2(Value::Eight, Suit::Clubs);
    EXPECT_EQ(Card::CompareByValue(eight1, eight1), 0);
    // Both directions answer 1, so each eight claims to be the greater. A result of 1 therefore
    // does not prove a higher value.
    EXPECT_EQ(Card::CompareByValue(eight1, eight2), 1);
    EXPECT_EQ(Card::CompareByValue(eight2, eight1), 1);
    EXPECT_EQ(Card::CompareValueStrict(eight1, eight1), 0);
    EXPECT_EQ(Card::CompareValueStrict(eight1, eight2), 1);

    // Plain values have no identity, so two aces do compare as 0 here. The ace is high, as in
    // CompareByValue.
    EXPECT_EQ(Card::CompareValue(Value::Ace, Value::Ace), 0);
    EXPECT_EQ(Card::CompareValue(Value::Ace, Value::King), 1);
    EXPECT_EQ(Card::CompareValue(Value::Two, Value::Three), -1);
}

TEST(CardTest, EqualsNeedsTheSuitAndPairsWithDoesNot) {
    Card a(Value::Seven, Suit::Clubs);
    // The argument is a separate temporary, so this equality looks at content, unlike the zero
    // result of the card comparisons.
    EXPECT_TRUE(a.Equals(Card(Value::Seven, Suit::Clubs)));
    EXPECT_FALSE(a.Equals(Card(Value::Seven, Suit::Spades)));
    EXPECT_TRUE(a.PairsWith(Card(Value::Seven, Suit::Spades)));
    EXPECT_FALSE(a.PairsWith(Card(Value::Eight, Suit::Clubs)));
}

// The comparisons above must not drive a sort; the sorts keep equal values in their order.
TEST(CardTest, SortsAreStableOnTheComparisonsOrder) {
    const std::vector<Card> hand = {
        {Value::Ace, Suit::Clubs},   {Value::Five, Suit::Hearts}, {Value::King, Suit::Spades},
        {Value::Five, Suit::Clubs},  {Value::Ace, Suit::Hearts},  {Value::Two, Suit::Diamonds},
        {Value::Five, Suit::Spades},
    };
    auto byValue = hand;
    Card::sortByValue(byValue);
    EXPECT_EQ(names(byValue), "2D 5H 5C 5S KS AC AH ");
    auto strict = hand;
    Card::sortByValueStrict(strict);
    EXPECT_EQ(names(strict), "AC AH 2D 5H 5C 5S KS ");
    auto inverted = hand;
    Card::sortByValueInverted(inverted);
    // Not the mirror image of the ace-high order: the values run downwards, but the fives keep
    // their hand order 5H 5C 5S, and AC stays before AH.
    EXPECT_EQ(names(inverted), "AC AH KS 5H 5C 5S 2D ");
}

TEST(CardTest, SortsTakeSharedCardsAndAProjection) {
    std::vector<std::shared_ptr<Card>> shared = {
        std::make_shared<Card>(Value::Nine, Suit::Clubs),
        std::make_shared<Card>(Value::Three, Suit::Hearts),
        std::make_shared<Card>(Value::Nine, Suit::Hearts),
    };
    auto firstNine = shared[0];
    Card::sortByValue(shared);
    EXPECT_EQ(shared[0]->val, Value::Three);
    EXPECT_EQ(shared[1], firstNine) << "the same objects, in their old order among equals";

    struct Holder {
        Card model;
    };
    std::vector<Holder> held = {{{Value::Two, Suit::Clubs}}, {{Value::Ace, Suit::Clubs}}};
    // The member pointer tells the sort where to find the card inside each element; the whole
    // holders are what move.
    Card::sortByValueInverted(held, &Holder::model);
    EXPECT_EQ(held[0].model.val, Value::Ace);
}

// A long run of equal values is where a comparator that is not an ordering breaks a sort.
TEST(CardTest, SortingManyEqualCardsKeepsEveryCard) {
    std::vector<Card> many;
    // Gives 67 kings and 133 aces with cycling suits, so a change of order among equal values
    // shows up in the names.
    for (int i = 0; i < 200; ++i)
        many.emplace_back(i % 3 == 0 ? Value::King : Value::Ace, static_cast<Suit>(i % 4));
    auto sorted = many;
    Card::sortByValue(sorted);
    ASSERT_EQ(sorted.size(), many.size());
    // Built by two passes instead of a sort: kings in their old order, then aces in theirs.
    // Comparing with it catches lost, doubled and reordered cards alike.
    std::vector<Card> expected;
    for (const auto& c : many)
        if (c.val == Value::King) expected.push_back(c);
    for (const auto& c : many)
        if (c.val == Value::Ace) expected.push_back(c);
    EXPECT_EQ(names(sorted), names(expected));
}
