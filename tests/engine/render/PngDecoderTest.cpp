#include "engine/render/PngDecoder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tests/support/PngSamples.h"

namespace {

using engine::Color32;
using engine::PixelBuffer;
using engine::PngDecoder;
using engine::test::PngColor;

PixelBuffer sample() {
    PixelBuffer pixels(7, 5);
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            pixels.at(x, y) = Color32{static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 60),
                                      static_cast<uint8_t>(200 - x * y), static_cast<uint8_t>(255 - x * 30)};
    return pixels;
}

// Whatever the stored color type, the pixels come back as straight-alpha RGBA, rows from the top.
TEST(PngDecoderTest, DecodesEachColorTypeToStraightRgba) {
    const PixelBuffer original = sample();
    struct Case {
        const char* what;
        PngColor color;
        Color32 (*expected)(Color32);
    };
    const Case cases[] = {
        {"RGBA keeps every channel", PngColor::Rgba, [](Color32 p) { return p; }},
        {"RGB is opaque", PngColor::Rgb,
         [](Color32 p) {
             return Color32{p.r, p.g, p.b, 255};
         }},
        {"grey spreads over the colour channels", PngColor::Grey,
         [](Color32 p) {
             return Color32{p.r, p.r, p.r, 255};
         }},
    };
    for (const auto& c : cases) {
        PixelBuffer decoded = PngDecoder::decode(engine::test::encodePng(original, c.color), 4096);
        ASSERT_EQ(decoded.width, original.width) << c.what;
        ASSERT_EQ(decoded.height, original.height) << c.what;
        int wrong = 0;
        for (int y = 0; y < original.height; ++y)
            for (int x = 0; x < original.width; ++x)
                if (!(decoded.at(x, y) == c.expected(original.at(x, y)))) ++wrong;
        EXPECT_EQ(wrong, 0) << c.what;
    }
}

// The cap is a side's length, read from the header: a picture on it decodes, one past it is
// refused without its pixel data being looked at.
TEST(PngDecoderTest, RefusesPicturesPastTheCapFromTheirHeader) {
    const std::string wide = engine::test::encodePng(PixelBuffer(64, 1, Color32{1, 2, 3, 4}));
    EXPECT_EQ(PngDecoder::decode(wide, 64).width, 64);
    try {
        PngDecoder::decode(wide, 63);
        FAIL() << "a picture wider than the cap decoded";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "PNG is 64x1 pixels, more than the 63x63 allowed");
    }
}

}  // namespace
