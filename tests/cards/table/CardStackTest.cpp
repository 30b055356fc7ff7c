/*
 * These tests cover the on-screen pile: which cards it accepts and lets go, how it counts and
 * sorts them, where it places them, and how it works at the end of a frame. The fixture builds
 * piles and cards from short texts and fills piles by forced adds, so a test can set up contents
 * the rule itself would refuse. Slot positions follow from offsets that depend on card size, face
 * and count, so layout tests set sizes first, then fill, refit the offsets and lay out. Model
 * piles are compared with the on-screen ones where both must agree.
 */
#include "cards/table/CardStack.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cards/model/CardDeck.h"
#include "cards/model/SimCardStack.h"
#include "cards/table/PlayingCard.h"
#include "cards/table/VisibleCards.h"
#include "engine/base/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "tests/support/TestEngine.h"

using cards::Card;
using cards::CardDeck;
using cards::CardStack;
using cards::PlayingCard;
using cards::StackStyle;
using engine::Vec2;
using engine::Vec3;
using Rule = CardStack::Rule;
using CardState = PlayingCard::CardState;

namespace {

// The layout tests build on these numbers: a width of 72 plus a space of 4 gives 76, and half the
// height gives the 50 used for card edges.
constexpr Vec2 cardSize{72.0f, 100.0f};

// A table of piles and cards. Cards are written as value and suit ("8H", "TD", "KS"), with a
// leading '-' for a face-down card.
class CardStackTest : public ::testing::Test {
protected:
    // The gap list is made on creation, so hasGaps is set before the pile wakes.
    CardStack& pile(Rule rule = Rule::Random, StackStyle style = StackStyle::Flat, Vec3 at = {},
                    bool hasGaps = false) {
        // The batch delays waking until the function returns, so rule, style and gaps are all in
        // place when the pile starts up.
        engine::Scene::Batch batch(t.scene());
        auto& object = t.scene().createRect("pile", table_);
        object.rectTransform()->setSizeDelta(cardSize);
        object.transform().setPosition(at);
        auto& stack = object.addComponent<CardStack>();
        stack.rule = rule;
        stack.style = style;
        stack.hasGaps = hasGaps;
        return stack;
    }

    // The text is one value letter and one suit letter after the optional dash. The scene object
    // keeps the dash in its name, while the model is made from the two letters alone. The card
    // belongs to no pile yet.
    PlayingCard* card(const std::string& text) {
        const bool faceDown = text[0] == '-';
        const std::string name = faceDown ? text.substr(1) : text;
        auto& object = t.scene().createRect(text, table_);
        object.rectTransform()->setSizeDelta(cardSize);
        auto& playing = object.addComponent<PlayingCard>();
        playing.model = std::make_shared<Card>(Card::StringToVal(name[0]), Card::StringToSuit(name[1]));
        playing.faceUp = !faceDown;
        return &playing;
    }

    // Cards laid in without placement test or layout.
    std::vector<PlayingCard*> fill(CardStack& stack, const std::string& texts) {
        // The texts are split at spaces and added left to right, so the first card is the bottom
        // one and made[i] is the card at index i. An empty text leaves the pile empty.
        std::vector<PlayingCard*> made;
        std::istringstream in(texts);
        for (std::string text; in >> text;) {
            made.push_back(card(text));
            stack.addCard(made.back(), true, true);
        }
        return made;
    }

    // The card's value is the index into the letter string: 0 is the joker X, 1 the ace, 10 the T
    // and 13 the king. Each listed card must still exist, since its model is read.
    static std::string names(const CardStack& stack) {
        std::string out;
        for (const auto& c : stack.cards) {
            if (!out.empty()) out += ' ';
            out += "XA23456789TJQK"[static_cast<int>(c->model->val)];
            out += c->model->SuitString();
        }
        return out;
    }

    testing_support::TestEngine t;
    // Declared after the engine because its initializer creates an object in the engine's scene,
    // and members are initialized in the order of declaration.
    engine::SceneObject* table_ = &t.scene().createRect("table");
};

}  // namespace

// Each row gives a rule, the pile from bottom to top, a card offered face up, and the expected
// answer. Blackjack counts aces low here: a king, an ace and a ten make 10 + 1 + 10 = 21 and are
// accepted, though a high ace would make 31.
TEST_F(CardStackTest, PlacementRules) {
    struct Case {
        Rule rule;
        bool anyRoot;
        const char* contents;
        const char* offered;
        bool accepted;
        const char* why;
    };
    const Case cases[] = {
        {Rule::SuitInOrderAK, false, "", "AH", true, "an ace starts a foundation"},
        {Rule::SuitInOrderAK, false, "", "7H", false, "nothing else does"},
        {Rule::SuitInOrderAK, true, "", "7H", true, "unless any root is allowed"},
        {Rule::SuitInOrderAK, false, "3H 4H", "5H", true, "the next of the suit"},
        {Rule::SuitInOrderAK, false, "4H", "5S", false, "another suit"},
        {Rule::SuitInOrderAK, false, "4H", "6H", false, "a value skipped"},
        {Rule::SuitInOrderAK, false, "4H", "3H", false, "downwards"},
        {Rule::SuitInOrderKA, false, "", "KS", true, "a king starts it"},
        {Rule::SuitInOrderKA, false, "", "QS", false, "a queen does not"},
        {Rule::SuitInOrderKA, true, "", "QS", true, "any root"},
        {Rule::SuitInOrderKA, false, "9S", "8S", true, "one lower, same suit"},
        {Rule::SuitInOrderKA, false, "9S", "8H", false, "one lower, other suit"},
        {Rule::AlternatingColors, false, "8H", "7S", true, "black seven on red eight"},
        {Rule::AlternatingColors, false, "8H", "7D", false, "red seven on red eight"},
        {Rule::AlternatingColors, false, "8H", "6C", false, "black six on red eight"},
        {Rule::AlternatingColors, false, "8C", "7H", true, "red seven on black eight"},
        {Rule::AlternatingColors, false, "", "KD", true, "a king on an empty column"},
        {Rule::AlternatingColors, false, "", "QD", false, "a queen is no root"},
        {Rule::AlternatingColors, true, "", "QD", true, "any root"},
        {Rule::OnlyOne, false, "", "5H", true, "an empty cell"},
        {Rule::OnlyOne, false, "5H", "6C", false, "a full cell"},
        {Rule::Random, false, "5H", "9C", true, "anything"},
        {Rule::Poker, false, "5H 2D", "KC", true, "anything"},
        {Rule::Blackjack, false, "KS AH", "TD", true, "low total 11 + 10 = 21"},
        {Rule::Blackjack, false, "KS 2H", "QD", false, "12 + 10 = 22"},
        {Rule::Blackjack, false, "KS 2H", "9D", true, "12 + 9 = 21"},
        {Rule::Blackjack, false, "", "AS", true, "an empty hand"},
        {Rule::CribbageHand, false, "", "5H", false, "hands take forced adds only"},
        {Rule::QuintanHand, false, "", "5H", false, "hands take forced adds only"},
        {static_cast<Rule>(9), false, "", "5H", false, "an unknown rule number"},
    };
    for (const auto& c : cases) {
        // Each row gets a pile of its own, so no contents carry over from the row before.
        auto& stack = pile(c.rule);
        stack.allowAnyRoot = c.anyRoot;
        fill(stack, c.contents);
        EXPECT_EQ(stack.canAdd(card(c.offered)), c.accepted) << c.why;
    }
}

