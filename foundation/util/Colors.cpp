#include "foundation/util/Colors.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace foundation {

using engine::Color;
using engine::Mathf;

namespace {

struct Factors {
    float value;
    float saturation;
};

// Rows for 1, 2 and 3 steps, then the row every other count takes. The third darker step
// drops to a fifth on purpose: the views were tuned against it.
constexpr Factors darkerSteps[] = {{0.8f, 1.0f}, {0.6f, 0.8f}, {0.2f, 0.5f}, {0.1f, 0.25f}};
constexpr Factors lighterSteps[] = {{1.2f, 0.8f}, {1.5f, 0.5f}, {2.0f, 0.2f}, {3.0f, 0.1f}};

Color stepped(Color color, int steps, const Factors (&rows)[4]) {
    if (steps == 0) return color;
    const Factors& f = (steps >= 1 && steps <= 3) ? rows[steps - 1] : rows[3];
    return Colors::scaleColor(color, f.value, f.saturation);
}

}  // namespace

Color Colors::scaleColor(Color color, float value, float saturation) {
    float h, s, v;
    Color::rgbToHsv(color, h, s, v);
    // Clamped per channel after the conversion: a value pushed past 1 also lifts the smaller
    // channels, which is what makes lighter steps pale as well as bright.
    const Color out = Color::hsvToRgbUnclamped(h, s * saturation, v * value);
    return {Mathf::clamp01(out.r), Mathf::clamp01(out.g), Mathf::clamp01(out.b), 1.0f};
}

Color Colors::darker(Color color, int steps) { return stepped(color, steps, darkerSteps); }

Color Colors::lighter(Color color, int steps) { return stepped(color, steps, lighterSteps); }

Color Colors::hue(Color color, float newHue) {
    float h, s, v;
    Color::rgbToHsv(color, h, s, v);
    Color out = Color::hsvToRgbUnclamped(newHue, s, v);
    out.a = color.a;
    return out;
}

Color Colors::hueStep(int step) {
    return Color::hsvToRgb(std::fmod(randomHStep * static_cast<float>(step), 1.0f), randomSat, randomVal);
}

Color Colors::random(float alpha) {
    Color out = Color::hsvToRgb(randomH, randomSat, randomVal);
    out.a = alpha;
    randomH = std::fmod(randomH + randomHStep, 1.0f);
    return out;
}

}  // namespace foundation
