/*
 * Checks when Spider's solver calls a pile or a game complete, when the automatic finish may
 * start, and which move that finish makes next. The first group lays real cards on eight table
 * piles and a stock, then asks the solver about them. The second group skips the cards and gives
 * pickAutoMove just the two ends of each pile, which is enough because every pile is then a single
 * unbroken run. On those ends playOut repeats the pick until the table is empty, over every cut of
 * one run that fits eight piles and over random tables of several runs.
 */
#include "games/spider/SpiderSolitaireSolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "cards/table/MoveableRuns.h"
#include "tests/cards/table/CardTable.h"

using cards::Card;
using cards::CardStack;
using spider::AutoMove;
using spider::RunEnds;
using spider::SpiderSolitaireSolver;

namespace {

// Card values are plain numbers here, from 1 for the Ace to 13 for the King, and lay casts them
// straight to Card::Value.
constexpr int king = 13;

// A card of a pile as the tests write it: value, suit (Spades unless told), face up unless told.
struct C {
    int value;
    bool up = true;
    Card::Suit suit = Card::Suit::Spades;
};

// Descending from `from` to `to`, face up, Spades: the cards of a run from its bottom to its top.
std::vector<C> run(int from, int to) {
    std::vector<C> cards;
    // Counts down, so the highest card lies at the bottom. Equal ends give one card: run(9, 9) is
    // a lone nine.
    for (int v = from; v >= to; --v) cards.push_back({v});
    return cards;
}

std::vector<C> operator+(std::vector<C> a, const std::vector<C>& b) {
    // The left operand lies beneath the right one, so a sum reads from the bottom of the pile to
    // its top.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Eight table piles and one stock pile on the shared card table.
class SpiderSolverTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 8; ++i)
            table.push_back(&t.pile("table" + std::to_string(i),
                                    {-240.0f + 60.0f * static_cast<float>(i), 300.0f},
                                    cards::StackStyle::Vertical));
        stock = &t.pile("stock", {200.0f, -350.0f}, cards::StackStyle::Flat);
        t.step();
        for (CardStack* pile : table) pile->updateCardSize(cards_testing::CardTable::cardSize);
        stock->updateCardSize(cards_testing::CardTable::cardSize);
        std::vector<engine::Ref<CardStack>> tableRefs(table.begin(), table.end());
        solver.setupStacks(tableRefs, {stock});
    }
    // The pile's cards from its bottom to its top.
    void lay(CardStack& pile, const std::vector<C>& cards) {
        // Cards are dealt in list order, so the last one of the list ends on top.
        for (const C& c : cards) t.deal(pile, static_cast<Card::Value>(c.value), c.suit, c.up);
    }
    void markRuns() {
        // Has to run after the cards are laid, because it marks the runs of the piles as they
        // stand at that moment.
        for (CardStack* pile : table) cards::markMoveableRun(*pile, cards::StackRule::SuitInOrderKA);
    }

    cards_testing::CardTable t;
    std::vector<CardStack*> table;
    CardStack* stock = nullptr;
    SpiderSolitaireSolver solver;
};

}  // namespace