TEST_F(CardStackTest, AFaceDownTopRefusesEveryCardWithItsLogLine) {
    engine::LogCapture log;
    auto& column = pile(Rule::AlternatingColors);
    fill(column, "-8H");
    // A black seven on a red eight fits by colour and value, so the face-down top is the only
    // ground for refusing it.
    EXPECT_FALSE(column.canAdd(card("7S")));
    EXPECT_TRUE(log.contains("BADBAD FACEDOWN!!! "));
}

// The deal check plays on model piles: they must answer every placement as the table does,
// the three cases where they once differed among them.
TEST_F(CardStackTest, TheModelPileAnswersEveryPlacementAsTheTable) {
    struct Case {
        Rule rule;
        bool anyRoot;
        const char* contents;
        const char* offered;
    };
    const Case cases[] = {
        {Rule::SuitInOrderAK, false, "", "AH"},
        {Rule::SuitInOrderAK, false, "", "7H"},
        {Rule::SuitInOrderAK, true, "", "7H"},
        {Rule::SuitInOrderAK, false, "3H 4H", "5H"},
        {Rule::SuitInOrderKA, false, "9S", "8S"},
        {Rule::SuitInOrderKA, false, "9S", "8H"},
        {Rule::AlternatingColors, false, "8H", "7S"},
        {Rule::AlternatingColors, false, "8H", "7D"},
        {Rule::AlternatingColors, false, "-8S", "7H"},
        {Rule::OnlyOne, false, "", "5H"},
        {Rule::OnlyOne, false, "5H", "6C"},
        {Rule::Random, false, "5H", "9C"},
        {Rule::Poker, false, "5H 2D", "KC"},
        {Rule::Blackjack, false, "KS AH", "TD"},
        {Rule::Blackjack, false, "KS 2H", "QD"},
        {Rule::CribbageHand, false, "", "5H"},
        {Rule::QuintanHand, false, "", "5H"},
        {static_cast<Rule>(9), false, "", "5H"},
    };
    engine::LogCapture log;
    for (const auto& c : cases) {
        auto& stack = pile(c.rule);
        stack.allowAnyRoot = c.anyRoot;
        const auto made = fill(stack, c.contents);
        // The model pile is handed pointers to these copies. A deque keeps its elements in place
        // as it grows at the end; a vector could move them and leave the pile with dangling
        // pointers.
        std::deque<cards::SimCard> copies;
        cards::SimCardStack model;
        model.rule = c.rule;
        model.allowAnyRoot = c.anyRoot;
        for (const PlayingCard* m : made) {
            copies.emplace_back().copy(*m->model);
            // Which way the card lies is taken from the on-screen card, because the fixture sets
            // the face there and not on the Card model.
            copies.back().faceUp = m->faceUp;
            model.addCard(&copies.back(), true);
        }
        PlayingCard* offered = card(c.offered);
        cards::SimCard offeredCopy;
        offeredCopy.copy(*offered->model);
        offeredCopy.faceUp = true;
        // The two answers are compared with each other, not with a fixed result. The expected
        // results stand in PlacementRules, so a change to a rule has to be made in both kinds of
        // pile to pass.
        EXPECT_EQ(model.canAdd(&offeredCopy), stack.canAdd(offered)) << c.contents << " + " << c.offered;
    }
}

// Force skips the rule, but not the checks for a null card or for one already listed. The return
// value says whether the card is in the pile afterwards, so a repeated add still answers true
// while the count stays at one.
TEST_F(CardStackTest, AddingObeysTheRuleUnlessForced) {
    auto& cell = pile(Rule::OnlyOne);
    PlayingCard* first = card("5H");
    EXPECT_TRUE(cell.addCard(first, false, true));
    EXPECT_FALSE(cell.addCard(card("6C"), false, true));
    // Already here: true, and still one card, forced or not.
    EXPECT_TRUE(cell.addCard(first, true, true));
    EXPECT_EQ(cell.numCards(), 1);

    auto& hand = pile(Rule::CribbageHand);
    EXPECT_FALSE(hand.addCard(card("5H"), false, true));
    EXPECT_TRUE(hand.addCard(card("5H"), true, true));
    EXPECT_EQ(hand.numCards(), 1);

    // A card the rule would accept is still not added twice.
    auto& waste = pile(Rule::Random);
    PlayingCard* c = card("9D");
    waste.addCard(c, false, true);
    EXPECT_TRUE(waste.addCard(c, false, true));
    EXPECT_EQ(waste.numCards(), 1);
    // Force does not help here: a null card is refused even by a pile that takes anything.
    EXPECT_FALSE(waste.addCard(nullptr, true, true));
}

// The lifted number counts from the bottom of the pile. In a column or a descending suit pile the
// card and all those above it must form an unbroken run; a hand lets go of any face-up card; the
// other piles give only their top card.
TEST_F(CardStackTest, LiftingRuns) {
    struct Case {
        Rule rule;
        const char* contents;
        int lifted;
        bool accepted;
        const char* why;
    };
    const Case cases[] = {
        {Rule::AlternatingColors, "9H 8S 7D", 0, true, "a whole alternating run"},
        {Rule::AlternatingColors, "9H 8S 7D", 1, true, "its upper part"},
        {Rule::AlternatingColors, "9H 8S 7D", 2, true, "the top card"},
        {Rule::AlternatingColors, "9H 8D 7S", 0, false, "red on red breaks the run"},
        {Rule::AlternatingColors, "9H 8D 7S", 1, true, "above the break"},
        {Rule::AlternatingColors, "9H 8S 6D", 0, false, "a value skipped"},
        {Rule::AlternatingColors, "-9H 8S 7D", 1, true, "only the lifted card's face counts"},
        {Rule::AlternatingColors, "-9H 8S 7D", 0, false, "a face-down card is never lifted"},
        {Rule::SuitInOrderKA, "9S 8S 7S", 0, true, "a suit run"},
        {Rule::SuitInOrderKA, "9S 8S 7S", 1, true, "its upper part"},
        {Rule::SuitInOrderKA, "9S 8H 7S", 0, false, "another suit in the middle"},
        {Rule::SuitInOrderKA, "9S 8H 7S", 1, false, "the seven is not the eight's suit"},
        {Rule::SuitInOrderKA, "9S 8H 7S", 2, true, "the top card alone"},
        {Rule::SuitInOrderAK, "AH 2H 3H", 1, false, "other rules lift only the top card"},
        {Rule::SuitInOrderAK, "AH 2H 3H", 2, true, "the top card"},
        {Rule::Poker, "5H 6H", 0, false, "only the top card"},
        {Rule::Blackjack, "5H 6H", 1, true, "the top card"},
        {Rule::CribbageHand, "5H 9C 2D", 0, true, "any face-up card of a hand"},
        {Rule::QuintanHand, "5H -9C 2D", 1, false, "but not a face-down one"},
    };
    for (const auto& c : cases) {
        auto& stack = pile(c.rule);
        // A pile does not let cards go until it is marked moveable, so without this line each
        // accepted row would fail.
        stack.moveable = true;
        auto made = fill(stack, c.contents);
        EXPECT_EQ(stack.canPickup(made[static_cast<size_t>(c.lifted)]), c.accepted)
            << c.contents << ": " << c.why;
    }
}

