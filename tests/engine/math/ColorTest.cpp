/*
 * Checks conversions between float colors, byte colors, hex text and HSV, along with color
 * arithmetic and the named constants. Most tests run a table of inputs and expected results, and
 * print the failing entry. Float colors may hold values outside 0 to 1, so the tests also pin down
 * where clamping and rounding take place: on the way to bytes or hex, not in storage.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/math/Color.h"
#include "tests/engine/math/MathAsserts.h"

using engine::Color;
using engine::Color32;
using mathtest::near;

TEST(ColorTest, FromHexAcceptsSixOrEightDigitsWithOptionalHash) {
    struct Case {
        const char* text;
        Color32 expected;
    };
    const Case cases[] = {
        {"#FF0000", {255, 0, 0, 255}},       {"00ff00", {0, 255, 0, 255}}, {"#0000FF80", {0, 0, 255, 128}},
        {"12AbEf", {0x12, 0xAB, 0xEF, 255}}, {"#00000000", {0, 0, 0, 0}},  {"FFFFFFFF", {255, 255, 255, 255}},
    };
    for (const auto& c : cases) {
        std::optional<Color> got = Color::fromHex(c.text);
        ASSERT_TRUE(got.has_value()) << c.text;
        // Comparing as bytes keeps float rounding out of the check. Six digits give alpha 255,
        // eight take it from the last pair.
        EXPECT_EQ(Color32{*got}, c.expected) << c.text;
    }
    // 0x80 is 128, and 128 / 255 is about 0.502, not exactly one half.
    EXPECT_TRUE(near(*Color::fromHex("#FF8000"), {1, 128 / 255.0f, 0, 1}));
}

TEST(ColorTest, FromHexRejectsMalformedText) {
    // Covers wrong digit counts, doubled or trailing hashes, spaces, and the signs and 0x prefix
    // that general number parsers tend to accept.
    const char* bad[] = {
        "",        "#",       "FFF",     "#FFF",   "FFFFF",  "FFFFFFF",  "FFFFFFFFF", "##FFFFFF", "GG0000",
        "#12345Z", " FF0000", "FF0000 ", "+F0000", "-F0000", "0xFF0000", "FF00 00",   "FF0000#",  "#FF00000",
    };
    for (const char* text : bad) EXPECT_FALSE(Color::fromHex(text).has_value()) << '"' << text << '"';
    // The literal is split because \0 followed by more zeros would be read as one longer octal
    // escape. The length 6 is passed so that the string does not end at the NUL, which makes the
    // digit count right and leaves the NUL as the only fault.
    EXPECT_FALSE(Color::fromHex(std::string("FF\0"
                                            "000",
                                            6))
                     .has_value())
        << "embedded NUL";
}

TEST(ColorTest, ToHexIsUppercaseClampedAndRounded) {
    struct Case {
        Color color;
        const char* rgb;
        const char* rgba;
    };
    // Channels are clamped, multiplied by 255 and rounded: 0.5 gives 127.5 and so 80, 0.25 gives
    // 63.75 and so 40. In the last row 0.0019 gives 0.48 and so 00, while 0.002 gives 0.51 and so
    // 01.
    const Case cases[] = {
        {Color::white(), "FFFFFF", "FFFFFFFF"},
        {Color::clear(), "000000", "00000000"},
        {{1, 0.5f, 0.25f, 0.5f}, "FF8040", "FF804080"},
        {{2, -1, 0.999f, 1.5f}, "FF00FF", "FF00FFFF"},
        {{0.0019f, 0.002f, 0.998f, 0.001f}, "0001FE", "0001FE00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.color.toHex(), c.rgb) << testing::PrintToString(c.color);
        EXPECT_EQ(c.color.toHex(true), c.rgba) << testing::PrintToString(c.color);
    }
    for (const char* hex : {"12ABEF", "00FF7F", "C0FFEE"}) EXPECT_EQ(Color::fromHex(hex)->toHex(), hex);
    EXPECT_EQ(Color::fromHex("#12ABEF3C")->toHex(true), "12ABEF3C");
}

TEST(ColorTest, HsvOfKnownColors) {
    struct Case {
        Color rgb;
        float h, s, v;
    };
    // Hue is a fraction of a full turn, so 330 degrees is 11/12. Greys have no hue of their own
    // and must report 0.
    const Case cases[] = {
        {Color::red(), 0, 1, 1},     {Color::green(), 1.0f / 3, 1, 1}, {Color::blue(), 2.0f / 3, 1, 1},
        {{1, 1, 0}, 1.0f / 6, 1, 1}, {{1, 0, 1}, 5.0f / 6, 1, 1},      {{1, 0, 0.5f}, 11.0f / 12, 1, 1},
        {Color::gray(), 0, 0, 0.5f}, {Color::black(), 0, 0, 0},        {{0.5f, 0.25f, 0.25f}, 0, 0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        float h, s, v;
        Color::rgbToHsv(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f) << testing::PrintToString(c.rgb);
        EXPECT_NEAR(s, c.s, 1e-5f) << testing::PrintToString(c.rgb);
        EXPECT_NEAR(v, c.v, 1e-5f) << testing::PrintToString(c.rgb);
        // HSV carries no alpha, so the color that comes back is expected to be opaque.
        EXPECT_TRUE(near(Color::hsvToRgb(c.h, c.s, c.v), Color{c.rgb.r, c.rgb.g, c.rgb.b, 1}, 1e-5f))
            << testing::PrintToString(c.rgb);
    }
}

TEST(ColorTest, HsvRoundTripsEveryColorOfAGrid) {
    // 0.125 is exact in binary, so each loop reaches 1.0 without drift: 9 steps per channel, 729
    // colors.
    for (float r = 0; r <= 1.0f; r += 0.125f)
        for (float g = 0; g <= 1.0f; g += 0.125f)
            for (float b = 0; b <= 1.0f; b += 0.125f) {
                Color c{r, g, b};
                float h, s, v;
                Color::rgbToHsv(c, h, s, v);
                EXPECT_GE(h, 0.0f);
                // Hue stays below 1. For (1, 0, 0.125) the raw hue is -0.125 / 6, about -0.021,
                // which has to wrap to about 0.979.
                EXPECT_LT(h, 1.0f);
                EXPECT_TRUE(near(Color::hsvToRgb(h, s, v), c, 1e-5f))
                    << "h=" << h << " s=" << s << " v=" << v;
            }
}

TEST(ColorTest, HsvToRgbWrapsHueAndClampsTheRest) {
    EXPECT_TRUE(near(Color::hsvToRgb(1.0f, 1, 1), Color::red()));
    // Whole turns are dropped: -2/3 + 1 = 1/3, which is green.
    EXPECT_TRUE(near(Color::hsvToRgb(-2.0f / 3, 1, 1), Color::green()));
    // Saturation 2 and value 3 both clamp to 1, giving full cyan. Below, saturation -1 clamps to 0
    // and leaves grey.
    EXPECT_TRUE(near(Color::hsvToRgb(0.5f, 2, 3), Color{0, 1, 1}));
    EXPECT_TRUE(near(Color::hsvToRgb(0.5f, -1, 0.5f), Color{0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(near(Color::hsvToRgb(NAN, 0, 1), Color::white())) << "a NaN hue must not reach the int cast";
}

TEST(ColorTest, Color32RoundsToNearestAndClamps) {
    struct Case {
        float in;
        std::uint8_t out;
    };
    // Checks both sides of the rounding step: 0.6 / 255 goes up to 1 and 0.4 / 255 down to 0. NaN
    // and the infinities need handling before the cast, since converting a float that does not fit
    // an integer type is undefined in C++.
    const Case cases[] = {
        {0.0f, 0},       {1.0f, 255}, {0.5f, 128}, {0.498f, 127}, {1.0f / 255, 1}, {0.6f / 255, 1},
        {0.4f / 255, 0}, {-0.2f, 0},  {1.7f, 255}, {NAN, 0},      {INFINITY, 255}, {-INFINITY, 0},
    };
    for (const auto& c : cases) {
        Color32 b{Color{c.in, c.in, c.in, c.in}};
        EXPECT_EQ(b.r, c.out) << c.in;
        EXPECT_EQ(b.a, c.out) << c.in;
    }
    EXPECT_TRUE(near(Color32(51, 102, 153, 204).toColor(), {0.2f, 0.4f, 0.6f, 0.8f}));
    // Every byte value must survive the trip to float and back unchanged.
    for (int i = 0; i < 256; ++i) {
        auto byte = static_cast<std::uint8_t>(i);
        EXPECT_EQ(Color32{Color32(byte, byte, byte, byte).toColor()}, Color32(byte, byte, byte, byte)) << i;
    }
    EXPECT_EQ(Color(0.2f, 0.4f, 0.6f, 0.8f).toColor32(), Color32(51, 102, 153, 204));
}

TEST(ColorTest, ArithmeticAndLerp) {
    Color a{0.2f, 0.4f, 0.6f, 1.0f}, b{0.6f, 0.0f, 1.0f, 0.0f};
    EXPECT_TRUE(near(a + b, {0.8f, 0.4f, 1.6f, 1.0f})) << "storage is not clamped";
    EXPECT_TRUE(near(b - a, {0.4f, -0.4f, 0.4f, -1.0f}));
    EXPECT_TRUE(near(a * b, {0.12f, 0.0f, 0.6f, 0.0f}));
    EXPECT_TRUE(near(a * 2.0f, {0.4f, 0.8f, 1.2f, 2.0f}));
    EXPECT_TRUE(near(0.5f * a, {0.1f, 0.2f, 0.3f, 0.5f}));
    EXPECT_TRUE(near(Color::lerp(a, b, 0.5f), {0.4f, 0.2f, 0.8f, 0.5f}));
    // Clamped lerp must return the end colors exactly, so these compare without a tolerance.
    EXPECT_EQ(Color::lerp(a, b, -3.0f), a);
    EXPECT_EQ(Color::lerp(a, b, 3.0f), b);
    // At t = 2 this is a + 2 * (b - a); for red, 0.2 + 2 * 0.4 = 1.0.
    EXPECT_TRUE(near(Color::lerpUnclamped(a, b, 2.0f), {1.0f, -0.4f, 1.4f, -1.0f}));
}

TEST(ColorTest, ConstantsAndGrayscale) {
    EXPECT_EQ(Color::white(), Color(1, 1, 1, 1));
    EXPECT_EQ(Color::clear().a, 0.0f);
    // A default color is opaque black, unlike clear(), whose alpha is 0.
    EXPECT_EQ(Color::black(), Color());
    EXPECT_EQ(Color::gray().toHex(), "808080");
    EXPECT_EQ(Color::yellow().toHex(), "FFEB04");
    EXPECT_NEAR(Color::white().grayscale(), 1.0f, 1e-6f);
    // The weights for red and green are 0.299 and 0.587. White must come to 1, which leaves 0.114
    // for blue.
    EXPECT_NEAR(Color::red().grayscale(), 0.299f, 1e-6f);
    EXPECT_NEAR(Color::green().grayscale(), 0.587f, 1e-6f);
    // Alpha plays no part: a fully transparent mid grey still gives 0.5.
    EXPECT_NEAR(Color(0.5f, 0.5f, 0.5f, 0.0f).grayscale(), 0.5f, 1e-6f);
}
