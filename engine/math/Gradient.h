#pragma once

#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct GradientColorKey {
    Color color;  // alpha is ignored; alpha keys carry it
    float time = 0.0f;

    constexpr bool operator==(const GradientColorKey&) const = default;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;

    constexpr bool operator==(const GradientAlphaKey&) const = default;
};

enum class GradientMode {
    Blend,  // linear between neighbouring keys
    Fixed,  // each key's value holds until the next key
};

// A color over time from separate color and alpha keys, clamped to the first and last key
// outside their range. A new gradient is opaque white.
class Gradient {
public:
    static constexpr int MaxKeys = 8;

    Gradient();

    // Keys are sorted by time. An empty list means white (color) or opaque (alpha). Throws
    // std::invalid_argument for more than MaxKeys of either kind or a non-finite time, leaving the
    // gradient unchanged.
    void setKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    Color evaluate(float time) const;

    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
    GradientMode mode() const { return mode_; }
    void setMode(GradientMode mode) { mode_ = mode; }

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
    GradientMode mode_ = GradientMode::Blend;
};

}  // namespace engine
