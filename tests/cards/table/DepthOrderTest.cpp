#include "cards/table/DepthOrder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using cards::DepthOrder;
using Item = DepthOrder::Item;

namespace {

// The items' names in drawing order, first drawn first.
std::string drawn(const std::vector<Item>& items, const std::string& names, bool groups = true) {
    const std::vector<int> order = groups ? DepthOrder::sort(items) : DepthOrder::sortByDepth(items);
    std::string out;
    for (int i : order) out += names[static_cast<size_t>(i)];
    return out;
}

}  // namespace

TEST(DepthOrderTest, DrawingOrderCases) {
    struct Case {
        std::vector<Item> items;
        std::string names;
        std::string expected;
        const char* why;
    };
    const Case cases[] = {
        {{{1, 5, 0.0f, 0}, {1, 2, -30.0f, 1}},
         "ab",
         "ba",
         "one pile: landing position 2 before 5 whatever the depth"},
        {{{1, 5, -30.0f, 0}, {1, 2, 0.0f, 1}}, "ab", "ba", "one pile, the other depths"},
        {{{0, 4, 0.0f, 0}, {0, 1, 0.0f, 1}}, "ab", "ba", "cards in no pile count as one pile"},
        {{{1, 0, 0.0f, 1}, {2, 0, 0.05f, 0}}, "ab", "ba", "0.05 apart: the sibling order stands"},
        {{{1, 0, 0.0f, 0}, {2, 0, 0.05f, 1}}, "ab", "ab", "0.05 apart, the other sibling order"},
        {{{1, 0, -0.2f, 0}, {2, 0, 0.0f, 1}}, "ab", "ba", "0.2 apart: the nearer drawn last"},
        {{{1, 3, 0.0f, 0}, {1, 3, -5.0f, 1}, {1, 3, 0.0f, 2}}, "abc", "acb", "equal positions go by depth"},
        {{{1, 0, 0.0f, 2}, {2, 0, -20.0f, 0}, {3, 0, 0.0f, 1}}, "abc", "cab", "a lifted card over the table"},
        // A pile's lower card flies near the viewer: the cards above it in the pile follow it up,
        // and the other pile's resting card goes under both.
        {{{1, 0, -30.0f, 2}, {1, 1, 0.0f, 0}, {2, 0, 0.0f, 1}},
         "abc",
         "cab",
         "a pile keeps its order over depth"},
    };
    for (const auto& c : cases) EXPECT_EQ(drawn(c.items, c.names), c.expected) << c.why;
}

TEST(DepthOrderTest, DepthsWithinToleranceChainIntoOneLayer) {
    // Pairwise, a and c are 0.16 apart, but b links them: one layer, in sibling order.
    const std::vector<Item> items = {{1, 0, 0.0f, 2}, {2, 0, 0.08f, 1}, {3, 0, 0.16f, 0}};
    EXPECT_EQ(drawn(items, "abc"), "cba");
}

TEST(DepthOrderTest, OrderIsTheSameWhateverTheInputOrder) {
    // Rotations of one table: with the comparison's intransitive cycle (same pile order against
    // sibling order against depth) a pairwise sort answered by input order; this one does not.
    std::vector<Item> items = {{1, 0, 0.0f, 2}, {1, 1, 0.05f, 0}, {2, 0, 0.02f, 1}, {3, 0, -40.0f, 3}};
    const std::string names = "abcd";
    const std::string expected = drawn(items, names);
    for (size_t r = 1; r < items.size(); ++r) {
        std::vector<Item> rotated;
        std::string rotatedNames;
        for (size_t i = 0; i < items.size(); ++i) {
            rotated.push_back(items[(i + r) % items.size()]);
            rotatedNames += names[(i + r) % items.size()];
        }
        EXPECT_EQ(drawn(rotated, rotatedNames), expected) << "rotation " << r;
    }
    // The pile's order holds: a before b; the lifted card d last.
    EXPECT_LT(expected.find('a'), expected.find('b'));
    EXPECT_EQ(expected.back(), 'd');
}

TEST(DepthOrderTest, ImagesGoByDepthAlone) {
    const std::vector<Item> items = {{0, 9, -1.0f, 0}, {0, 0, 0.0f, 1}, {0, 5, 0.04f, 2}};
    EXPECT_EQ(drawn(items, "abc", false), "bca");
}

TEST(DepthOrderTest, ADepthThatIsNoNumberStandsOnTheTable) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Item> items = {{1, 0, nan, 0}, {2, 0, -10.0f, 1}, {3, 0, 0.0f, 2}};
    EXPECT_EQ(drawn(items, "abc"), "acb");
    EXPECT_TRUE(DepthOrder::sort({}).empty());
}