TEST_F(CardStackTest, NothingIsLiftedFromAFixedPileOrOutsideThePile) {
    auto& stack = pile(Rule::AlternatingColors);
    auto made = fill(stack, "9H 8S");
    EXPECT_FALSE(stack.canPickup(made[1]));
    stack.moveable = true;
    EXPECT_TRUE(stack.canPickup(made[1]));
    // The seven of diamonds would continue the run on the eight of spades, but it is not listed in
    // this pile and so cannot be lifted from it.
    EXPECT_FALSE(stack.canPickup(card("7D")));
    EXPECT_FALSE(stack.canPickup(nullptr));
}

TEST_F(CardStackTest, ReadingThePile) {
    auto& stack = pile();
    EXPECT_EQ(stack.topCard(), nullptr);
    // An empty pile has a null top card, yet null must not count as being the top.
    EXPECT_FALSE(stack.isTop(nullptr));
    auto made = fill(stack, "-2C -3D 4H 4H 5S");
    EXPECT_EQ(stack.numCards(), 5);
    EXPECT_EQ(stack.numCardsUp(), 3);
    EXPECT_EQ(stack.numCardsDown(), 2);
    // peekCard counts from the top and getIndex from the bottom. With five cards peekCard(0) is
    // index 4 and peekCard(4) is index 0; anything outside that range gives null.
    EXPECT_EQ(stack.peekCard(0), made[4]);
    EXPECT_EQ(stack.peekCard(4), made[0]);
    EXPECT_EQ(stack.peekCard(5), nullptr);
    EXPECT_EQ(stack.peekCard(-1), nullptr);
    EXPECT_TRUE(stack.isTop(made[4]));
    EXPECT_TRUE(stack.isBot(made[0]));
    EXPECT_FALSE(stack.isTop(made[0]));
    EXPECT_EQ(stack.getIndex(made[2]), 2);
    // Cards are looked up by identity: a second five of spades is not the one in the pile.
    EXPECT_EQ(stack.getIndex(card("5S")), -1);
    // Two fours of hearts are listed, and the search returns the lower one, at index 2.
    EXPECT_EQ(stack.findCard(Card::Suit::Hearts, Card::Value::Four), made[2]);
    EXPECT_EQ(stack.findCard(Card::Suit::Spades, Card::Value::Four), nullptr);
    // With these arguments topCard also takes the card off, so the count falls from five to four.
    EXPECT_EQ(stack.topCard(true, true), made[4]);
    EXPECT_EQ(stack.numCards(), 4);
}

// Destroying a card's object does not take its entry off the pile. The entry then reads as null,
// so the counts and the rest check have to pass over it instead of following it.
TEST_F(CardStackTest, ACardDestroyedWhileListedReadsAsAbsent) {
    auto& stack = pile();
    auto made = fill(stack, "2C 3D");
    t.scene().destroyNow(made[1]->sceneObject());
    EXPECT_EQ(stack.peekCard(0), nullptr);
    EXPECT_EQ(stack.numCardsUp(), 1);
    EXPECT_TRUE(stack.isStable());
}

// The low total counts every ace as 1, and one ace is promoted by 10 if the total then stays
// within 21. An ace and a six give 7 and 17. With a nine added the low total is 16, and 26 would
// be too much, so it stays. Two aces give 2 and 12, as only one can be promoted.
TEST_F(CardStackTest, Totals) {
    struct Case {
        const char* contents;
        int sum;
        bool promoted;
        int lowest;
    };
    const Case cases[] = {
        {"AH 6C", 17, true, 7},   {"AH 6C 9D", 16, false, 16}, {"AH AS", 12, true, 2},
        {"KH QS", 20, false, 20}, {"", 0, false, 0},           {"AH KD", 21, true, 11},
    };
    for (const auto& c : cases) {
        auto& stack = pile(Rule::Blackjack);
        fill(stack, c.contents);
        // The flag starts as the opposite of the expected answer, so a call that fails to write it
        // is caught in both directions.
        bool promoted = !c.promoted;
        EXPECT_EQ(stack.blackjackSum(promoted), c.sum) << c.contents;
        EXPECT_EQ(promoted, c.promoted) << c.contents;
        EXPECT_EQ(stack.blackjackSum(), c.sum) << c.contents;
        EXPECT_EQ(stack.lowestSum(), c.lowest) << c.contents;
    }
}

// The third argument decides whether the run leaves its pile: false copies it, as a pick-up needs,
// and true moves it. The split point may be given as an index from the bottom or as a card.
TEST_F(CardStackTest, SplittingARun) {
    auto& column = pile(Rule::AlternatingColors);
    auto& drag = pile();
    auto made = fill(column, "KS QH JC TD");
    // Four cards have indices 0 to 3, so -1 and 4 both miss. A refused split must leave the
    // receiving pile untouched.
    EXPECT_FALSE(column.split(-1, &drag, true));
    EXPECT_FALSE(column.split(4, &drag, true));
    EXPECT_EQ(drag.numCards(), 0);

    // A pick-up copies the run and leaves it in its pile.
    EXPECT_TRUE(column.split(made[1], &drag, false));
    EXPECT_EQ(names(drag), "QH JC TD");
    EXPECT_EQ(names(column), "KS QH JC TD");
    // A card that is not listed gives no place to split at, so nothing is copied.
    EXPECT_FALSE(column.split(card("9C"), &drag, false));

    // A move takes it off.
    auto& other = pile();
    EXPECT_TRUE(column.split(2, &other, true, true));
    EXPECT_EQ(names(other), "JC TD");
    EXPECT_EQ(names(column), "KS QH");
    // Without a pile to take them the cards just go.
    EXPECT_TRUE(column.split(1, nullptr, true, true));
    EXPECT_EQ(names(column), "KS");
}

// Gaps are kept as a sorted list of indices in which the same index may stand more than once. Only
// a pile created with hasGaps records them.
TEST_F(CardStackTest, RemovingDropsTheGapsAtTheIndex) {
    auto& row = pile(Rule::Random, StackStyle::Horizontal, {}, true);
    auto& plain = pile();
    auto made = fill(row, "2C 3C 4C 5C");
    fill(plain, "2C");
    row.addGap(2);
    // An index of -1 stands for the end of the pile, which is 4 with four cards. The calls 2, -1,
    // 1, 2 therefore give 1, 2, 2, 4.
    row.addGap(-1);
    row.addGap(1);
    row.addGap(2);
    EXPECT_EQ(row.gaps, (std::vector<int>{1, 2, 2, 4}));
    plain.addGap(1);
    EXPECT_TRUE(plain.gaps.empty()) << "a pile without a gap list records none";

    // Taking off the card at index 2 drops both gaps recorded there. The gap at 4 keeps its
    // number; it is not moved down to match the shorter pile.
    EXPECT_TRUE(row.removeCard(made[2], true));
    EXPECT_EQ(row.gaps, (std::vector<int>{1, 4}));
    // Taking the top card, now at index 2, leaves the list alone because no gap is recorded there
    // any more. removeGap(1) then leaves only the 4.
    row.topCard(true, true);
    row.removeGap(1);
    EXPECT_EQ(row.gaps, (std::vector<int>{4}));
    EXPECT_FALSE(row.removeCard(made[2], true));
    row.clearGaps();
    EXPECT_TRUE(row.gaps.empty());
}

