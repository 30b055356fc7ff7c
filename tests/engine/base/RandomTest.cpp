/*
 * Pins the exact numbers a seeded generator gives and checks that its ranges and shapes are evenly
 * spread. Nearly every test builds its own generator from a fixed seed, so even the statistical
 * checks give the same result on each run, and a failure points to changed code rather than bad
 * luck. Only the last test touches the shared generator, which it reseeds first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/base/Random.h"

using engine::Random;

namespace {

// The generator is taken by reference and moves on, so a second call continues the sequence
// instead of repeating it.
std::vector<uint32_t> draws(Random& random, int count) {
    std::vector<uint32_t> out;
    for (int i = 0; i < count; ++i) out.push_back(random.nextUInt());
    return out;
}

}  // namespace

// Match seeds are shared between players and replays; any change to these numbers breaks them.
TEST(RandomTest, SeededSequencesArePinned) {
    // The three tables describe the same draws. The first raw number, 0x89F4BEFD, has the top 24
    // bits 0x89F4BE = 9041086; divided by 2^24 that is about 0.5389, and 0.5389 * 52 = 28.02 gives
    // card 28.
    const uint32_t valueBits[8] = {9041086, 9759066, 8028819, 15791052, 4952354, 1968649, 5637980, 13465478};
    const uint32_t raw[8] = {0x89F4BEFDu, 0x94E95A78u, 0x7A8293BCu, 0xF0F3CCF8u,
                             0x4B9122D4u, 0x1E0A0912u, 0x56075C69u, 0xCD7786E3u};
    const int cards[8] = {28, 30, 24, 48, 15, 6, 17, 41};

    // Three generators with one seed keep the calls in step, which also pins that each kind of
    // call uses up one raw draw.
    Random values(12345), raws(12345), ranges(12345);
    for (int i = 0; i < 8; ++i) {
        // A 24-bit integer divided by 2^24 is exact in a float, so exact comparison is fair.
        EXPECT_EQ(values.value(), static_cast<float>(valueBits[i]) / 16777216.0f) << "value #" << i;
        EXPECT_EQ(raws.nextUInt(), raw[i]) << "nextUInt #" << i;
        EXPECT_EQ(ranges.range(0, 52), cards[i]) << "range(0, 52) #" << i;
    }
}

TEST(RandomTest, DefaultConstructedGeneratorUsesTheDefaultSeed) {
    Random a, b(Random::defaultSeed);
    EXPECT_EQ(draws(a, 100), draws(b, 100));
}

TEST(RandomTest, OneSeedGivesOneSequenceAndSeedsDiffer) {
    Random a(987654321), b(987654321), c(987654322);
    auto first = draws(a, 10000);
    EXPECT_EQ(first, draws(b, 10000));

    auto other = draws(c, 10000);
    int same = 0;
    for (size_t i = 0; i < first.size(); ++i) same += first[i] == other[i];
    // Two unrelated 32-bit streams agree at a given position about once in four billion draws, so
    // even a few matches in 10000 would be suspicious.
    EXPECT_LT(same, 5) << "neighbouring seeds must give unrelated streams";
}

TEST(RandomTest, SetSeedRestartsTheSequence) {
    Random a(42);
    auto fresh = draws(a, 50);
    // Moves the generator off the point where the first 50 draws ended, so the restart has to work
    // from an arbitrary position.
    draws(a, 7);
    a.setSeed(42);
    EXPECT_EQ(draws(a, 50), fresh);
}

TEST(RandomTest, RestoringAStateReplaysTheSequence) {
    Random a(2024);
    draws(a, 13);
    // The state is a copy that later draws leave alone, as the comparison two lines below relies
    // on.
    Random::State saved = a.state();
    auto expected = draws(a, 100);
    EXPECT_NE(a.state(), saved);

    a.setState(saved);
    EXPECT_EQ(a.state(), saved);
    EXPECT_EQ(draws(a, 100), expected);

    // A generator with another seed continues the same way, so the state must hold everything the
    // sequence depends on.
    Random other(1);
    other.setState(saved);
    EXPECT_EQ(draws(other, 100), expected);
}

TEST(RandomTest, AllZeroStateIsRejected) {
    Random a(5);
    Random::State before = a.state();
    EXPECT_THROW(a.setState(Random::State{}), std::invalid_argument);
    // A refused state must leave the old one in place, so the check has to come before anything is
    // overwritten.
    EXPECT_EQ(a.state(), before);
}

TEST(RandomTest, ValueStaysBelowOneAndCoversBothHalves) {
    Random random(7);
    int low = 0, high = 0;
    // Each starts at the opposite end of the range, so the first draw replaces it.
    float smallest = 1.0f, largest = 0.0f;
    for (int i = 0; i < 1'000'000; ++i) {
        float v = random.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        (v < 0.5f ? low : high)++;
        smallest = std::min(smallest, v);
        largest = std::max(largest, v);
    }
    // Half a million are expected on each side, so this allows a shortfall of two percent.
    EXPECT_GT(low, 490'000);
    EXPECT_GT(high, 490'000);
    // Among a million even draws the smallest should be near 1e-6, which leaves a factor of ten to
    // spare.
    EXPECT_LT(smallest, 1e-5f);
    EXPECT_GT(largest, 1.0f - 1e-5f);
}

TEST(RandomTest, IntRangeStaysInsideAndNeverReturnsMax) {
    struct Case {
        int min, max;
    };
    // The span from INT_MIN to INT_MAX is 2^32 - 1, too large for int, so computing max - min in
    // int would overflow.
    const Case cases[] = {
        {0, 1},
        {0, 2},
        {-5, 5},
        {0, 52},
        {INT_MIN, INT_MAX},
        {INT_MIN, INT_MIN + 1},
        {INT_MAX - 1, INT_MAX},
        {-1, INT_MAX},
        {INT_MIN, 0},
        {7, 7},
        {9, 3},
        {INT_MAX, INT_MIN},  // empty ranges give min
    };
    Random random(99);
    for (const auto& c : cases) {
        int lowest = INT_MAX, highest = INT_MIN;
        for (int i = 0; i < 20000; ++i) {
            int v = random.range(c.min, c.max);
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
        // For an empty or reversed range all 20000 draws must equal min, hence both extremes are
        // compared with it.
        if (c.max <= c.min) {
            EXPECT_EQ(lowest, c.min) << c.min << ".." << c.max;
            EXPECT_EQ(highest, c.min) << c.min << ".." << c.max;
        } else {
            EXPECT_GE(lowest, c.min) << c.min << ".." << c.max;
            EXPECT_LT(highest, c.max) << c.min << ".." << c.max;
        }
    }
}

TEST(RandomTest, FullIntRangeReachesBothSigns) {
    Random random(3);
    int negative = 0;
    for (int i = 0; i < 10000; ++i) negative += random.range(INT_MIN, INT_MAX) < 0;
    // 5000 are expected with a standard deviation of 50, so the limits lie ten deviations away.
    EXPECT_GT(negative, 4500);
    EXPECT_LT(negative, 5500);
}

TEST(RandomTest, SmallRangeIsRoughlyUniform) {
    Random random(606);
    int buckets[6] = {};
    // The draw is used directly as an index, which relies on range(0, 6) staying within 0 to 5.
    for (int i = 0; i < 60000; ++i) ++buckets[random.range(0, 6)];
    for (int face = 0; face < 6; ++face) {
        // 10000 are expected for each face with a deviation of about 91, so 500 either way is more
        // than five deviations.
        EXPECT_GE(buckets[face], 9500) << "face " << face;
        EXPECT_LE(buckets[face], 10500) << "face " << face;
    }
}

// With a span of 3 * 2^30, reducing 32 random bits by modulo makes the lowest third twice as likely.
TEST(RandomTest, LargeRangeHasNoModuloBias) {
    Random random(31337);
    const int min = INT_MIN;
    const int max = 1 << 30;
    const int lowThirdEnd = INT_MIN + (1 << 30);
    int lowThird = 0;
    const int n = 30000;
    for (int i = 0; i < n; ++i) lowThird += random.range(min, max) < lowThirdEnd;
    // A plain modulo would put about one half of the draws in the lowest third, far outside the
    // 0.02 allowed around 1/3.
    EXPECT_NEAR(static_cast<double>(lowThird) / n, 1.0 / 3.0, 0.02);
}

TEST(RandomTest, FloatRangeScalesValue) {
    Random a(11), b(11);
    for (int i = 0; i < 1000; ++i) {
        // The second generator shares the seed and stays in step only while each float range uses
        // exactly one value().
        float expected = 2.0f + (5.0f - 2.0f) * b.value();
        float v = a.range(2.0f, 5.0f);
        EXPECT_EQ(v, expected);
        EXPECT_GE(v, 2.0f);
        // The upper end is allowed here, unlike in the int overload, because rounding after the
        // scaling can land on it.
        EXPECT_LE(v, 5.0f);
    }
    EXPECT_EQ(a.range(3.0f, 3.0f), 3.0f);
}

// Checks the points lie in the shape and are spread by area or volume, not bunched at the centre
// as a random radius would leave them.
TEST(RandomTest, InsideUnitCircleIsUniformOverTheDisc) {
    Random random(8);
    const int n = 20000;
    int nearCentre = 0, rightHalf = 0;
    for (int i = 0; i < n; ++i) {
        auto p = random.insideUnitCircle();
        ASSERT_LE(p.sqrMagnitude(), 1.0f);
        nearCentre += p.magnitude() < 0.5f;
        rightHalf += p.x > 0.0f;
    }
    // Half the radius encloses 0.5 * 0.5 = 0.25 of the area; an evenly drawn radius would put half
    // of the points there.
    EXPECT_NEAR(static_cast<double>(nearCentre) / n, 0.25, 0.02);
    EXPECT_NEAR(static_cast<double>(rightHalf) / n, 0.5, 0.02);
}

TEST(RandomTest, InsideUnitSphereIsUniformOverTheBall) {
    Random random(9);
    const int n = 20000;
    int nearCentre = 0, upperHalf = 0;
    for (int i = 0; i < n; ++i) {
        auto p = random.insideUnitSphere();
        ASSERT_LE(p.sqrMagnitude(), 1.0f);
        nearCentre += p.magnitude() < 0.5f;
        upperHalf += p.z > 0.0f;
    }
    // In three dimensions the inner half of the radius holds 0.5 cubed, or 0.125, of the volume.
    EXPECT_NEAR(static_cast<double>(nearCentre) / n, 0.125, 0.02);
    EXPECT_NEAR(static_cast<double>(upperHalf) / n, 0.5, 0.02);
}

// On a uniform sphere the height is uniform in [-1, 1] (Archimedes), so a quarter of the points
// lie above z = 0.5; normalising points of a cube would crowd them towards the corners instead.
TEST(RandomTest, OnUnitSphereLiesOnTheSurfaceUniformly) {
    Random random(10);
    const int n = 20000;
    int cap = 0;
    for (int i = 0; i < n; ++i) {
        auto p = random.onUnitSphere();
        // The length is computed in floats, so it can miss 1 by a little rounding.
        ASSERT_NEAR(p.magnitude(), 1.0f, 1e-5f);
        cap += p.z > 0.5f;
    }
    EXPECT_NEAR(static_cast<double>(cap) / n, 0.25, 0.015);
}

TEST(RandomTest, SharedGeneratorIsOneSeedableInstance) {
    // Compares addresses, so returning a copy or a new generator on each call would fail.
    EXPECT_EQ(&Random::shared(), &Random::shared());
    Random::seedShared(12345);
    Random expected(12345);
    // Seeding the shared generator must give the same sequence as a private one built from that
    // seed.
    EXPECT_EQ(draws(Random::shared(), 20), draws(expected, 20));
}
