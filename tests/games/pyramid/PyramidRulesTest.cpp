/*
 * Checks the pyramid's index arithmetic (rows, covers, free piles, pairs) on plain numbers, then
 * the solver's answer to whether the game is complete. Piles are the indices 0 to 27, counted row
 * by row from the top, so the rule tests need no scene and no cards. Emptiness reaches the
 * free-pile rule as a callable, which lets a test clear piles by flipping flags and ask again. The
 * solver is a template over the pile type and must be given its table, cells, stock and waste
 * before it is asked anything.
 */
#include "games/pyramid/PyramidRules.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "games/pyramid/PyramidSolitaireSolver.h"

using cards::Card;
using Value = Card::Value;

namespace {

// A card count is all the solver gets to see of a pile here, so the solver test can empty and fill
// piles by writing one number.
struct FakePile {
    int cards = 1;
    int numCards() const { return cards; }
};

}  // namespace

TEST(PyramidRulesTest, RowsStartAtTheTriangularNumbers) {
    const int starts[] = {0, 1, 3, 6, 10, 15, 21};
    for (int r = 0; r < pyramid::pyramidRows; ++r) {
        EXPECT_EQ(pyramid::rowStart(r), starts[r]);
        // Row r holds r + 1 piles, so row 3 starts at 6 and owns 6 to 9; both ends of the row are
        // tried.
        for (int k = 0; k <= r; ++k) EXPECT_EQ(pyramid::rowOf(starts[r] + k), r) << starts[r] + k;
    }
    EXPECT_EQ(pyramid::pyramidPiles, 28);
    // An index just outside 0 to 27 gives -1 instead of the nearest row.
    EXPECT_EQ(pyramid::rowOf(-1), -1);
    EXPECT_EQ(pyramid::rowOf(28), -1);
}

TEST(PyramidRulesTest, EachPileIsCoveredByTheTwoBelowIt) {
    struct Case {
        int pile;
        int left;
        int right;
    };
    for (const Case c : {Case{0, 1, 2}, Case{1, 3, 4}, Case{2, 4, 5}, Case{5, 8, 9}, Case{9, 13, 14},
                         Case{14, 19, 20}, Case{15, 21, 22}, Case{20, 26, 27}}) {
        // Pile i in row r is covered by i + r + 1 and the pile after it: pile 9 in row 3 gives 13
        // and 14.
        const auto over = pyramid::coveringPiles(c.pile);
        ASSERT_TRUE(over) << c.pile;
        EXPECT_EQ(over->first, c.left) << c.pile;
        EXPECT_EQ(over->second, c.right) << c.pile;
    }
    // Every pile above the bottom row is covered by two neighbours of the next row.
    for (int i = 0; i < 21; ++i) {
        const auto over = pyramid::coveringPiles(i);
        ASSERT_TRUE(over);
        EXPECT_EQ(pyramid::rowOf(over->first), pyramid::rowOf(i) + 1);
        EXPECT_EQ(over->second, over->first + 1);
    }
    for (int i = 21; i < 28; ++i) {
        EXPECT_FALSE(pyramid::coveringPiles(i)) << i;
        EXPECT_TRUE(pyramid::inBottomRow(i));
    }
    EXPECT_FALSE(pyramid::coveringPiles(28));
}

TEST(PyramidRulesTest, ACardIsFreeOnlyOnceBothCardsOverItAreGone) {
    // Both lambdas capture this array by reference, so a flag set later shows in the next call of
    // freePiles().
    std::array<bool, 28> empty{};
    auto isEmpty = [&empty](int i) { return empty[static_cast<size_t>(i)]; };
    auto freePiles = [&] {
        std::vector<int> out;
        for (int i = 0; i < 28; ++i)
            if (!empty[static_cast<size_t>(i)] && pyramid::isFree(i, isEmpty)) out.push_back(i);
        return out;
    };
    EXPECT_EQ(freePiles(), (std::vector<int>{21, 22, 23, 24, 25, 26, 27})) << "after the deal";
    // Pile 20 lies under 26 and 27, so it must stay blocked until the second of them goes.
    empty[26] = true;
    EXPECT_EQ(freePiles(), (std::vector<int>{21, 22, 23, 24, 25, 27})) << "one cover gone frees nothing";
    empty[27] = true;
    EXPECT_EQ(freePiles(), (std::vector<int>{20, 21, 22, 23, 24, 25}));
    // Row by row from the bottom: clearing a whole row frees the whole row above it.
    for (int r = pyramid::pyramidRows - 1; r > 0; --r) {
        for (int k = 0; k <= r; ++k) empty[static_cast<size_t>(pyramid::rowStart(r) + k)] = true;
        std::vector<int> above;
        for (int k = 0; k < r; ++k) above.push_back(pyramid::rowStart(r - 1) + k);
        EXPECT_EQ(freePiles(), above) << "row " << r - 1;
    }
}

TEST(PyramidRulesTest, PairsAddUpToThirteenAndAKingPairsWithNothing) {
    for (int a = 0; a <= 13; ++a)
        for (int b = 0; b <= 13; ++b) {
            // The sum alone is not enough: 0 + 13 is thirteen too, and without the zero tests a
            // King would pair with an empty value.
            const bool expected = a + b == 13 && a != 0 && b != 0;
            EXPECT_EQ(pyramid::valuesPair(static_cast<Value>(a), static_cast<Value>(b)), expected)
                << a << "+" << b;
        }
}

TEST(PyramidSolverTest, CompleteOnlyWhenEveryPyramidPileIsEmpty) {
    std::vector<FakePile> piles(28);
    FakePile stock{5};
    FakePile waste{3};
    FakePile cell{1};
    std::vector<FakePile*> table;
    for (auto& p : piles) table.push_back(&p);
    pyramid::PyramidSolitaireSolver<FakePile> solver;
    solver.setupStacks(table, {&cell}, &stock, &waste);
    for (int last = 0; last < 28; ++last) {
        for (auto& p : piles) p.cards = 0;
        // The one remaining card visits all 28 piles in turn, so a solver that overlooked a pile
        // would fail at that index.
        piles[static_cast<size_t>(last)].cards = 1;
        EXPECT_FALSE(solver.checkGameComplete()) << last;
    }
    // The loop leaves its last card on pile 27; removing it empties the pyramid while stock, waste
    // and cell still hold cards.
    piles[27].cards = 0;
    EXPECT_TRUE(solver.checkGameComplete()) << "whatever lies in the stock, the waste and the cells";
    EXPECT_FALSE(solver.checkDeadDeck(3));
    EXPECT_FALSE(solver.checkGameLocked());
    EXPECT_FALSE(solver.checkGameCanAutoSolve());
}
