/*
 * Exercises the pile used for simulated play, which holds pointers to cards that it does not own.
 * The fixture creates and keeps the cards, and the tests pass them between piles by forced or
 * rule-checked adds, splits and whole-pile moves. Because piles share pointers, copying a run
 * leaves the same card objects in both lists, and membership is a matter of identity. Much of what
 * is checked concerns edges: null cards, empty piles, indexes outside the list and cards that are
 * already present.
 */
#include "cards/model/SimCardStack.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>

using cards::Card;
using cards::SimCard;
using cards::SimCardStack;
using Rule = SimCardStack::Rule;
using Value = Card::Value;
using Suit = Card::Suit;

namespace {

// Owns the cards the piles of a test hold.
class SimCardStackTest : public ::testing::Test {
protected:
    SimCard* card(Value val, Suit suit, bool faceUp = true) {
        SimCard& c = cards_.emplace_back();
        c.copy(Card(val, suit));
        // Has to follow copy(), which leaves a card face down; set before it, the flag would be
        // lost.
        c.faceUp = faceUp;
        return &c;
    }
    // "7H 8S" from the bottom, a face-down card in brackets.
    static std::string text(const SimCardStack& pile) {
        std::string out;
        for (const SimCard* c : pile.cards) {
            if (!out.empty()) out += " ";
            // The text of a SimCard includes its suit letter, so a ten of spades reads "10S",
            // where the plain card's value text is only "10".
            out += c->faceUp ? c->ToString() : "[" + c->ToString() + "]";
        }
        return out;
    }
    SimCardStack pileOf(Rule rule, bool allowAnyRoot) {
        SimCardStack pile;
        pile.rule = rule;
        pile.allowAnyRoot = allowAnyRoot;
        return pile;
    }

private:
    // A deque keeps its elements in place when it grows at the end, so the pointers given out by
    // card() stay valid. A vector could reallocate and leave the piles with dangling pointers.
    std::deque<SimCard> cards_;
};

}  // namespace

TEST_F(SimCardStackTest, ANewPileIsAnEmptyAceUpPileThatTakesAnyRoot) {
    SimCardStack pile;
    EXPECT_EQ(pile.rule, Rule::SuitInOrderAK);
    EXPECT_TRUE(pile.allowAnyRoot);
    EXPECT_EQ(pile.numCards(), 0);
    EXPECT_EQ(pile.topCard(false), nullptr);
    EXPECT_TRUE(pile.canAdd(card(Value::Seven, Suit::Hearts))) << "any root, unlike the on-screen pile";

    SimCardStack kingDown;
    kingDown.rule = Rule::SuitInOrderKA;
    // The rule alone would want a king on an empty pile; the four is taken because allowAnyRoot
    // starts out true and changing the rule does not reset it.
    EXPECT_TRUE(kingDown.canAdd(card(Value::Four, Suit::Clubs)));
}

