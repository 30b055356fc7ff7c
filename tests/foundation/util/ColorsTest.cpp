/*
 * Pins the color helpers to exact numbers: the fixed palette, the darker and lighter steps, value
 * and saturation scaling, hue replacement and the rotating hue used for random colors. Expected
 * values come either from bytes divided by 255 or from the engine's own HSV conversion, so the
 * tests check the factors, the clamping and the alpha rule rather than the conversion itself. The
 * hue state is static and shared by the whole process, so the fixture resets it before and after
 * each test and no test depends on the order of running.
 */
#include "foundation/util/Colors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace foundation;
using engine::Color;

namespace {

// Compares channel by channel, so a failure shows which channel is off, and the context text names
// the table row that produced it.
void expectColor(Color actual, Color expected, const char* context, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << context;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << context;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << context;
    EXPECT_NEAR(actual.a, expected.a, tolerance) << context;
}

Color clamped(Color c) {
    return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f), 1.0f};
}

Color bytes(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

// Hue runs from 0 to 1 for a full turn, so 1/3 is green and 2/3 is blue. Alpha is set after the
// conversion because the conversion takes none.
Color hsv(float h, float s, float v, float a = 1.0f) {
    Color c = Color::hsvToRgb(h, s, v);
    c.a = a;
    return c;
}

// The hue cycle is class-wide; every test starts it from its documented state.
class ColorsTest : public ::testing::Test {
protected:
    // With a step of 0.05 the cycle has twenty hues, which the expected hues in the cycle tests
    // are built on.
    void SetUp() override {
        Colors::randomH = 0.0f;
        Colors::randomHStep = 0.05f;
        Colors::randomSat = 0.725f;
        Colors::randomVal = 0.9f;
    }
    // Puts the static values back, so code that runs later in the same process does not inherit an
    // advanced hue.
    void TearDown() override { SetUp(); }
};

}  // namespace

TEST_F(ColorsTest, PaletteIsBytesOver255WithTheGivenAlpha) {
    struct Case {
        const char* name;
        // Default arguments are not part of a function pointer's type, so calls through this
        // pointer must pass alpha. The default is checked separately after the loop.
        Color (*color)(float);
        int r, g, b;
    };
    const Case cases[] = {
        {"white", Colors::white, 255, 255, 255},
        {"black", Colors::black, 0, 0, 0},
        {"grayVeryLight", Colors::grayVeryLight, 204, 204, 204},
        {"grayLight", Colors::grayLight, 153, 153, 153},
        {"gray", Colors::gray, 77, 77, 77},
        {"grayDark", Colors::grayDark, 35, 35, 35},
        {"red", Colors::red, 166, 39, 15},
        {"redLt", Colors::redLt, 207, 32, 55},
        {"orangeLt", Colors::orangeLt, 247, 146, 30},
        {"orange", Colors::orange, 241, 90, 35},
        {"yellowLt", Colors::yellowLt, 255, 255, 160},
        {"greenLt", Colors::greenLt, 139, 197, 61},
        {"green", Colors::green, 32, 181, 115},
        {"purple", Colors::purple, 102, 44, 146},
        {"blue", Colors::blue, 0, 112, 186},
        {"brown", Colors::brown, 139, 69, 19},
        {"actionPlay", Colors::actionPlay, 43, 147, 252},
        {"twitterBlue", Colors::twitterBlue, 85, 172, 238},
        {"twitterBlack", Colors::twitterBlack, 41, 47, 51},
        {"twitterGray", Colors::twitterGray, 136, 153, 166},
        {"socialBlue", Colors::socialBlue, 63, 87, 163},
    };
    for (const auto& c : cases) {
        expectColor(c.color(1.0f), {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f}, c.name);
        EXPECT_FLOAT_EQ(c.color(0.3f).a, 0.3f) << c.name;
    }
    EXPECT_EQ(Colors::green(), Colors::green(1.0f));  // alpha defaults to opaque
    expectColor(Colors::green(), {0.1254902f, 0.70980394f, 0.4509804f, 1.0f}, "green as the games read it");
    EXPECT_EQ(Colors::clear(), Color(0, 0, 0, 0));
    EXPECT_EQ(Colors::grayscale(0.25f), Color(0.25f, 0.25f, 0.25f, 1.0f));
    EXPECT_EQ(Colors::grayscale(0.25f, 0.5f), Color(0.25f, 0.25f, 0.25f, 0.5f));
}

