/*
 * Checks a gradient that samples color and alpha from two separate key lists. Tests set keys,
 * choose blended or fixed mode, and evaluate at times inside and outside the keyed range. They
 * also cover what an empty list stands for and how invalid keys are refused.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/math/Gradient.h"
#include "tests/engine/math/MathAsserts.h"

using engine::Color;
using engine::Gradient;
using engine::GradientAlphaKey;
using engine::GradientColorKey;
using engine::GradientMode;
using mathtest::near;

class GradientTest : public ::testing::Test {
protected:
    // Red to blue over 0..1 with green in the middle; alpha fades out over 0.5..1.
    Gradient threeColors() {
        Gradient g;
        // The keys are passed out of time order on purpose, so tests that use this gradient also
        // rely on setKeys sorting them.
        g.setKeys({{Color::blue(), 1.0f}, {Color::red(), 0.0f}, {Color::green(), 0.5f}},
                  {{1.0f, 0.5f}, {0.0f, 1.0f}});
        return g;
    }
};

TEST_F(GradientTest, DefaultIsOpaqueWhite) {
    Gradient g;
    for (float t : {-1.0f, 0.0f, 0.3f, 1.0f, 2.0f}) EXPECT_EQ(g.evaluate(t), Color::white()) << t;
    EXPECT_EQ(g.mode(), GradientMode::Blend);
}

TEST_F(GradientTest, BlendsLinearlyAndClampsOutside) {
    Gradient g = threeColors();
    struct Case {
        float t;
        Color expected;
    };
    // Color and alpha are blended independently. At 0.75 the color is halfway from green to blue,
    // and alpha is halfway between 1 at time 0.5 and 0 at time 1.
    const Case cases[] = {
        {-3.0f, {1, 0, 0, 1}}, {0.0f, {1, 0, 0, 1}},           {0.25f, {0.5f, 0.5f, 0, 1}},
        {0.5f, {0, 1, 0, 1}},  {0.75f, {0, 0.5f, 0.5f, 0.5f}}, {1.0f, {0, 0, 1, 0}},
        {7.0f, {0, 0, 1, 0}},
    };
    for (const auto& c : cases) EXPECT_TRUE(near(g.evaluate(c.t), c.expected)) << "t=" << c.t;
}

TEST_F(GradientTest, FixedHoldsEachKeyUntilTheNext) {
    Gradient g = threeColors();
    g.setMode(GradientMode::Fixed);
    struct Case {
        float t;
        Color expected;
    };
    // A key takes over exactly at its own time: 0.49 is still red and 0.5 is green. Alpha stays 1
    // until the key at 1.0 drops it to 0.
    const Case cases[] = {
        {-1.0f, {1, 0, 0, 1}}, {0.0f, {1, 0, 0, 1}}, {0.49f, {1, 0, 0, 1}}, {0.5f, {0, 1, 0, 1}},
        {0.99f, {0, 1, 0, 1}}, {1.0f, {0, 0, 1, 0}}, {5.0f, {0, 0, 1, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(g.evaluate(c.t), c.expected) << "t=" << c.t;
}

TEST_F(GradientTest, KeysAreSortedAndEmptyListsMeanWhiteOpaque) {
    Gradient g = threeColors();
    ASSERT_EQ(g.colorKeys().size(), 3u);
    EXPECT_EQ(g.colorKeys()[0].time, 0.0f);
    EXPECT_EQ(g.colorKeys()[2].color, Color::blue());

    // Without color keys the color is white, while the alpha keys still apply. Without alpha keys,
    // below, the result is opaque.
    g.setKeys({}, {{0.0f, 0.0f}, {1.0f, 1.0f}});
    EXPECT_TRUE(near(g.evaluate(0.25f), {1, 1, 1, 0.25f}));
    g.setKeys({{Color::black(), 0.0f}}, {});
    EXPECT_EQ(g.evaluate(0.7f), Color::black());
}

TEST_F(GradientTest, RejectsTooManyKeysAndKeepsTheOldOnes) {
    Gradient g = threeColors();
    std::vector<GradientColorKey> nine;
    // The times i / 8 run from 0 to 1 and are all valid, so the count of nine is the only reason
    // for refusal.
    for (int i = 0; i < 9; ++i) nine.push_back({Color::white(), i / 8.0f});
    std::vector<GradientAlphaKey> nineAlpha;
    for (int i = 0; i < 9; ++i) nineAlpha.push_back({1.0f, i / 8.0f});

    EXPECT_THROW(g.setKeys(nine, {}), std::invalid_argument);
    EXPECT_THROW(g.setKeys({}, nineAlpha), std::invalid_argument);
    EXPECT_THROW(g.setKeys({{Color::white(), NAN}}, {}), std::invalid_argument);
    // A refused call must change nothing, so both lists have to be checked before either is
    // replaced.
    EXPECT_EQ(g.colorKeys().size(), 3u);
    EXPECT_TRUE(near(g.evaluate(0.25f), {0.5f, 0.5f, 0, 1}));

    // Eight keys are accepted in each list, which puts the limit between eight and nine.
    nine.pop_back();
    nineAlpha.pop_back();
    EXPECT_NO_THROW(g.setKeys(nine, nineAlpha));
    EXPECT_EQ(g.colorKeys().size(), 8u);
}
