#pragma once

#include "engine/math/Color.h"

namespace foundation {

// The fixed palette every view colors itself from, and color arithmetic in HSV space.
// Palette colors are byte triples over 255; each takes the alpha the caller wants.
class Colors {
public:
    // The hue cycle. Only `random` changes randomH; the rest are tuning the views read.
    static inline float randomH = 0.0f;
    static inline float randomHStep = 0.05f;
    static inline float randomSat = 0.725f;
    static inline float randomVal = 0.9f;

    static constexpr engine::Color white(float alpha = 1.0f) { return bytes(255, 255, 255, alpha); }
    static constexpr engine::Color black(float alpha = 1.0f) { return bytes(0, 0, 0, alpha); }
    static constexpr engine::Color grayVeryLight(float alpha = 1.0f) { return bytes(204, 204, 204, alpha); }
    static constexpr engine::Color grayLight(float alpha = 1.0f) { return bytes(153, 153, 153, alpha); }
    static constexpr engine::Color gray(float alpha = 1.0f) { return bytes(77, 77, 77, alpha); }
    static constexpr engine::Color grayDark(float alpha = 1.0f) { return bytes(35, 35, 35, alpha); }
    static constexpr engine::Color red(float alpha = 1.0f) { return bytes(166, 39, 15, alpha); }
    static constexpr engine::Color redLt(float alpha = 1.0f) { return bytes(207, 32, 55, alpha); }
    static constexpr engine::Color orangeLt(float alpha = 1.0f) { return bytes(247, 146, 30, alpha); }
    static constexpr engine::Color orange(float alpha = 1.0f) { return bytes(241, 90, 35, alpha); }
    static constexpr engine::Color yellowLt(float alpha = 1.0f) { return bytes(255, 255, 160, alpha); }
    static constexpr engine::Color greenLt(float alpha = 1.0f) { return bytes(139, 197, 61, alpha); }
    static constexpr engine::Color green(float alpha = 1.0f) { return bytes(32, 181, 115, alpha); }
    static constexpr engine::Color purple(float alpha = 1.0f) { return bytes(102, 44, 146, alpha); }
    static constexpr engine::Color blue(float alpha = 1.0f) { return bytes(0, 112, 186, alpha); }
    static constexpr engine::Color brown(float alpha = 1.0f) { return bytes(139, 69, 19, alpha); }
    static constexpr engine::Color actionPlay(float alpha = 1.0f) { return bytes(43, 147, 252, alpha); }
    static constexpr engine::Color twitterBlue(float alpha = 1.0f) { return bytes(85, 172, 238, alpha); }
    static constexpr engine::Color twitterBlack(float alpha = 1.0f) { return bytes(41, 47, 51, alpha); }
    static constexpr engine::Color twitterGray(float alpha = 1.0f) { return bytes(136, 153, 166, alpha); }
    static constexpr engine::Color socialBlue(float alpha = 1.0f) { return bytes(63, 87, 163, alpha); }

    static constexpr engine::Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr engine::Color grayscale(float val, float alpha = 1.0f) { return {val, val, val, alpha}; }
    static constexpr engine::Color alpha(engine::Color color, float alpha) {
        return {color.r, color.g, color.b, alpha};
    }

    // Scales HSV saturation and value, then clamps each RGB channel to 0..1; the result is
    // always opaque, which callers rely on.
    static engine::Color scaleColor(engine::Color color, float value, float saturation);
    // 0 returns the color untouched; 1 to 3 are graded steps; any other count is the strongest.
    static engine::Color darker(engine::Color color, int steps);
    static engine::Color lighter(engine::Color color, int steps);
    // Replaces the hue, keeping saturation, value and alpha.
    static engine::Color hue(engine::Color color, float newHue);
    static engine::Color hueStep(int step);
    // The next color of the hue cycle; successive calls walk the circle in twenty steps.
    static engine::Color random(float alpha = 1.0f);

private:
    static constexpr engine::Color bytes(int r, int g, int b, float alpha) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, alpha};
    }
};

}  // namespace foundation
