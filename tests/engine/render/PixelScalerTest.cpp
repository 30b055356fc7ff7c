/*
 * Checks PixelScaler on small pictures whose scaled result can be worked out by hand. The scaling
 * tests pass a source buffer, the part of it to read in texels and an output size, then inspect
 * the returned buffer. They go from shrinking, through growing next to transparent pixels, to
 * equal sizes and input that must yield an empty buffer. The last test scales nothing and checks
 * PixelBuffer::opaqueInset.
 */
#include "engine/render/PixelScaler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using engine::Color32;
using engine::PixelBuffer;
using engine::PixelScaler;
using engine::Rect;

std::string text(Color32 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

// The byte channels are subtracted as int, so a dark value minus a bright one goes negative
// instead of wrapping round.
bool near(Color32 a, Color32 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

TEST(PixelScalerTest, ShrinkingAveragesWhatEachOutputPixelCovers) {
    // One-pixel black and white columns: halved, every output pixel is an even grey, where a
    // point sampler would give all black or all white.
    PixelBuffer stripes(8, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            stripes.at(x, y) = x % 2 ? Color32{255, 255, 255, 255} : Color32{0, 0, 0, 255};
    // Each output pixel covers 2x2 source pixels, two black and two white, so the exact mean is
    // 127.5; the tolerance of 2 below allows rounding either way.
    PixelBuffer half = PixelScaler::scale(stripes, Rect{0.0f, 0.0f, 8.0f, 4.0f}, 4, 2);
    ASSERT_EQ(half.width, 4);
    ASSERT_EQ(half.height, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_TRUE(near(half.at(x, y), Color32{128, 128, 128, 255}, 2))
                << x << "," << y << ": " << text(half.at(x, y));
}

TEST(PixelScalerTest, TransparentPixelsLendNoColorAndPartsDoNotBleed) {
    // Left half opaque red, right half fully transparent "green" (color that must not show).
    PixelBuffer picture(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            picture.at(x, y) = x < 4 ? Color32{255, 0, 0, 255} : Color32{0, 255, 0, 0};
    PixelBuffer grown = PixelScaler::scale(picture, Rect{0.0f, 0.0f, 8.0f, 8.0f}, 32, 32);
    for (int x = 0; x < 32; ++x) {
        Color32 p = grown.at(x, 16);
        // Columns near the red edge may have any alpha, but whatever shows must be pure red.
        // Averaging colours without weighting them by alpha would let the green in.
        if (p.a > 0) {
            EXPECT_TRUE(p.r == 255 && p.g == 0) << "x " << x << ": " << text(p);
        }
    }
    EXPECT_EQ(grown.at(2, 16).a, 255);
    EXPECT_EQ(grown.at(30, 16).a, 0);

    // Only the red part, grown: the transparent neighbour never fades its right edge.
    PixelBuffer part = PixelScaler::scale(picture, Rect{0.0f, 0.0f, 4.0f, 8.0f}, 40, 10);
    // Column 39 has its centre at 39.5 / 10 = 3.95 texels, so a filter that looked past the part
    // would mix in transparent texel 4.
    for (int x = 0; x < 40; ++x) EXPECT_EQ(part.at(x, 5), (Color32{255, 0, 0, 255})) << "x " << x;
}

TEST(PixelScalerTest, SameSizeKeepsPixelsAndBadSizesGiveNothing) {
    // Red and green differ per column and row, so a shifted or swapped pixel shows up; both peak
    // at 160 and fit a byte.
    PixelBuffer picture(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            picture.at(x, y) =
                Color32{static_cast<std::uint8_t>(40 * x), static_cast<std::uint8_t>(80 * y), 7, 255};
    PixelBuffer same = PixelScaler::scale(picture, Rect{0.0f, 0.0f, 5.0f, 3.0f}, 5, 3);
    ASSERT_EQ(same.pixels.size(), picture.pixels.size());
    for (size_t i = 0; i < same.pixels.size(); ++i) EXPECT_EQ(same.pixels[i], picture.pixels[i]) << i;

    struct Case {
        const char* what;
        Rect texels;
        int width, height;
    };
    const Case cases[] = {
        {"zero width", Rect{0.0f, 0.0f, 5.0f, 3.0f}, 0, 3},
        {"negative height", Rect{0.0f, 0.0f, 5.0f, 3.0f}, 2, -1},
        {"empty part", Rect{1.0f, 1.0f, 0.0f, 2.0f}, 2, 2},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(PixelScaler::scale(picture, c.texels, c.width, c.height).pixels.empty()) << c.what;
    EXPECT_TRUE(PixelScaler::scale(PixelBuffer{}, Rect{0.0f, 0.0f, 1.0f, 1.0f}, 2, 2).pixels.empty());
}

TEST(PixelScalerTest, OpaqueInsetFindsTheWhollyOpaqueMiddle) {
    struct Case {
        const char* what;
        int clearX, clearY;  // one transparent pixel, or -1
        int expected;
    };
    const Case cases[] = {
        {"all opaque", -1, -1, 0},
        {"a clear corner", 0, 0, 1},
        {"a clear pixel two in from the right", 7, 4, 3},
        {"a clear pixel in the middle", 5, 5, -1},
    };
    for (const auto& c : cases) {
        PixelBuffer picture(10, 12, Color32{9, 9, 9, 255});
        // Even alpha 254 must count as not opaque. Pixel (7, 4) is 2 columns from its nearest
        // side, so 3 is the first inset that leaves it out. Pixel (5, 5) would need an inset of 5,
        // which uses up all 10 columns, hence -1.
        if (c.clearX >= 0) picture.at(c.clearX, c.clearY).a = 254;
        EXPECT_EQ(picture.opaqueInset(), c.expected) << c.what;
    }
}

}  // namespace