// Each row: a rule, whether any root is allowed, the top card (none: empty pile), whether it is
// face up, the card offered and the answer.
TEST_F(SimCardStackTest, PlacementByRule) {
    struct Case {
        Rule rule;
        bool anyRoot;
        // When false, the pile stays empty and the three top fields of the row are not used.
        bool hasTop;
        Value topVal;
        Suit topSuit;
        bool topUp;
        Value val;
        Suit suit;
        bool accepts;
        const char* why;
    };
    // The blackjack rows give no total, since the pile works it out from its own cards: a king
    // plus a queen makes 20, within the limit of 21. The face-down row offers a red seven on a
    // black eight, which would fit if the eight were face up, so the refusal can come only from
    // the hidden top.
    const Case cases[] = {
        {Rule::SuitInOrderAK,
         false,
         false,
         {},
         {},
         true,
         Value::Ace,
         Suit::Hearts,
         true,
         "an empty foundation takes an Ace"},
        {Rule::SuitInOrderAK, false, false, {}, {}, true, Value::Seven, Suit::Hearts, false, "only an Ace"},
        {Rule::SuitInOrderAK, true, false, {}, {}, true, Value::Seven, Suit::Hearts, true, "any root"},
        {Rule::SuitInOrderAK, false, true, Value::Ace, Suit::Hearts, true, Value::Two, Suit::Hearts, true,
         "one up, same suit"},
        {Rule::SuitInOrderAK, false, true, Value::Ace, Suit::Hearts, true, Value::Two, Suit::Diamonds, false,
         "other suit"},
        {Rule::SuitInOrderAK, false, true, Value::Ace, Suit::Hearts, true, Value::Three, Suit::Hearts, false,
         "two up"},
        {Rule::SuitInOrderKA,
         false,
         false,
         {},
         {},
         true,
         Value::King,
         Suit::Spades,
         true,
         "an empty pile takes a King"},
        {Rule::SuitInOrderKA, false, false, {}, {}, true, Value::Queen, Suit::Spades, false, "only a King"},
        {Rule::SuitInOrderKA, false, true, Value::Nine, Suit::Spades, true, Value::Eight, Suit::Spades, true,
         "one down, same suit"},
        {Rule::SuitInOrderKA, false, true, Value::Nine, Suit::Spades, true, Value::Ten, Suit::Spades, false,
         "one up"},
        {Rule::AlternatingColors,
         false,
         false,
         {},
         {},
         true,
         Value::King,
         Suit::Clubs,
         true,
         "an empty table pile takes a King"},
        {Rule::AlternatingColors,
         false,
         false,
         {},
         {},
         true,
         Value::Queen,
         Suit::Clubs,
         false,
         "only a King"},
        {Rule::AlternatingColors, true, false, {}, {}, true, Value::Two, Suit::Clubs, true, "any root"},
        {Rule::AlternatingColors, false, true, Value::Eight, Suit::Hearts, true, Value::Seven, Suit::Spades,
         true, "red eight, black seven"},
        {Rule::AlternatingColors, false, true, Value::Eight, Suit::Hearts, true, Value::Seven, Suit::Diamonds,
         false, "same colour"},
        {Rule::AlternatingColors, false, true, Value::Eight, Suit::Hearts, true, Value::Six, Suit::Clubs,
         false, "two down"},
        {Rule::AlternatingColors, false, true, Value::Eight, Suit::Spades, false, Value::Seven, Suit::Hearts,
         false, "a face-down top refuses, as on screen"},
        {Rule::OnlyOne, false, false, {}, {}, true, Value::Five, Suit::Clubs, true, "the one card"},
        {Rule::OnlyOne, false, true, Value::Five, Suit::Clubs, true, Value::Six, Suit::Clubs, false,
         "nothing more"},
        {Rule::Random, false, false, {}, {}, true, Value::Five, Suit::Clubs, true, "anything"},
        {Rule::Random, false, true, Value::Five, Suit::Clubs, true, Value::Jack, Suit::Hearts, true,
         "anything on anything"},
        {Rule::Poker,
         true,
         false,
         {},
         {},
         true,
         Value::Five,
         Suit::Clubs,
         true,
         "Poker takes anything, as on screen"},
        {Rule::Blackjack, true, false, {}, {}, true, Value::Two, Suit::Clubs, true, "a hand below 22"},
        {Rule::Blackjack, true, true, Value::King, Suit::Clubs, true, Value::Queen, Suit::Clubs, true,
         "20 is below 22"},
        {Rule::CribbageHand,
         true,
         false,
         {},
         {},
         true,
         Value::Two,
         Suit::Clubs,
         false,
         "no other rule accepts"},
        {static_cast<Rule>(42),
         true,
         false,
         {},
         {},
         true,
         Value::Two,
         Suit::Clubs,
         false,
         "an unknown rule refuses"},
    };
    for (const auto& c : cases) {
        SimCardStack pile = pileOf(c.rule, c.anyRoot);
        // The add is forced because many of these top cards, such as the nine of spades, could not
        // start an empty pile under the row's own rule.
        if (c.hasTop) pile.addCard(card(c.topVal, c.topSuit, c.topUp), true);
        SimCard* offered = card(c.val, c.suit);
        EXPECT_EQ(pile.canAdd(offered), c.accepts) << c.why;
        const int before = pile.numCards();
        // An unforced add must agree with canAdd, and the count then has to match the answer: one
        // more card after a yes, the same number after a no.
        EXPECT_EQ(pile.addCard(offered, false), c.accepts) << c.why;
        EXPECT_EQ(pile.numCards(), before + (c.accepts ? 1 : 0)) << c.why;
    }
}