// Position i of the pile is to receive the card that stands at position i of the deck, compared by
// value and suit. A deck card the pile lacks leaves its position as it is, and that can put a card
// out of the deck's order, as the five of clubs shows.
TEST_F(CardStackTest, SortToDeckFollowsTheDecksOrder) {
    CardDeck deck;
    for (const char* text : {"9S", "2H", "KD", "XH", "XS", "5C"}) {
        deck.cards.push_back(std::make_shared<Card>(Card::StringToVal(text[0]), Card::StringToSuit(text[1])));
    }
    auto& deal = pile();
    fill(deal, "5C XS KD 2H XH");
    deal.sortToDeck(deck);
    // The nine of spades is not in the pile: position 0 keeps its card; the later cards follow
    // the deck, the jokers told apart by suit.
    EXPECT_EQ(names(deal), "5C 2H KD XH XS");

    auto& exact = pile();
    fill(exact, "5C XS KD 2H XH 9S");
    // With all six cards present each position finds its card, so the pile ends up exactly in the
    // deck's order.
    exact.sortToDeck(deck);
    EXPECT_EQ(names(exact), "9S 2H KD XH XS 5C");

    // A deck longer than the pile reads no position past it.
    auto& shorter = pile();
    fill(shorter, "KD");
    shorter.sortToDeck(deck);
    EXPECT_EQ(names(shorter), "KD");
}

// Asks whether lifting from this card upwards would leave a face-down card on top. The seven lies
// on the face-down eight, so yes; the six lies on the face-up seven, so no; the bottom card has
// nothing beneath it, so no.
TEST_F(CardStackTest, WillFlipAfterLookUnderTheLiftedCard) {
    auto& column = pile();
    auto made = fill(column, "-9H -8S 7D 6C");
    EXPECT_TRUE(column.willFlipAfter(made[2]));
    EXPECT_FALSE(column.willFlipAfter(made[3]));
    EXPECT_FALSE(column.willFlipAfter(made[0]));
    // The six and then the seven are taken off. The seven is no longer listed, and the face-down
    // eight is the top card.
    column.topCard(true, true);
    column.topCard(true, true);
    // The run has left: the question is whether the top card now lies face down.
    EXPECT_TRUE(column.willFlipAfter(made[2]));
}

// One card in motion is enough to make the whole pile unstable, however many others rest.
TEST_F(CardStackTest, StableWhenEveryCardRests) {
    auto& stack = pile();
    auto made = fill(stack, "2C 3C");
    EXPECT_TRUE(stack.isStable());
    made[1]->state = CardState::Moving;
    EXPECT_FALSE(stack.isStable());
}

// --- layout ---

namespace {

void expectNear(Vec3 actual, Vec3 expected, const std::string& why, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << why;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << why;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << why;
}

// The place is worked out anew from the pile's anchor, offsets and cards, not read from where a
// card lies now. Callers must therefore have the offsets set, and n may name a slot that holds no
// card, as in an empty pile.
Vec3 slot(const CardStack& stack, int n) {
    Vec3 pos;
    Vec3 rot;
    stack.nthPosition(n, pos, rot);
    return pos;
}

}  // namespace

TEST_F(CardStackTest, CardSizeSetsTheWorldOffsets) {
    t.engine.device().setScreenSize(1024, 768);  // landscape: no safe area
    auto& stack = pile(Rule::Random, StackStyle::Vertical);
    stack.offsetUpVX = 50.0f;
    stack.updateCardSize({100.0f, 200.0f});
    EXPECT_FLOAT_EQ(stack.cardOffsetUpV, 80.0f);
    EXPECT_FLOAT_EQ(stack.cardOffsetUpVCur, 80.0f);
    EXPECT_FLOAT_EQ(stack.cardOffsetDownV, 20.0f);
    EXPECT_FLOAT_EQ(stack.cardOffsetUpH, 30.0f);
    EXPECT_FLOAT_EQ(stack.cardOffsetDownH, 10.0f);
    EXPECT_FLOAT_EQ(stack.stackSizeMax, 500.0f);

    // The offset is a percentage of the card's height: 150 percent of 200 would be 300, so it is
    // cut to 200. The room for the pile is the table's 700 less one card of 200.
    stack.offsetUpV = 150.0f;
    stack.baseOffsetV = {0.0f, -12.0f, 0.0f};
    stack.updateCardSize({100.0f, 200.0f}, engine::Rect{0.0f, 0.0f, 900.0f, 700.0f});
    EXPECT_FLOAT_EQ(stack.cardOffsetUpV, 200.0f) << "held to one card";
    EXPECT_FLOAT_EQ(stack.stackSizeMax, 500.0f) << "the table's height less a card";
    expectNear(stack.baseOffset, stack.baseOffsetV, "copied on every size update");

    // A phone-shaped screen adds the safe-area percentages.
    t.engine.device().setScreenSize(540, 960);
    // The percentages are added before they are applied: 40 + 50 = 90 percent of a height of 200
    // gives 180. On the landscape screen above, offsetUpVX was set too but had no effect.
    stack.offsetUpV = 40.0f;
    stack.updateCardSize({100.0f, 200.0f});
    EXPECT_FLOAT_EQ(stack.cardOffsetUpV, 180.0f);
}

// Compression depends on the number of face-up cards and starts with the seventh. The room of 470,
// left after three face-down offsets of 10, is then shared by seven cards: about 67.1 each in
// place of 80. The return value says whether the offset changed, so callers can tell when a
// relayout is needed.
TEST_F(CardStackTest, AVerticalPileCompressesAtItsSeventhFaceUpCard) {
    auto& column = pile(Rule::Random, StackStyle::Vertical);
    // The full offset and the one in use are both set, because this test does not go through
    // updateCardSize, which would fill them.
    column.cardOffsetUpV = column.cardOffsetUpVCur = 80.0f;
    column.cardOffsetDownV = 10.0f;
    fill(column, "-2C -3C -4C 5H 6H 7H 8H 9H TH");
    EXPECT_FALSE(column.updateStackOffsets()) << "six face-up cards keep the full offset";
    EXPECT_FLOAT_EQ(column.cardOffsetUpVCur, 80.0f);
    fill(column, "JH");
    EXPECT_TRUE(column.updateStackOffsets());
    EXPECT_NEAR(column.cardOffsetUpVCur, 470.0f / 7.0f, 1e-3f);
    EXPECT_FALSE(column.updateStackOffsets()) << "unchanged the second time";
    // Slot 9 lies three face-down and six compressed offsets below slot 0.
    expectNear(slot(column, 9) - slot(column, 0), {0.0f, -(30.0f + 6.0f * 470.0f / 7.0f), 0.0f},
               "compressed run");
}