TEST_F(ColorsTest, AlphaReplacesOnlyTheAlpha) {
    // An input with alpha 1 and a request for 0.5 shows that alpha is replaced; the three color
    // channels must come through unchanged.
    Color c = Colors::alpha(Colors::green(), 0.5f);
    expectColor(c, {32 / 255.0f, 181 / 255.0f, 115 / 255.0f, 0.5f}, "alpha(green, 0.5)");
}

TEST_F(ColorsTest, DarkerAndLighterScaleValueAndSaturationByTheirRows) {
    const Color base(0.8f, 0.4f, 0.2f, 0.5f);  // h = 1/24, s = 0.75, v = 0.8, half transparent
    float h, s, v;
    Color::rgbToHsv(base, h, s, v);
    struct Case {
        bool darker;
        int steps;
        float valueFactor, saturationFactor;
    };
    // Steps outside the rows, negative or too large, use the strongest row: 0.1 and 0.25 for
    // darker, 3.0 and 0.1 for lighter. Traced for lighter 2: value 0.8 * 1.5 = 1.2 and saturation
    // 0.75 * 0.5 = 0.375, so red is 1.2 and is cut to 1, while blue is 1.2 * 0.625 = 0.75 and
    // stays.
    const Case cases[] = {
        {true, 1, 0.8f, 1.0f},   {true, 2, 0.6f, 0.8f},   {true, 3, 0.2f, 0.5f},  {true, 4, 0.1f, 0.25f},
        {true, -1, 0.1f, 0.25f}, {true, 7, 0.1f, 0.25f},  {false, 1, 1.2f, 0.8f}, {false, 2, 1.5f, 0.5f},
        {false, 3, 2.0f, 0.2f},  {false, -2, 3.0f, 0.1f}, {false, 9, 3.0f, 0.1f},
    };
    for (const auto& c : cases) {
        Color got = c.darker ? Colors::darker(base, c.steps) : Colors::lighter(base, c.steps);
        // Each channel is clamped after the conversion back, not the value before it, and the
        // result is opaque whatever the input's alpha.
        Color expected = clamped(Color::hsvToRgbUnclamped(h, s * c.saturationFactor, v * c.valueFactor));
        std::string context = std::string(c.darker ? "darker " : "lighter ") + std::to_string(c.steps);
        expectColor(got, expected, context.c_str());
    }
    EXPECT_EQ(Colors::darker(base, -1), Colors::darker(base, 7));
}

// A value pushed past 1 keeps its hue only where no channel reaches 1: clamping the value
// before the conversion would give darker, more saturated colors than these.
TEST_F(ColorsTest, LighterClampsEachChannelOnceBackInRgb) {
    struct Case {
        const char* what;
        Color got;
        Color expected;
    };
    // For orangeLt one step gives value 247 * 1.2 = 296.4 and saturation 0.879 * 0.8 = 0.703, so
    // in bytes red is 296.4, cut to 255, green about 199.4 and blue about 88.1. For red three
    // steps lift even the smallest channel to about 272, so the result is plain white.
    const Case cases[] = {
        {"lighter(orangeLt, 1)", Colors::lighter(Colors::orangeLt(), 1), bytes(255, 199, 88)},
        {"lighter(red, 3)", Colors::lighter(Colors::red(), 3), bytes(255, 255, 255)},
        {"lighter(green, 2)", Colors::lighter(Colors::green(), 2), bytes(160, 255, 222)},
    };
    // Half a byte: the palette's arithmetic rounds to these bytes.
    for (const auto& c : cases) expectColor(c.got, c.expected, c.what, 0.5f / 255.0f);
}

