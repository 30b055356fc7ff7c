/*
 * Checks the table's geometry on plain stack numbers, with an "is empty" test passed in where a
 * card's freedom depends on it. Stacks are numbered row by row: 0 to 2 are the peaks, 3 to 8 and 9
 * to 17 the rows below, 18 to 27 the bottom row. A covered stack lies under the stack
 * getCoverParent gives and the one after it.
 */
#include "games/tripeaks/TriPeaksRules.h"

#include <gtest/gtest.h>

#include <set>

namespace tp = tripeaks;

TEST(TriPeaksRulesTest, EachUpperCardIsCoveredByTwoNeighboursOfTheRowBelow) {
    // Neighbours in one peak share a cover, while a new peak skips one: stack 3 lies under 9 and
    // 10, 4 under 10 and 11, 5 under 12 and 13.
    const int firstCover[] = {3, 5, 7, 9, 10, 12, 13, 15, 16, 18, 19, 20, 21, 22, 23, 24, 25, 26};
    for (int i = 0; i < tp::coveredStackCount; ++i) {
        const int c = tp::getCoverParent(i);
        EXPECT_EQ(c, firstCover[i]) << "stack " << i;
        EXPECT_EQ(tp::rowOf(c), tp::rowOf(i) + 1) << "stack " << i << " is covered from the next row";
        EXPECT_EQ(tp::rowOf(c + 1), tp::rowOf(i) + 1) << "stack " << i;
    }
    for (int i : {-1, 18, 27, 28}) EXPECT_EQ(tp::getCoverParent(i), -1) << i;
}

TEST(TriPeaksRulesTest, RowsHoldThreeSixNineAndTen) {
    int counts[4] = {};
    for (int i = 0; i < tp::tableStackCount; ++i) ++counts[tp::rowOf(i)];
    EXPECT_EQ(counts[0], 3);
    EXPECT_EQ(counts[1], 6);
    EXPECT_EQ(counts[2], 9);
    EXPECT_EQ(counts[3], 10);
    EXPECT_EQ(tp::rowOf(-1), -1);
    EXPECT_EQ(tp::rowOf(28), -1);
    EXPECT_TRUE(tp::isPeak(2));
    EXPECT_FALSE(tp::isPeak(3));
}

TEST(TriPeaksRulesTest, ACardIsUncoveredOnlyOnceBothCoveringStacksAreEmpty) {
    std::set<int> empty;
    const auto isEmpty = [&](int i) { return empty.count(i) > 0; };
    EXPECT_TRUE(tp::isUncovered(18, isEmpty)) << "the bottom row is never covered";
    EXPECT_FALSE(tp::isUncovered(9, isEmpty));
    empty.insert(18);
    EXPECT_FALSE(tp::isUncovered(9, isEmpty)) << "stack 19 still covers it";
    empty.insert(19);
    EXPECT_TRUE(tp::isUncovered(9, isEmpty));
    EXPECT_FALSE(tp::isUncovered(3, isEmpty)) << "stack 3 lies under 9 and 10";
    empty.insert({9, 10});
    EXPECT_TRUE(tp::isUncovered(3, isEmpty));
    EXPECT_FALSE(tp::isUncovered(4, isEmpty)) << "stack 4 shares 10 but needs 11";
    EXPECT_FALSE(tp::isUncovered(28, isEmpty)) << "outside the table";
}