// Only the fan refits by its own card count here; the horizontal pile changes its offset only
// through forceStackOffsets, with a count given by the caller. Both report whether a new offset
// was taken.
TEST_F(CardStackTest, FittingTheHorizontalOffset) {
    auto& fan = pile(Rule::Random, StackStyle::Fan);
    fan.sceneObject().rectTransform()->setSizeDelta({300.0f, 100.0f});
    EXPECT_FALSE(fan.updateStackOffsets()) << "an empty fan keeps its offset";
    fill(fan, "2C 3C 4C");
    fan.cardSpace = 4.0f;
    EXPECT_TRUE(fan.updateStackOffsets());
    // A card of 72 plus the space of 4 makes 76. Three cards then cover 76 + 76 + 72 = 224 of the
    // 300 available.
    EXPECT_FLOAT_EQ(fan.cardOffsetUpHCur, 76.0f) << "room for all: a card width apart";
    fill(fan, "5C 6C");
    EXPECT_TRUE(fan.updateStackOffsets());
    // Five cards at 76 would need 376, more than 300. Each gets a fifth of the width, 60, plus the
    // space of 4.
    EXPECT_FLOAT_EQ(fan.cardOffsetUpHCur, 64.0f) << "the width shared out";

    auto& shared = pile(Rule::Random, StackStyle::Horizontal);
    shared.sceneObject().rectTransform()->setSizeDelta({300.0f, 100.0f});
    shared.cardOffsetUpH = 20.0f;
    fill(shared, "2C");
    EXPECT_TRUE(shared.forceStackOffsets(2));
    EXPECT_FLOAT_EQ(shared.cardOffsetUpHCur, 20.0f);
    // The count passed in decides, not the single card in the pile: 300 shared by six is 50.
    EXPECT_TRUE(shared.forceStackOffsets(6));
    EXPECT_FLOAT_EQ(shared.cardOffsetUpHCur, 50.0f);
    // No count to fit: the spacing stays, nothing is divided by it.
    EXPECT_FALSE(shared.forceStackOffsets(0));
    EXPECT_FALSE(shared.forceStackOffsets(-3));
    EXPECT_FLOAT_EQ(shared.cardOffsetUpHCur, 50.0f);
    // Other styles never refit.
    EXPECT_FALSE(shared.updateStackOffsets());
    EXPECT_FLOAT_EQ(shared.cardOffsetUpHCur, 50.0f);
}

TEST_F(CardStackTest, SlotsStandOnThePilesAnchor) {
    auto& row = pile(Rule::Random, StackStyle::Horizontal, {100.0f, 50.0f, 0.0f});
    row.baseOffsetV = {0.0f, 10.0f, 0.0f};
    // Copies baseOffsetV into the offset in use, so it has to run after that field is set. It also
    // gives this row its steps: 10 past a face-down card and 30 past a face-up one.
    row.updateCardSize({100.0f, 200.0f});
    Vec3 pos;
    // The angles start away from zero so that the check proves they are written and not just left
    // alone.
    Vec3 rot{1.0f, 1.0f, 1.0f};
    EXPECT_TRUE(row.topPosition(pos, rot));
    expectNear(pos, {100.0f, 60.0f, 0.0f}, "an empty pile: the anchor plus the base offset");
    expectNear(rot, {}, "no angles");

    auto made = fill(row, "-2C 3C 4C");
    expectNear(slot(row, 0), {100.0f, 60.0f, 0.0f}, "slot 0");
    // The face-down card at the bottom moves the row on by 10 and the face-up one by 30, so slot 2
    // lies at 100 + 40 = 140.
    expectNear(slot(row, 2), {140.0f, 60.0f, 0.0f}, "one face-down, one face-up offset on");
    EXPECT_TRUE(row.cardPosition(made[2], pos, rot));
    expectNear(pos, slot(row, 2), "a card's own slot");

    PlayingCard* stray = card("9D");
    stray->transform().setPosition({-7.0f, 8.0f, 0.0f});
    // The answer is false, but the position is still written, with the card's present place. A
    // caller that ignores the answer leaves the card where it is.
    EXPECT_FALSE(row.cardPosition(stray, pos, rot));
    expectNear(pos, {-7.0f, 8.0f, 0.0f}, "a card elsewhere keeps its place");
    EXPECT_NEAR(row.getPosition().x, 100.0f, 1e-4f);

    // A separate card anchor is what positions are measured from.
    auto& anchor = t.scene().createRect("anchor", &row.sceneObject());
    anchor.transform().setPosition({0.0f, -300.0f, 0.0f});
    auto& offset = pile(Rule::Random, StackStyle::Flat);
    // Set after the pile was created, and slots follow it at once. The pile itself stands at the
    // origin, so a slot at -300 can only come from the anchor.
    offset.cardTransform = &anchor.transform();
    expectNear(slot(offset, 0), {0.0f, -300.0f, 0.0f}, "the scene's anchor");
}

// Five cards have their middle at index 2, so slot 4 lies two steps out: 2 × 10 = 20 degrees and 2
// × 72 = 144 units along the spread. The angle returned is relative to the anchor and does not
// include its quarter turn.
TEST_F(CardStackTest, AFanTurnsAlongItsAnchor) {
    auto& hand = pile(Rule::CribbageHand, StackStyle::Fan);
    hand.stackAngle = 10.0f;
    hand.sceneObject().transform().setEulerAngles({0.0f, 0.0f, 90.0f});
    hand.cardOffsetUpHCur = 72.0f;
    fill(hand, "2C 3C 4C 5C 6C");
    Vec3 pos;
    Vec3 rot;
    hand.nthPosition(4, pos, rot);
    EXPECT_NEAR(rot.z, 20.0f, 1e-4f);
    // The anchor is turned a quarter: the spread runs up the screen.
    EXPECT_NEAR(pos.x, (1.0f - std::cos(20.0f * 3.14159265f / 180.0f)) * 20.0f, 1e-3f);
    EXPECT_NEAR(pos.y, (72.0f * 5.0f - 72.0f) * 0.5f, 1e-3f);
}

TEST_F(CardStackTest, RelayoutLeavesTheCardsItIsToldToSkip) {
    auto& row = pile(Rule::Random, StackStyle::Horizontal);
    row.cardOffsetUpHCur = 30.0f;
    auto made = fill(row, "2C 3C 4C 5C");
    for (auto* c : made) c->transform().setPosition({500.0f, 500.0f, 0.0f});
    // The first argument leaves that many cards at the top out, and the third names one card to
    // pass over. Of four cards the first and the third are therefore placed, at once and without
    // animation.
    row.updateCards(1, false, made[1], false);
    expectNear(made[0]->transform().position(), slot(row, 0), "laid out");
    expectNear(made[2]->transform().position(), slot(row, 2), "laid out");
    expectNear(made[1]->transform().position(), {500.0f, 500.0f, 0.0f}, "skipped");
    expectNear(made[3]->transform().position(), {500.0f, 500.0f, 0.0f}, "one top card ignored");

    // Adding lays out all but the new top card, which the caller moves itself.
    PlayingCard* added = card("6C");
    added->transform().setPosition({-500.0f, 0.0f, 0.0f});
    row.addCard(added);
    EXPECT_EQ(made[3]->state, CardState::Moving) << "relaid, animated";
    expectNear(made[3]->dropTarget, slot(row, 3), "heading for its slot");
    expectNear(added->transform().position(), {-500.0f, 0.0f, 0.0f}, "left to the caller");
}