// Step 0 is the one case that keeps the input's alpha. The comparison is exact, so rounding from a
// trip through HSV would show up here.
TEST_F(ColorsTest, ZeroStepsReturnTheColorUntouchedAlphaIncluded) {
    const Color base(0.8f, 0.4f, 0.2f, 0.5f);
    EXPECT_EQ(Colors::darker(base, 0), base);
    EXPECT_EQ(Colors::lighter(base, 0), base);
}

// White has saturation 0, so scaling the saturation changes nothing, and the raised value is cut
// back to 1 in all three channels.
TEST_F(ColorsTest, LighterWhiteStaysWhite) {
    expectColor(Colors::lighter(Colors::white(), 1), Colors::white(), "lighter white");
    expectColor(Colors::lighter(Colors::white(0.2f), 3), Colors::white(), "lighter white, opaque result");
}

// The value factor comes before the saturation factor. The red case proves the order: value 1 *
// 0.5 with saturation 0 is a mid gray, while swapped factors would give black.
TEST_F(ColorsTest, ScaleColorIsOpaqueAndClamped) {
    expectColor(Colors::scaleColor(Color(0.5f, 0.5f, 0.5f, 0.1f), 4.0f, 1.0f), Colors::white(),
                "gray scaled past 1");
    expectColor(Colors::scaleColor(Color(1.0f, 0.0f, 0.0f, 0.1f), 0.5f, 0.0f), Color(0.5f, 0.5f, 0.5f, 1.0f),
                "red with no saturation");
}

TEST_F(ColorsTest, HueReplacesTheHueAndKeepsAlphaAndBrightness) {
    expectColor(Colors::hue(Color(1.0f, 0.0f, 0.0f, 0.4f), 1.0f / 3.0f), Color(0.0f, 1.0f, 0.0f, 0.4f),
                "red to green");
    // Here the value is 0.5 and the saturation 0.5, so blue takes the 0.5 and the other two
    // channels 0.25.
    expectColor(Colors::hue(Color(0.5f, 0.25f, 0.25f), 2.0f / 3.0f), Color(0.25f, 0.25f, 0.5f),
                "keeps s and v");
    // No clamping: a color brightened past 1 keeps its brightness through a hue change.
    expectColor(Colors::hue(Color(2.0f, 0.0f, 0.0f), 1.0f / 3.0f), Color(0.0f, 2.0f, 0.0f),
                "bright red to green");
}

TEST_F(ColorsTest, HueStepWalksTheCycleWithSignedRemainder) {
    struct Case {
        int step;
        float hue;
    };
    // The hue is the step times 0.05, less whole turns: 25 gives 1.25, which lands on 0.25. Step
    // -5 gives -0.25, which must show the same color as 0.75.
    const Case cases[] = {{0, 0.0f}, {1, 0.05f}, {10, 0.5f}, {20, 0.0f}, {25, 0.25f}, {-5, 0.75f}};
    for (const auto& c : cases)
        expectColor(Colors::hueStep(c.step), hsv(c.hue, 0.725f, 0.9f), std::to_string(c.step).c_str(), 1e-4f);
    EXPECT_FLOAT_EQ(Colors::randomH, 0.0f);  // hueStep leaves the cycle where it is
}

TEST_F(ColorsTest, RandomReturnsTheCurrentHueThenAdvancesIt) {
    expectColor(Colors::random(0.5f), hsv(0.0f, 0.725f, 0.9f, 0.5f), "first");
    expectColor(Colors::random(), hsv(0.05f, 0.725f, 0.9f), "second");
    // Two colors were drawn above, so the count starts at 2 and eighteen more make twenty.
    // Repeated float additions leave a small error, hence the tolerance below.
    for (int i = 2; i < 20; ++i) Colors::random();
    EXPECT_NEAR(Colors::randomH, 0.0f, 1e-4f) << "twenty steps close the circle";
}