TEST_F(SpiderSolverTest, ACompletedRunIsAceOnTopKingThirteenthOneSuitAllFaceUp) {
    struct Case {
        const char* name;
        std::vector<C> cards;  // bottom to top
        bool complete;
    };
    // The failing cases mostly keep to thirteen cards so that the count alone cannot decide. "A
    // value missing" has 8 + 4 + 1 = 13 cards with an Ace on top, but the Five is not there.
    const Case cases[] = {
        {"King to Ace, the Ace on top", run(13, 1), true},
        {"fourteen cards: the bottom plays no part", std::vector<C>{{4, false}} + run(13, 1), true},
        {"a wrong card beneath the run plays no part", std::vector<C>{{1}} + run(13, 1), true},
        {"reversed: the King on top",
         [] {
             // run only counts down, so the rising pile is built by hand.
             std::vector<C> up;
             for (int v = 1; v <= 13; ++v) up.push_back({v});
             return up;
         }(),
         false},
        {"twelve cards", run(12, 1), false},
        {"a face-down card inside", run(13, 8) + std::vector<C>{{7, false}} + run(6, 1), false},
        {"a face-down King", std::vector<C>{{13, false}} + run(12, 1), false},
        {"another suit inside", run(13, 6) + std::vector<C>{{5, true, Card::Suit::Hearts}} + run(4, 1),
         false},
        {"the top card's suit rules", std::vector<C>{{13, true, Card::Suit::Hearts}} + run(12, 1), false},
        {"a value missing", run(13, 6) + run(4, 1) + std::vector<C>{{1}}, false},
        {"an empty pile", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CardStack& pile = *table[0];
        lay(pile, c.cards);
        EXPECT_EQ(solver.isStackComplete(&pile), c.complete);
        // Pile 0 is the only one with cards, so the search can name index 0 or, when nothing is
        // complete, -1.
        EXPECT_EQ(solver.checkStackComplete(), c.complete ? 0 : -1);
        // The cases share one table; cards left here would lie beneath those of the next case.
        pile.removeAll();
    }
    EXPECT_FALSE(solver.isStackComplete(nullptr));
}

TEST_F(SpiderSolverTest, TheFirstCompletedPileInOrderIsNamed) {
    // The later pile is laid first, so the answer 2 comes from the order of the piles and not from
    // the order of dealing. Pile 1 is passed over because its run stops at the Two.
    lay(*table[5], run(13, 1));
    lay(*table[2], std::vector<C>{{9, false}} + run(13, 1));
    lay(*table[1], run(13, 2));
    EXPECT_EQ(solver.checkStackComplete(), 2);
}

TEST_F(SpiderSolverTest, TheGameIsCompleteOnlyWithTableAndStockEmpty) {
    EXPECT_TRUE(solver.checkGameComplete());
    EXPECT_TRUE(solver.checkGameCanAutoSolve()) << "empty piles pass";
    lay(*stock, {{5, false}});
    EXPECT_FALSE(solver.checkGameComplete());
    stock->removeAll();
    // The last pile is used so that a search stopping short of it would be noticed.
    lay(*table[7], {{5}});
    EXPECT_FALSE(solver.checkGameComplete());
}

TEST_F(SpiderSolverTest, TheAutomaticFinishNeedsAnEmptyStockAndOneFaceUpRunOnEveryPile) {
    struct Case {
        const char* name;
        std::vector<std::vector<C>> piles;
        std::vector<C> stockCards;
        bool canSolve;
    };
    // The check looks at the shape of the piles and not at whether a move exists: in the first
    // case the lone Nine has no Ten to go to, and the answer is still true.
    const Case cases[] = {
        {"one run a pile", {run(13, 5), run(4, 1), {}, run(9, 9)}, {}, true},
        {"a card left in the stock", {run(13, 5), run(4, 1)}, {{3, false}}, false},
        {"a face-down card", {std::vector<C>{{13, false}} + run(12, 5), run(4, 1)}, {}, false},
        {"a break in a run", {run(13, 7) + run(5, 1)}, {}, false},
        {"two suits in one pile", {run(13, 7) + std::vector<C>{{6, true, Card::Suit::Hearts}}}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (size_t i = 0; i < c.piles.size(); ++i) lay(*table[i], c.piles[i]);
        lay(*stock, c.stockCards);
        markRuns();
        EXPECT_EQ(solver.checkGameCanAutoSolve(), c.canSolve);
        for (CardStack* pile : table) pile->removeAll();
        stock->removeAll();
    }
}

TEST_F(SpiderSolverTest, TheNextAutomaticMoveReadsThePilesEnds) {
    // Piles 3, 6 and 7 start below the King, with bottoms 8, 10 and 2, and each has a place to go.
    // The Two is lowest, so it goes onto the Three that ends pile 3.
    lay(*table[1], run(13, 9));
    lay(*table[3], run(8, 3));
    lay(*table[4], run(13, 11));
    lay(*table[6], run(10, 9));
    lay(*table[7], run(2, 1));
    const AutoMove move = solver.nextAutoMove();
    EXPECT_EQ(move.from, 7) << "the lowest bottom below the King";
    EXPECT_EQ(move.to, 3) << "the first pile whose top is one higher";
}

TEST(SpiderAutoMoveTest, HandBuiltTables) {
    struct Case {
        const char* name;
        std::vector<RunEnds> piles;
        int from;
        int to;
    };
    // A default RunEnds stands for an empty pile; playOut relies on this too when it clears one.
    const RunEnds none;
    // Each entry is empty, bottom, top. In "the first of two targets" the lowest bottom is 7,
    // piles 1 and 2 both end in 8, and the earlier one wins. If the lowest bottom finds no target,
    // both indices are -1.
    const Case cases[] = {
        {"the lowest bottom onto the top one higher", {{false, 13, 5}, {false, 4, 1}}, 1, 0},
        {"equal bottoms: the earlier pile",
         {{false, 13, 7}, {false, 6, 3}, {false, 6, 1}, {false, 13, 7}},
         1,
         0},
        {"the first of two targets", {{false, 9, 1}, {false, 13, 8}, {false, 12, 8}, {false, 7, 1}}, 3, 1},
        {"empty piles are passed over", {none, {false, 3, 1}, none, {false, 13, 4}}, 1, 3},
        {"a King at the bottom never moves", {{false, 13, 2}, {false, 13, 13}, {false, 1, 1}}, 2, 0},
        {"an empty table", {none, none}, -1, -1},
        {"only Kings at the bottom", {{false, 13, 6}, {false, 13, 13}}, -1, -1},
        {"no pile one higher", {{false, 13, 9}, {false, 5, 2}}, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AutoMove move = spider::pickAutoMove(c.piles);
        EXPECT_EQ(move.from, c.from);
        EXPECT_EQ(move.to, c.to);
        EXPECT_EQ(move.found(), c.from >= 0);
    }
}

namespace {

// Plays the automatic finish out on the ends of the piles: every step must find a target one
// higher than the moved pile's bottom, completed runs leave, and the table ends empty.
void playOut(std::vector<RunEnds> piles, int runs) {
    const auto dropCompleted = [&piles] {
        for (RunEnds& pile : piles)
            if (!pile.empty && pile.bottom == king && pile.top == 1) pile = RunEnds{};
    };
    // An uncut run is complete before the first move and must leave at once, since a King at the
    // bottom is never moved.
    dropCompleted();
    // Each move empties one pile, and a run has at most 13 pieces, so 13 x runs moves are more
    // than enough. Going past that means the finish is looping.
    for (int step = 0; step <= 13 * runs; ++step) {
        if (std::all_of(piles.begin(), piles.end(), [](const RunEnds& p) { return p.empty; })) return;
        const AutoMove move = spider::pickAutoMove(piles);
        ASSERT_TRUE(move.found()) << "cards are left and no target was found";
        RunEnds& from = piles[static_cast<size_t>(move.from)];
        RunEnds& to = piles[static_cast<size_t>(move.to)];
        ASSERT_NE(move.from, move.to);
        ASSERT_EQ(to.top, from.bottom + 1);
        // The joined pile keeps its own bottom and takes the moved pile's top: 13 to 5 and 4 to 1
        // become 13 to 1. The top must be read before the moved pile is cleared on the next line.
        to.top = from.top;
        from = RunEnds{};
        dropCompleted();
    }
    FAIL() << "the finish did not end";
}

// Whole runs of King to Ace, one for each list of cuts: a cut at value v (2..13) ends a pile
// with v on top, and the next pile starts at v - 1.
std::vector<RunEnds> cutRuns(const std::vector<std::vector<int>>& cuts) {
    std::vector<RunEnds> piles;
    for (const auto& runCuts : cuts) {
        int bottom = king;
        std::vector<int> sorted = runCuts;
        // Sorting through reverse iterators puts the highest cut first, as the pieces are cut off
        // from the King downwards.
        std::sort(sorted.rbegin(), sorted.rend());
        for (int cut : sorted) {
            // The piece from bottom down to cut; the next starts one lower.
            piles.push_back({false, bottom, cut});
            // Cuts at 9 and 5 give the pieces 13 to 9, 8 to 5 and 4 to 1. A cut at 13 leaves the
            // King alone.
            bottom = cut - 1;
        }
        piles.push_back({false, bottom, 1});
    }
    return piles;
}

}  // namespace

TEST(SpiderAutoMoveTest, EveryCutOfOneRunPlaysOut) {
    // Bit v - 2 stands for a cut at value v, so the twelve bits cover each set of cuts from 2 to
    // 13.
    for (unsigned mask = 0; mask < (1u << 12); ++mask) {
        std::vector<int> cuts;
        for (int v = 2; v <= 13; ++v)
            if (mask & (1u << (v - 2))) cuts.push_back(v);
        // Seven cuts make eight pieces, one for each table pile.
        if (cuts.size() > 7) continue;  // eight piles at most
        std::vector<RunEnds> piles = cutRuns({cuts});
        SCOPED_TRACE(mask);
        playOut(piles, 1);
        // Ties and targets go to the earlier pile, so the reversed table can take another path.
        // playOut works on its own copy, which leaves piles unplayed here.
        std::reverse(piles.begin(), piles.end());
        playOut(piles, 1);
    }
}

TEST(SpiderAutoMoveTest, AnyTableOfWholeRunsPlaysOut) {
    // A fixed seed repeats the same draws on each run, so a failing trial can be found again by
    // its number.
    std::mt19937 random(20261227u);
    for (int runs = 2; runs <= 5; ++runs) {
        for (int trial = 0; trial < 400; ++trial) {
            std::vector<std::vector<int>> cuts(static_cast<size_t>(runs));
            // An uncut run is already one piece and each cut adds one; cutting stops at eight, the
            // number of table piles.
            int pieces = runs;
            for (auto& runCuts : cuts)
                for (int v = 2; v <= 13 && pieces < 8; ++v)
                    if (random() % 4 == 0) {
                        runCuts.push_back(v);
                        ++pieces;
                    }
            std::vector<RunEnds> piles = cutRuns(cuts);
            while (piles.size() < 8) piles.push_back(RunEnds{});
            // Mixes the pieces of the runs and the empty piles, so that no run lies in order from
            // left to right.
            std::shuffle(piles.begin(), piles.end(), random);
            SCOPED_TRACE(std::to_string(runs) + " runs, trial " + std::to_string(trial));
            playOut(piles, runs);
        }
    }
}
