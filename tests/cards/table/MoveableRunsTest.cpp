/*
 * Checks how a pile is split into the run a player may lift and the cards locked beneath it. Each
 * test deals a pile on a fresh CardTable, resets the cards, lets markMoveableRun() go over the
 * pile with a rule, and then reads the result from the cards' flags, their tint and the returned
 * count.
 */
#include "cards/table/MoveableRuns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cards/table/CardTable.h"

using cards::Card;
using cards::PlayingCard;
using cards::StackRule;

namespace {

struct Laid {
    Card::Value value;
    Card::Suit suit;
    bool faceUp = true;
};

// "1" for a moveable card, "0" for one that is not, bottom to top.
std::string marks(const cards::CardStack& pile) {
    std::string out;
    for (const auto& card : pile.cards) out += card->moveable ? '1' : '0';
    return out;
}

}  // namespace

TEST(MoveableRunsTest, TheRunAtTheTopIsMoveableAndEverythingFromItsFirstBreakDownIsNot) {
    using V = Card::Value;
    constexpr auto S = Card::Suit::Spades;
    constexpr auto H = Card::Suit::Hearts;
    struct Case {
        const char* name;
        StackRule rule;
        std::vector<Laid> cards;  // bottom to top
        const char* marks;
    };
    // The marks read like the cards, bottom to top. For Nine, Eight, Three, Two the run from the
    // top is Two and Three; Eight under Three breaks it, so the Nine and Eight are locked although
    // they follow each other, giving "0011".
    const Case cases[] = {
        {"a single card", StackRule::SuitInOrderKA, {{V::Four, S}}, "1"},
        {"a run of one suit", StackRule::SuitInOrderKA, {{V::Nine, S}, {V::Eight, S}, {V::Seven, S}}, "111"},
        {"a break, then a run above it",
         StackRule::SuitInOrderKA,
         {{V::Nine, S}, {V::Eight, S}, {V::Three, S}, {V::Two, S}},
         "0011"},
        {"a run beneath a break stays unmoveable",
         StackRule::SuitInOrderKA,
         {{V::Six, S}, {V::Five, S}, {V::King, S}},
         "001"},
        {"another suit breaks a same-suit run",
         StackRule::SuitInOrderKA,
         {{V::Nine, S}, {V::Eight, H}},
         "01"},
        {"face-down cards are marked by value and suit alone",
         StackRule::SuitInOrderKA,
         {{V::Ten, S, false}, {V::Nine, S, false}, {V::Eight, S}},
         "111"},
        {"alternating colours",
         StackRule::AlternatingColors,
         {{V::Nine, S}, {V::Eight, H}, {V::Seven, S}},
         "111"},
        {"alternating colours broken", StackRule::AlternatingColors, {{V::Nine, H}, {V::Eight, H}}, "01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new table for each case, so no card or flag carries over from the last one.
        cards_testing::CardTable t;
        t.step();
        t.layOut();
        for (const Laid& laid : c.cards) t.deal(*t.left, laid.value, laid.suit, laid.faceUp);
        // A card comes from the factory already moveable. The reset clears that, so a "1"
        // afterwards can only come from the marking.
        for (const auto& card : t.left->cards) card->resetCard();
        cards::markMoveableRun(*t.left, c.rule);
        EXPECT_EQ(marks(*t.left), c.marks);
    }
}

TEST(MoveableRunsTest, ItCountsTheCardsUnlockedForTheFirstTimeAndDimsTheOthers) {
    using V = Card::Value;
    constexpr auto S = Card::Suit::Spades;
    cards_testing::CardTable t;
    t.step();
    t.layOut();
    PlayingCard& nine = t.deal(*t.left, V::Nine, S);
    PlayingCard& four = t.deal(*t.left, V::Four, S);
    for (const auto& card : t.left->cards) card->resetCard();

    EXPECT_EQ(cards::markMoveableRun(*t.left, StackRule::SuitInOrderKA), 1) << "the Four";
    EXPECT_FALSE(nine.moveable);
    EXPECT_EQ(nine.front->color(), nine.colorImmobile);
    EXPECT_EQ(four.front->color(), four.colorNormal);

    // With the Four gone the Nine is the top card and becomes moveable for the first time, so it
    // is counted.
    t.left->removeCard(&four);
    EXPECT_EQ(cards::markMoveableRun(*t.left, StackRule::SuitInOrderKA), 1) << "the Nine, uncovered";
    // Back under the Four, the Nine is locked again. The Four is moveable once more but was so
    // before, and the count takes only first times, hence 0.
    t.left->addCard(&four, true, true);
    EXPECT_EQ(cards::markMoveableRun(*t.left, StackRule::SuitInOrderKA), 0) << "nothing is new";
    EXPECT_EQ(marks(*t.left), "01");

    t.right->removeAll();
    EXPECT_EQ(cards::markMoveableRun(*t.right, StackRule::SuitInOrderKA), 0) << "an empty pile";
}
