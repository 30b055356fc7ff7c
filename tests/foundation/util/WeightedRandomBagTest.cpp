/*
 * Checks a draw in proportion to weights. A number from the generator times the total weight gives
 * r, and the first entry whose running sum reaches r is chosen, with removal on request. Most
 * tests script the generator to hit exact boundaries; the last one uses the bag's own.
 */
#include "foundation/util/WeightedRandomBag.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace foundation;

namespace {

// A bag whose next draw is whatever the test sets.
struct ScriptedBag {
    double next = 0.0;
    // The lambda reads `next` through `this`, so a copied ScriptedBag would still draw from the
    // original's value.
    WeightedRandomBag<std::string> bag{[this] { return next; }};
};

}  // namespace

TEST(WeightedRandomBagTest, DrawsFallIntoRunningShareUpperBoundsIncluded) {
    // A draw of 0.2 gives r = 1 and still belongs to A; 0.2001 gives 1.0005 and goes to B. C adds
    // nothing to the sum, so B reaches any such r before it.
    struct Case {
        double draw;
        const char* chosen;
    };
    // A weight 1, B weight 3, C weight 0, D weight 1: running sums 1, 4, 4, 5.
    const Case cases[] = {
        {0.0, "A"}, {0.1, "A"}, {0.2, "A"},    {0.2001, "B"},
        {0.5, "B"}, {0.8, "B"}, {0.8001, "D"}, {0.9999, "D"},
    };
    for (const auto& c : cases) {
        ScriptedBag s;
        s.bag.AddEntry("A", 1);
        s.bag.AddEntry("B", 3);
        s.bag.AddEntry("C", 0);
        s.bag.AddEntry("D", 1);
        s.next = c.draw;
        EXPECT_EQ(s.bag.GetRandom(), c.chosen) << c.draw;
        EXPECT_EQ(s.bag.entries().size(), 4u) << "nothing removed without asking";
    }
}

TEST(WeightedRandomBagTest, TheQuarterBoundaryOfOneAndThree) {
    ScriptedBag s;
    s.bag.AddEntry("A", 1);
    s.bag.AddEntry("B", 3);
    s.next = 0.25;  // r = 1 exactly: A's upper bound
    EXPECT_EQ(s.bag.GetRandom(), "A");
    s.next = 0.2501;
    EXPECT_EQ(s.bag.GetRandom(), "B");
}

TEST(WeightedRandomBagTest, RemovalTakesTheEntryAndItsWeight) {
    ScriptedBag s;
    s.bag.AddEntry("A", 1);
    s.bag.AddEntry("B", 3);
    s.next = 0.5;
    EXPECT_EQ(s.bag.GetRandom(true), "B");
    // The total must shrink with the entry, or later draws would overshoot the remaining sums.
    EXPECT_DOUBLE_EQ(s.bag.accumulatedWeight(), 1.0);
    ASSERT_EQ(s.bag.entries().size(), 1u);
    EXPECT_EQ(s.bag.entries()[0].item, "A");
    s.next = 0.99;
    EXPECT_EQ(s.bag.GetRandom(true), "A");
    EXPECT_DOUBLE_EQ(s.bag.accumulatedWeight(), 0.0);
    EXPECT_EQ(s.bag.GetRandom(true), "");  // empty now: the default
}

TEST(WeightedRandomBagTest, RemovalTakesTheFirstEqualEntryOfADuplicate) {
    ScriptedBag s;
    s.bag.AddEntry("A", 2);
    s.bag.AddEntry("B", 1);
    s.bag.AddEntry("A", 2);
    s.next = 0.9;  // r = 4.5: the second "A"
    EXPECT_EQ(s.bag.GetRandom(true), "A");
    ASSERT_EQ(s.bag.entries().size(), 2u);
    // The first "A" went although the third entry was drawn. Both weigh 2, so the total is 3
    // either way.
    EXPECT_EQ(s.bag.entries()[0].item, "B");
    EXPECT_EQ(s.bag.entries()[1].item, "A");
    EXPECT_DOUBLE_EQ(s.bag.accumulatedWeight(), 3.0);
}

TEST(WeightedRandomBagTest, AllZeroWeightsGiveTheFirstItemAndEmptyGivesTheDefault) {
    ScriptedBag s;
    EXPECT_EQ(s.bag.GetRandom(), "");
    EXPECT_EQ(s.bag.GetRandom(true), "");
    s.bag.AddEntry("first", 0);
    s.bag.AddEntry("second", 0);
    // A total of 0 makes r = 0 for any draw, and the first running sum already reaches it.
    for (double draw : {0.0, 0.5, 0.999}) {
        s.next = draw;
        EXPECT_EQ(s.bag.GetRandom(), "first") << draw;
    }
}

TEST(WeightedRandomBagTest, ADrawThatRoundingLeavesPastTheSumChoosesNothing) {
    ScriptedBag s;
    s.bag.AddEntry("A", 1);
    s.bag.AddEntry("B", 1);
    s.next = 1.5;  // as if rounding carried r past the total
    // Here r = 3 against a total of 2, so even a removing draw must leave the bag alone.
    EXPECT_EQ(s.bag.GetRandom(true), "");
    EXPECT_EQ(s.bag.entries().size(), 2u);
    EXPECT_DOUBLE_EQ(s.bag.accumulatedWeight(), 2.0);
}

TEST(WeightedRandomBagTest, TheOwnGeneratorPicksInProportion) {
    WeightedRandomBag<int> bag;
    bag.AddEntry(1, 1);
    bag.AddEntry(2, 3);
    std::map<int, int> counts;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) ++counts[bag.GetRandom()];
    EXPECT_EQ(counts.size(), 2u);
    // The standard error at 20000 draws is about 0.003, so 0.03 leaves ample room for chance.
    EXPECT_NEAR(counts[2] / static_cast<double>(draws), 0.75, 0.03);

    WeightedRandomBag<std::string*> objects;
    EXPECT_EQ(objects.GetRandom(), nullptr);  // object items default to absent
}