TEST_F(SimCardStackTest, ForcedAddsSkipTheRuleButNeverAddTwiceOrANullCard) {
    SimCardStack pile = pileOf(Rule::SuitInOrderAK, false);
    SimCard* seven = card(Value::Seven, Suit::Hearts);
    EXPECT_FALSE(pile.addCard(seven, false));
    // The second argument overrides the rule that has just refused this seven on an empty ace-up
    // pile.
    EXPECT_TRUE(pile.addCard(seven, true));
    // The result says that the card lies in the pile, not that it was put there by this call, so
    // callers cannot count cards by it.
    EXPECT_TRUE(pile.addCard(seven, true)) << "already here: true, no second copy";
    EXPECT_EQ(pile.numCards(), 1);
    EXPECT_FALSE(pile.canAdd(nullptr));
    // Force overrides the rule only; a null card is still refused, which keeps null pointers out
    // of the list.
    EXPECT_FALSE(pile.addCard(nullptr, true));
    EXPECT_EQ(pile.numCards(), 1);
}

TEST_F(SimCardStackTest, ReadingByIndexAndOffsetStaysInsideThePile) {
    SimCardStack pile;
    SimCard* bottom = card(Value::King, Suit::Spades, false);
    SimCard* middle = card(Value::Queen, Suit::Hearts);
    SimCard* top = card(Value::Jack, Suit::Clubs);
    // The list runs from the bottom up, so the king gets index 0 and the jack index 2.
    for (SimCard* c : {bottom, middle, top}) pile.addCard(c, true);
    SimCard* stranger = card(Value::Two, Suit::Clubs);

    EXPECT_EQ(pile.getCard(0), bottom);
    EXPECT_EQ(pile.getCard(2), top);
    // peekCard counts down from the top while getCard counts up from the bottom: with three cards,
    // peekCard(2) is getCard(0).
    EXPECT_EQ(pile.peekCard(0), top);
    EXPECT_EQ(pile.peekCard(2), bottom);
    // Valid positions are 0 to 2, so -1 and 3 are the nearest ones outside; both ways of counting
    // answer null there.
    for (int outside : {-1, -100, 3, 1000}) {
        EXPECT_EQ(pile.getCard(outside), nullptr) << outside;
        EXPECT_EQ(pile.peekCard(outside), nullptr) << outside;
    }
    EXPECT_EQ(pile.getIndex(middle), 1);
    EXPECT_EQ(pile.getIndex(stranger), -1);
    EXPECT_TRUE(pile.isBot(bottom));
    EXPECT_TRUE(pile.isTop(top));
    EXPECT_FALSE(pile.isTop(middle));
    EXPECT_EQ(pile.numCardsDown(), 1);

    SimCardStack empty;
    // An empty pile answers null for its top card, so a bare pointer comparison would call null
    // the top. Both questions must say no.
    EXPECT_FALSE(empty.isBot(nullptr));
    EXPECT_FALSE(empty.isTop(nullptr));
    EXPECT_EQ(empty.peekCard(0), nullptr);
}

TEST_F(SimCardStackTest, TopCardRemovesOnlyWhenAsked) {
    SimCardStack pile;
    SimCard* a = card(Value::Ace, Suit::Hearts);
    SimCard* b = card(Value::Two, Suit::Hearts);
    pile.addCard(a, true);
    pile.addCard(b, true);
    EXPECT_EQ(pile.topCard(false), b);
    EXPECT_EQ(pile.numCards(), 2);
    // With true the card is returned and leaves the pile; the fixture still owns it, so the
    // pointer stays usable afterwards.
    EXPECT_EQ(pile.topCard(true), b);
    EXPECT_EQ(text(pile), "AH");
    EXPECT_EQ(pile.topCard(true), a);
    EXPECT_EQ(pile.topCard(true), nullptr);
}

