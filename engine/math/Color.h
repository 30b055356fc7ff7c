#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Color32;

// Linear RGBA, nominally 0..1 per channel. Storage is not clamped, so tints can be brightened and
// blends can run past the ends; clamping happens where a color turns into bytes (Color32, toHex).
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    // The slightly warm yellow typical engines define, not pure (1, 1, 0).
    static constexpr Color yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color lerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }
    static constexpr Color lerp(Color x, Color y, float t) {
        return lerpUnclamped(x, y, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
    }

    // Perceived brightness (Rec. 601 weights); alpha is ignored.
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }

    // "RRGGBB" or "RRGGBBAA", optionally after one '#', hex digits in either case. Anything else
    // (other lengths, spaces, signs, stray characters) is rejected.
    static std::optional<Color> fromHex(std::string_view text);
    // Uppercase "RRGGBB" (or "RRGGBBAA" with alpha), no '#'; channels are clamped and rounded.
    std::string toHex(bool withAlpha = false) const;

    // h, s and v in 0..1. Hue wraps (1.0 is red again); s and v are clamped.
    static void rgbToHsv(Color c, float& h, float& s, float& v);
    static Color hsvToRgb(float h, float s, float v);
    // Saturation and value as given, so a brightened (HDR) color keeps its brightness.
    static Color hsvToRgbUnclamped(float h, float s, float v);

    Color32 toColor32() const;
};

constexpr Color operator*(float s, Color c) { return c * s; }

// Eight bits a channel, as pictures and hex strings hold colors.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255)
        : r(r_), g(g_), b(b_), a(a_) {}
    // Clamps each channel to 0..1 and rounds to the nearest byte; NaN becomes 0.
    explicit Color32(Color c);

    constexpr Color toColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    constexpr bool operator==(const Color32&) const = default;
};

}  // namespace engine