// The size of a card, the area covered by the pile and the pile's own rectangle are three separate
// answers. An empty pile has no card size, and its area falls back to its own rectangle.
TEST_F(CardStackTest, ExtentsOfThePile) {
    auto& column = pile(Rule::Random, StackStyle::Vertical, {10.0f, 20.0f, 0.0f});
    EXPECT_EQ(column.getCardSize(), Vec2{});
    const engine::Rect empty = column.worldRect();
    EXPECT_NEAR(empty.center().x, 10.0f, 1e-3f);
    EXPECT_NEAR(empty.width, cardSize.x, 1e-3f);

    column.cardOffsetUpVCur = 40.0f;
    auto made = fill(column, "2C 3C 4C");
    made[0]->transform().setLocalScale({2.0f, 2.0f, 1.0f});
    EXPECT_EQ(column.getCardSize(), (Vec2{144.0f, 200.0f})) << "the bottom card times its scale";
    // The doubled scale must go before the area is measured, or the enlarged bottom card would
    // stretch it.
    made[0]->transform().setLocalScale(Vec3::one());
    column.updateCards(0, false, nullptr, false);
    const engine::Rect covered = column.worldRect();
    EXPECT_NEAR(covered.yMax(), 20.0f + 50.0f, 1e-3f) << "the bottom card's top edge";
    // The top card lies two offsets of 40 below the anchor at 20, and half a card of 50 reaches
    // further down, to -110.
    EXPECT_NEAR(covered.yMin(), 20.0f - 80.0f - 50.0f, 1e-3f) << "the top card's bottom edge";
    EXPECT_EQ(column.getSize(), cardSize);
}

TEST_F(CardStackTest, ThePileShadowFollowsItsCards) {
    CardStack* columnPtr = nullptr;
    engine::Image* shadow = nullptr;
    {
        // The pile records its shadow when it wakes.
        engine::Scene::Batch batch(t.scene());
        // pile() opens a batch of its own inside this one. The outer batch is what keeps the pile
        // asleep until the shadow is attached.
        columnPtr = &pile(Rule::Random, StackStyle::Vertical);
        auto& shadowObject = t.scene().createRect("shadow", &columnPtr->sceneObject());
        shadowObject.rectTransform()->setSizeDelta({80.0f, 110.0f});
        shadow = &shadowObject.addComponent<engine::Image>();
        columnPtr->stackShadow = shadow;
    }
    CardStack& column = *columnPtr;
    // An empty pile casts no shadow. The size the shadow had on waking is kept as the base from
    // which it later grows.
    EXPECT_FALSE(shadow->sceneObject().activeSelf());
    EXPECT_EQ(column.stackShadowBaseSize, (Vec2{80.0f, 110.0f}));

    column.cardOffsetUpVCur = 40.0f;
    auto made = fill(column, "2C 3C 4C");
    column.updateCards(0, false, nullptr, false);
    EXPECT_TRUE(shadow->sceneObject().activeSelf());
    // The top card lies 80 below the bottom one: the shadow grows by as much.
    EXPECT_NEAR(shadow->sceneObject().rectTransform()->size().y,
                110.0f - made[2]->transform().localPosition().y, 1e-3f);
    EXPECT_NEAR(shadow->sceneObject().rectTransform()->size().x, 80.0f, 1e-3f);

    column.transform().setLocalPosition({100.0f, 200.0f, 0.0f});
    column.updateShadow();
    EXPECT_NEAR(shadow->sceneObject().rectTransform()->anchoredPosition().x, -15.0f + 1.0f, 1e-4f);
    EXPECT_NEAR(shadow->sceneObject().rectTransform()->anchoredPosition().y, 4.0f, 1e-4f);

    column.removeAll();
    EXPECT_FALSE(shadow->sceneObject().activeSelf());
    EXPECT_EQ(column.numCards(), 0);
}

// --- drag piles ---

namespace {

// One pick-up to try: the source pile's style and contents, with the lifted card counted from the
// bottom. The last three fields have defaults, so a plain row can leave them out.
struct DragCase {
    StackStyle style;
    const char* contents;
    int lifted;
    const char* why;
    bool reverse = false;
    float angle = 0.0f;
    std::vector<int> gaps = {};
};

}  // namespace

TEST_F(CardStackTest, ALiftedRunStaysUnderTheFingerInEveryStyle) {
    // What a game does on a pick-up: the drag pile takes the source's layout, stands on the
    // card, copies the run and lifts it. A relayout of the drag pile must then leave every card
    // where it was, or the card turns to Moving and stops following the finger.
    const DragCase cases[] = {
        {StackStyle::Flat, "2C 3C 4C", 2, "a flat pile"},
        {StackStyle::Horizontal,
         "-2C 3H 4C 5H 6C",
         1,
         "a row with gaps, reversed and tilted",
         true,
         12.0f,
         {2, 4}},
        {StackStyle::Vertical, "-KS -QS -JS TH 9C 8H 7C 6H 5C 4H 3C", 4, "a compressed column"},
        {StackStyle::Vertical, "-KS 9H 8C 7H", 1, "a short column, reversed and tilted", true, 8.0f},
        {StackStyle::Fan, "2C 5D 9H JS KC", 1, "a hand fanned out", false, 8.0f},
        {StackStyle::Diagonal, "-2C 3H 4C 5H", 1, "a diagonal, reversed", true, 5.0f},
    };
    for (const auto& c : cases) {
        // The hand rule lets any face-up card be lifted whatever lies above it, so the contents
        // need not form a run. The gap list is asked for only where the row has gaps to add.
        auto& source = pile(Rule::CribbageHand, c.style, {-120.0f, 240.0f, 0.0f}, !c.gaps.empty());
        source.moveable = true;
        source.stackReverse = c.reverse;
        source.stackAngle = c.angle;
        source.sceneObject().rectTransform()->setSizeDelta({260.0f, 100.0f});
        // The table is 300 high, which leaves 200 for a column once a card of 100 is taken off.
        // That makes the long column compress, while the width of 260 set above limits the fan.
        source.updateCardSize(cardSize, engine::Rect{0.0f, 0.0f, 640.0f, 300.0f});
        auto made = fill(source, c.contents);
        for (int gap : c.gaps) source.addGap(gap);
        // Comes after the filling, since the fitted offset depends on the number of cards, and
        // before the layout that places cards by it.
        source.updateStackOffsets();
        source.updateCards(0, false, nullptr, false);

        auto& drag = pile(Rule::Random, StackStyle::Flat);
        drag.updateCardSize(cardSize);
        PlayingCard* picked = made[static_cast<size_t>(c.lifted)];
        ASSERT_TRUE(source.canPickup(picked)) << c.why;
        // The layout is taken while the drag pile is still empty and before the split. The run
        // needs the source's offsets, as its own flat style would stack all the cards on one spot.
        drag.copyStackOffsets(source);
        const Vec3 at = picked->getPosition();
        drag.transform().setPosition({at.x, at.y, 0.0f});
        ASSERT_TRUE(source.split(picked, &drag, false)) << c.why;
        // Places are noted before pickup, so the check covers both the change to the drag pile and
        // the relayout that follows it.
        std::vector<Vec3> before;
        for (const auto& lifted : drag.cards) {
            before.push_back(lifted->getPosition());
            lifted->pickup(&drag.transform(), 1);
        }
        drag.requestReorder(2);
        // A card that is found away from its slot would be sent there and turn to Moving. Still
        // being Dragging therefore shows that the drag pile's slots agree with the places the
        // cards were lifted from.
        drag.updateCards(0, true, nullptr, false);
        for (size_t k = 0; k < drag.cards.size(); ++k) {
            EXPECT_EQ(drag.cards[k]->state, CardState::Dragging) << c.why << ", card " << k;
            expectNear(drag.cards[k]->getPosition(), before[k], std::string(c.why) + ", in place", 1e-2f);
        }
        // The drag pile stands where the finger takes it: the run goes along.
        drag.transform().setPosition(drag.transform().position() + Vec3{40.0f, -25.0f, -30.0f});
        // The cards travel with the drag pile and so do its slots, so a second relayout must again
        // find nothing to move.
        drag.updateCards(0, true, nullptr, false);
        for (size_t k = 0; k < drag.cards.size(); ++k) {
            EXPECT_EQ(drag.cards[k]->state, CardState::Dragging) << c.why << ", moved, card " << k;
        }
        EXPECT_EQ(source.numCards(), static_cast<int>(made.size())) << "the run stays listed in its pile";
        drag.removeAll();
    }
}

