/*
 * Converts colors to and from bytes, hex text and HSV. Both hex directions go through Color32, so
 * clamping and rounding happen in toByte() alone, while the HSV functions work on floats and can
 * keep values above 1.
 */
#include "engine/math/Color.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

std::uint8_t toByte(float v) {
    // The negated test also catches NaN, whose conversion to an integer would be undefined.
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    // Adding a half rounds to nearest: 0.5 gives 127.5 + 0.5, so 128.
    return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Color32::Color32(Color c) : r(toByte(c.r)), g(toByte(c.g)), b(toByte(c.b)), a(toByte(c.a)) {}

Color32 Color::toColor32() const { return Color32{*this}; }

std::optional<Color> Color::fromHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    // Both accepted lengths are even, so reading text[i + 1] below stays in range.
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Six digits leave the fourth byte untouched, which makes the color opaque.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int hi = hexDigit(text[i]);
        int lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return Color32{bytes[0], bytes[1], bytes[2], bytes[3]}.toColor();
}

std::string Color::toHex(bool withAlpha) const {
    static constexpr char digits[] = "0123456789ABCDEF";
    Color32 c{*this};
    const std::uint8_t channels[4] = {c.r, c.g, c.b, c.a};
    std::string out;
    for (int i = 0; i < (withAlpha ? 4 : 3); ++i) {
        out += digits[channels[i] >> 4];
        out += digits[channels[i] & 0x0F];
    }
    return out;
}

void Color::rgbToHsv(Color c, float& h, float& s, float& v) {
    float maxC = std::max({c.r, c.g, c.b});
    float minC = std::min({c.r, c.g, c.b});
    float delta = maxC - minC;
    v = maxC;
    s = maxC > 0.0f ? delta / maxC : 0.0f;
    // Grays have no hue, and returning here also avoids dividing by zero.
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    // Hue position in sixths of the wheel, offset by the largest channel. For (0.2, 0.4, 1.0) it
    // is 4 + (0.2 - 0.4) / 0.8 = 3.75, so h is 0.625.
    float sector;
    if (maxC == c.r)
        sector = (c.g - c.b) / delta;
    else if (maxC == c.g)
        sector = 2.0f + (c.b - c.r) / delta;
    else
        sector = 4.0f + (c.r - c.g) / delta;
    h = sector / 6.0f;
    if (h < 0.0f) h += 1.0f;
    // Adding 1 to a tiny negative hue can round to exactly 1, which is folded back to 0.
    if (h >= 1.0f) h = 0.0f;
}

Color Color::hsvToRgb(float h, float s, float v) {
    return hsvToRgbUnclamped(h, std::clamp(s, 0.0f, 1.0f), std::clamp(v, 0.0f, 1.0f));
}

Color Color::hsvToRgbUnclamped(float h, float s, float v) {
    h -= std::floor(h);
    // An infinite or NaN hue ends up as NaN after the subtraction and is treated as red.
    if (!std::isfinite(h)) h = 0.0f;
    float scaled = h * 6.0f;
    int sector = static_cast<int>(scaled);
    // A tiny negative hue can wrap to exactly 1 and give sector 6; capped at 5, f becomes 1 and
    // the result is still red.
    if (sector > 5) sector = 5;
    float f = scaled - static_cast<float>(sector);
    float p = v * (1.0f - s);
    float q = v * (1.0f - s * f);
    float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
        case 0:
            return {v, t, p};
        case 1:
            return {q, v, p};
        case 2:
            return {p, v, t};
        case 3:
            return {p, q, v};
        case 4:
            return {t, p, v};
        default:
            return {v, p, q};
    }
}

}  // namespace engine