TEST_F(SimCardStackTest, SplitMovesTheRunFromAnIndex) {
    SimCardStack from = pileOf(Rule::AlternatingColors, false);
    for (SimCard* c : {card(Value::King, Suit::Spades, false), card(Value::Nine, Suit::Hearts),
                       card(Value::Eight, Suit::Clubs), card(Value::Seven, Suit::Diamonds)})
        from.addCard(c, true);
    SimCardStack to = pileOf(Rule::AlternatingColors, false);
    to.addCard(card(Value::Ten, Suit::Spades), true);

    // The arguments are the index of the lowest card to move, the target pile and whether the
    // cards leave this one.
    EXPECT_FALSE(from.split(-1, &to, true)) << "a negative index changes nothing";
    EXPECT_EQ(text(from), "[KS] 9H 8C 7D");

    // Index 2 counts from the bottom, so 8C and 7D go across. The black eight would not be
    // accepted on the black ten, which shows that the rule is skipped. Without removal the same
    // two card objects now lie in both piles.
    EXPECT_TRUE(from.split(2, &to, false));
    EXPECT_EQ(text(to), "10S 8C 7D") << "forced adds, whatever the rule says";
    EXPECT_EQ(text(from), "[KS] 9H 8C 7D") << "kept without removeCards";

    // 8C and 7D are still in the target, and a forced add does not add a card twice, so the next
    // split needs an empty pile to receive its full run in order.
    to.removeAll();
    EXPECT_TRUE(from.split(1, &to, true));
    EXPECT_EQ(text(to), "9H 8C 7D");
    EXPECT_EQ(text(from), "[KS]");
    // Split does not turn over the card it uncovers: the king is still face down until this
    // separate call.
    from.flipTop();
    EXPECT_EQ(text(from), "KS");

    // Unlike a negative index, one past the top reports success, so a true result does not mean
    // that cards were moved.
    EXPECT_TRUE(to.split(5, nullptr, true)) << "past the top: nothing to move";
    EXPECT_EQ(to.numCards(), 3);
    // The null target is allowed: 8C and 7D are dropped from the list, but the card objects live
    // on in the fixture.
    EXPECT_TRUE(to.split(1, nullptr, true)) << "no target: the cards only leave";
    EXPECT_EQ(text(to), "9H");
}

TEST_F(SimCardStackTest, SplitAtZeroMovesEveryCard) {
    SimCardStack from;
    for (SimCard* c : {card(Value::Two, Suit::Clubs), card(Value::Three, Suit::Clubs)}) from.addCard(c, true);
    SimCardStack to;
    // The cards arrive in the order they had, bottom first; taking them one by one off the top
    // would have reversed them.
    EXPECT_TRUE(from.split(0, &to, true));
    EXPECT_EQ(from.numCards(), 0);
    EXPECT_EQ(text(to), "2C 3C");
}

TEST_F(SimCardStackTest, FlipTopTurnsACopiedCardUpOnce) {
    SimCardStack pile;
    SimCard* c = card(Value::Five, Suit::Hearts);
    // Copying replaces value and suit and also turns the face-up five down, which is why the next
    // text is in brackets.
    c->copy(Card(Value::Six, Suit::Spades));
    pile.addCard(c, true);
    EXPECT_EQ(text(pile), "[6S]");
    pile.flipTop();
    EXPECT_EQ(text(pile), "6S");
    // flipTop only ever turns a card up; if it toggled, this second call would hide the six again.
    pile.flipTop();
    EXPECT_TRUE(c->faceUp) << "a second flip changes nothing";
    SimCardStack empty;
    // There is no top card to turn here, so the call has to return without touching one.
    empty.flipTop();
    EXPECT_EQ(empty.numCards(), 0);
}

TEST_F(SimCardStackTest, WholePilesMoveTogether) {
    SimCardStack pile;
    SimCard* a = card(Value::Ace, Suit::Clubs);
    pile.addCard(a, true);
    SimCardStack other;
    SimCard* b = card(Value::Two, Suit::Clubs);
    SimCard* c = card(Value::Three, Suit::Clubs);
    other.addCard(b, true);
    other.addCard(c, true);

    EXPECT_FALSE(pile.addStack(SimCardStack())) << "nothing to add";
    // Only pointers are added, so 2C and 3C belong to both lists from here on and a change to
    // either card is seen through both piles.
    EXPECT_TRUE(pile.addStack(other));
    EXPECT_EQ(text(pile), "AC 2C 3C");
    EXPECT_EQ(text(other), "2C 3C") << "the other pile keeps its list";
    // The pile looks for the other's bottom card, 2C, and on finding it answers true without
    // adding, so the count stays at three.
    EXPECT_TRUE(pile.addStack(other)) << "its bottom card is here already";
    EXPECT_EQ(pile.numCards(), 3);

    // Takes out the cards that other lists and leaves AC, which it does not list.
    EXPECT_TRUE(pile.removeStack(other));
    EXPECT_EQ(text(pile), "AC");
    EXPECT_FALSE(pile.removeStack(other)) << "none of them lies here now";

    // The earlier removal already took this card out, and removing an absent card reports false
    // and leaves AC in place.
    EXPECT_FALSE(pile.removeCard(b));
    EXPECT_TRUE(pile.removeCard(a));
    EXPECT_EQ(pile.numCards(), 0);
}