// A compressed offset belongs to the pile that was compressed. It passes to another pile through
// copyStackOffsets and not through split, so a moved run opens out to the target's own spacing.
TEST_F(CardStackTest, APileThatTookNoLayoutLaysAMovedRunOutItsOwnWay) {
    auto& column = pile(Rule::AlternatingColors, StackStyle::Vertical);
    column.updateCardSize(cardSize, engine::Rect{0.0f, 0.0f, 640.0f, 350.0f});
    auto made = fill(column, "-KS -QS 9H 8C 7H 6C 5H 4C 3H");
    column.updateStackOffsets();
    // If the column were not compressed, its spacing would equal the target's and the comparison
    // below would prove nothing.
    ASSERT_LT(column.cardOffsetUpVCur, column.cardOffsetUpV) << "the column is compressed";

    auto& target = pile(Rule::AlternatingColors, StackStyle::Vertical, {300.0f, 0.0f, 0.0f});
    target.updateCardSize(cardSize, engine::Rect{0.0f, 0.0f, 640.0f, 350.0f});
    column.split(made[6], &target, true);
    expectNear(slot(target, 1) - slot(target, 0), {0.0f, -target.cardOffsetUpV, 0.0f}, "its own full offset");

    // A drag pile emptied after a drop, then lifting from another pile, takes that pile's run.
    auto& drag = pile();
    drag.copyStackOffsets(column);
    column.split(made[4], &drag, false);
    // The drag pile is emptied but has once taken the column's layout. The next copyStackOffsets
    // must replace all of it, or the row's cards would spread downwards.
    drag.removeAll();
    auto& row = pile(Rule::CribbageHand, StackStyle::Horizontal, {0.0f, -300.0f, 0.0f});
    row.moveable = true;
    row.updateCardSize(cardSize);
    auto inRow = fill(row, "2D 3D 4D");
    drag.copyStackOffsets(row);
    row.split(inRow[0], &drag, false);
    // Differences between slots are compared because the two piles stand in different places; only
    // the spacing has to agree.
    expectNear(slot(drag, 2) - slot(drag, 0), slot(row, 2) - slot(row, 0), "the new source's spacing");
}

// --- end of frame ---

TEST_F(CardStackTest, LayeringDrawsThePileInOrder) {
    auto& row = pile(Rule::Random, StackStyle::Horizontal);
    auto made = fill(row, "2C 3C 4C 5C");
    // The cards are put under the pile from the top one down, so their drawing order starts out as
    // the reverse of the pile order and the reorder has work to do.
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        (*it)->sceneObject().setParent(&row.sceneObject(), true);
    EXPECT_EQ(made[3]->sceneObject().siblingIndex(), 0);
    row.requestReorder(0);
    row.requestReorder(1);
    row.requestReorder(2);
    // The requests are only noted when made. One frame carries them all out in a single go and
    // clears the flag, so asking several times in a frame does no harm.
    t.step();
    EXPECT_FALSE(row.needsReorder);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(made[static_cast<size_t>(i)]->sceneObject().siblingIndex(), i);

    // A pile with gaps keeps its drawing order.
    auto& gapped = pile(Rule::Random, StackStyle::Horizontal, {}, true);
    auto cards = fill(gapped, "2H 3H");
    cards[1]->sceneObject().setParent(&gapped.sceneObject(), true);
    cards[0]->sceneObject().setParent(&gapped.sceneObject(), true);
    // The three was put under the pile first and stays the first sibling, although the list has it
    // above the two.
    gapped.updateCardLayering();
    EXPECT_EQ(cards[1]->sceneObject().siblingIndex(), 0);
}

// A card may land only when nothing below it is still in flight; otherwise it could settle while
// its neighbours pass. The states are set by hand, so no real flight or timing takes part.
TEST_F(CardStackTest, CardsLandInPileOrder) {
    auto& foundation = pile(Rule::Random, StackStyle::Flat);
    auto made = fill(foundation, "AH 2H 3H");
    for (auto* c : made) {
        c->parentStack = &foundation;
        c->state = CardState::DroppingToStack;
        c->dropDone = false;
    }
    // canTransition looks only at the cards below, not at whether the card itself has arrived, so
    // the bottom card may always go ahead. A card that is not listed has nothing to wait for.
    EXPECT_TRUE(foundation.canTransition(made[0])) << "the bottom card";
    EXPECT_FALSE(foundation.canTransition(made[2])) << "cards below still flying";
    EXPECT_TRUE(foundation.canTransition(card("9S"))) << "a card not in the pile";

    // The top card has arrived first: it waits for the two below.
    made[2]->dropDone = true;
    foundation.updateCardLayering();
    EXPECT_EQ(made[2]->state, CardState::DroppingToStack);
    // Once they arrive, all land in the same pass, bottom first.
    made[0]->dropDone = true;
    made[1]->dropDone = true;
    foundation.updateCardLayering();
    for (auto* c : made) {
        EXPECT_EQ(c->state, CardState::Static);
        // Landing also moves the card from the table to the pile's anchor, so from then on it goes
        // where the pile goes.
        EXPECT_EQ(c->transform().parent(), foundation.cardTransform);
    }
}

