/*
 * Checks that one seed gives one repeatable sequence, so two players with the same seed see the
 * same draws, and that draws stay inside their half-open ranges.
 */
#include "platform/tourney/SharedRandom.h"

#include <gtest/gtest.h>

#include <climits>

using platform::SharedRandom;

TEST(SharedRandomTest, TwoSequencesOfOneSeedDrawTheSameTenThousandNumbers) {
    for (uint64_t seed : {0ull, 1ull, 4294967295ull}) {
        SharedRandom a(seed);
        SharedRandom b(seed);
        for (int i = 0; i < 10000; ++i) {
            // Mixed draws, as a deal mixes value and range calls.
            if (i % 3 == 0) {
                ASSERT_EQ(a.value(), b.value()) << "seed " << seed << " draw " << i;
            } else {
                // The top runs from 2 to 52, so the range width changes from draw to draw.
                int top = 2 + i % 51;
                ASSERT_EQ(a.range(0, top), b.range(0, top)) << "seed " << seed << " draw " << i;
            }
        }
    }
}

TEST(SharedRandomTest, NeighbouringSeedsGiveDifferentSequences) {
    SharedRandom a(7);
    SharedRandom b(8);
    int same = 0;
    // Two unrelated sequences agree on about one draw in 52, roughly 2 of 100, so the limit of 20
    // leaves a wide margin.
    for (int i = 0; i < 100; ++i) same += a.range(0, 52) == b.range(0, 52);
    EXPECT_LT(same, 20);
}

TEST(SharedRandomTest, RangeNeverReachesMaxAndValueNeverReachesOne) {
    struct Case {
        int min;
        int max;
    };
    // INT_MIN to INT_MAX spans 4294967295 values, more than an int can count. The one-wide ranges
    // have a single legal answer: {0, 1} must give 0.
    const Case cases[] = {{0, 1}, {0, 2}, {0, 52}, {-5, 5}, {INT_MIN, INT_MAX}, {INT_MAX - 1, INT_MAX}};
    SharedRandom random(42);
    for (const auto& c : cases) {
        for (int i = 0; i < 10000; ++i) {
            int r = random.range(c.min, c.max);
            ASSERT_GE(r, c.min) << c.min << ".." << c.max;
            ASSERT_LT(r, c.max) << c.min << ".." << c.max;
        }
    }
    // An empty or reversed range returns its min.
    EXPECT_EQ(random.range(5, 5), 5);
    EXPECT_EQ(random.range(5, 3), 5);
    for (int i = 0; i < 10000; ++i) {
        float v = random.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
    }
}

TEST(SharedRandomTest, ReseedingStartsTheSequenceOverAndTheDefaultIsSeedZero) {
    SharedRandom fresh;
    SharedRandom zero(0);
    EXPECT_EQ(fresh.seed(), SharedRandom::noMatchSeed);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(fresh.range(0, 1000));
    for (int i = 0; i < 20; ++i) EXPECT_EQ(zero.range(0, 1000), first[static_cast<size_t>(i)]) << i;
    // Twenty numbers are already drawn here, so matching again shows that reseeding drops the old
    // position.
    fresh.reseed(0);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(fresh.range(0, 1000), first[static_cast<size_t>(i)]) << i;
}