// The request leaves only a flag, and the step acts on it. The cards are sent off towards their
// slots and not placed there at once, hence the check on dropTarget and not on the position.
TEST_F(CardStackTest, APositionRequestRelaysThePileInTheLateFrame) {
    auto& column = pile(Rule::Random, StackStyle::Vertical);
    column.cardOffsetUpVCur = 40.0f;
    auto made = fill(column, "2C 3C 4C");
    for (auto* c : made) c->transform().setPosition({300.0f, 300.0f, 0.0f});
    column.requestPositionUpdate();
    t.step();
    EXPECT_FALSE(column.needsReposition);
    for (size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(made[i]->state, CardState::Moving);
        expectNear(made[i]->dropTarget, slot(column, static_cast<int>(i)), "heading for its slot");
    }
}

TEST_F(CardStackTest, SortingAndFlipping) {
    auto& hand = pile(Rule::Poker, StackStyle::Horizontal);
    fill(hand, "5H KD 2C");
    EXPECT_TRUE(hand.addCardAndSort(card("AS")));
    // The highest card goes to the bottom of the pile, with the ace above the king: ace, king,
    // five, two.
    EXPECT_EQ(names(hand), "AS KD 5H 2C");
    auto& cell = pile(Rule::OnlyOne);
    fill(cell, "5H");
    // The rule is asked before any sorting, so a full cell refuses the card. When forced, the card
    // goes in and is sorted like the others, the nine before the five.
    EXPECT_FALSE(cell.addCardAndSort(card("9C")));
    EXPECT_TRUE(cell.addCardAndSort(card("9C"), true));
    EXPECT_EQ(names(cell), "9C 5H");

    auto& column = pile(Rule::AlternatingColors, StackStyle::Vertical);
    EXPECT_FALSE(column.flipTop());
    auto made = fill(column, "9H -8S");
    // Each call turns the top card one way only: flipTop from face down to face up, undoFlipTop
    // back again. Both answer false when there is no card to turn or it already lies that way, so
    // a move can record whether it really flipped one.
    EXPECT_TRUE(column.flipTop());
    EXPECT_TRUE(made[1]->faceUp);
    EXPECT_FALSE(column.flipTop());
    EXPECT_TRUE(column.undoFlipTop());
    EXPECT_FALSE(made[1]->faceUp);
    EXPECT_FALSE(column.undoFlipTop());
}

TEST_F(CardStackTest, ShadowPolicy) {
    auto& stack = pile();
    auto made = fill(stack, "-2C 3C 4C 5C");
    EXPECT_FALSE(stack.shouldShowShadow(made[0]));
    EXPECT_TRUE(stack.shouldShowShadow(made[1]));
    stack.showShadowOnTopmost = true;
    // With four cards, a topmost count of 2 leaves the shadow to indices 2 and 3. Index 1, which
    // had one before, loses it although it is face up.
    stack.topmostCount = 2;
    EXPECT_FALSE(stack.shouldShowShadow(made[1]));
    EXPECT_TRUE(stack.shouldShowShadow(made[2]));
    EXPECT_TRUE(stack.shouldShowShadow(made[3]));
}

TEST_F(CardStackTest, CardsShadowByThePilesStyle) {
    auto& stack = pile();
    EXPECT_TRUE(stack.getShadowSprite().empty()) << "no factory in the scene";
    auto& factory = t.scene().create("factory").addComponent<cards::VisibleCards>();
    // The pile finds its shadow sprites through this static pointer, which the test sets itself.
    // Each sprite gets its own texture name so that the answers can be told apart.
    cards::VisibleCards::instance = &factory;
    factory.defaultCardShadow.texture = "default";
    factory.leftCardShadow.texture = "left";
    factory.topCardShadow.texture = "top";
    const std::pair<StackStyle, const char*> cases[] = {
        {StackStyle::Flat, "default"},  {StackStyle::Fan, "default"},  {StackStyle::Horizontal, "left"},
        {StackStyle::Diagonal, "left"}, {StackStyle::Vertical, "top"},
    };
    for (const auto& [style, texture] : cases) {
        // The style is changed on one and the same pile, so the sprite has to be chosen at each
        // call and not remembered.
        stack.style = style;
        EXPECT_EQ(stack.getShadowSprite().texture, texture);
    }
}

TEST_F(CardStackTest, ARelayoutUnderAnAnchorCarriedByItsOwnCardPlacesEveryCardInItsSlot) {
    // The pile's cards lie under its anchor, and the anchor rides on the bottom card: placing
    // that card moves the anchor, so the cards above must be placed from where it now stands.
    auto& column = pile(Rule::Random, StackStyle::Vertical, {0.0f, 200.0f, 0.0f});
    column.updateCardSize(cardSize);
    auto made = fill(column, "2C 3C 4C 5C");
    auto& anchor = t.scene().createRect("anchor", &made[0]->sceneObject());
    // Placed in world space after being put under the bottom card, so it starts at the pile's own
    // place and keeps its distance to that card from here on.
    anchor.transform().setPosition({0.0f, 200.0f, 0.0f});
    column.cardTransform = &anchor.transform();
    for (size_t i = 1; i < made.size(); ++i) made[i]->sceneObject().setParent(&anchor, true);
    // Moving the bottom card carries the anchor and with it all the cards above, so the whole pile
    // is now away from where it was created.
    made[0]->transform().setPosition({250.0f, -300.0f, 0.0f});
    std::vector<Vec3> slots;
    // The slots must be read before the relayout. Once the bottom card has been placed the anchor
    // has moved with it, and the same question would give other places.
    for (int i = 0; i < column.numCards(); ++i) slots.push_back(slot(column, i));
    column.updateCards(0, false, nullptr, false);
    for (size_t i = 0; i < made.size(); ++i)
        expectNear(made[i]->getPosition(), slots[i], "card " + std::to_string(i) + " in its slot");
}

TEST_F(CardStackTest, AModelPileCopiesAnOnScreenPileCardByCard) {
    auto& column = pile(Rule::AlternatingColors);
    column.allowAnyRoot = true;
    auto made = fill(column, "-9H 8S 7D");
    cards::SimCardStack model;
    // Takes over the rule and the root setting along with the cards, so the model pile can answer
    // placements as the source does.
    model.copyStack(column);
    EXPECT_EQ(model.rule, Rule::AlternatingColors);
    EXPECT_TRUE(model.allowAnyRoot);
    ASSERT_EQ(model.numCards(), 3);
    EXPECT_EQ(model.getCard(0)->ToString(), "9H");
    EXPECT_FALSE(model.getCard(0)->faceUp);
    EXPECT_TRUE(model.getCard(2)->faceUp);
    EXPECT_EQ(model.numCardsDown(), 1);

    // The copies are the model's: the table may change or go.
    made[2]->faceUp = false;
    // The second pile holds the same cards as the first. Refilling the first from an empty pile
    // drops its own list only, so the cards must live on for as long as either pile refers to
    // them.
    cards::SimCardStack kept = model;
    model.copyStack(pile(Rule::OnlyOne));
    EXPECT_EQ(model.numCards(), 0);
    EXPECT_EQ(model.rule, Rule::OnlyOne);
    ASSERT_EQ(kept.numCards(), 3) << "a copy of the pile shares its cards";
    // With false the top card is only read and stays in the pile, so the next line can ask for it
    // again.
    EXPECT_TRUE(kept.topCard(false)->faceUp);
    EXPECT_EQ(kept.topCard(false)->ToString(), "7D");
}
