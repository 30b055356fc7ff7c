/*
 * Samples a color over time from two independent key lists, one for color and one for alpha.
 * Setting keys validates, fills in defaults and sorts, so evaluation can rely on both lists being
 * non-empty and in time order. Evaluation then searches each list separately and blends the pair
 * of keys it finds.
 */
#include "engine/math/Gradient.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

// Shared by both key kinds: the two keys around `time` and how far between them it is.
// Outside the keyed range, and in Fixed mode, the answer is a single key (t = 0).
template <typename Key>
void locate(const std::vector<Key>& keys, float time, GradientMode mode, std::size_t& i0, std::size_t& i1,
            float& t) {
    t = 0.0f;
    // Written as a negation so a NaN time also lands on the first key. Past this point at least
    // one key lies before `time`, so `i1 - 1` cannot underflow.
    if (!(time > keys.front().time)) {
        i0 = i1 = 0;
        return;
    }
    if (time >= keys.back().time) {
        i0 = i1 = keys.size() - 1;
        return;
    }
    // The first key strictly later than `time`, so the two times differ and the division below is
    // never by zero. With keys at 0, 0.5, 0.5, 1 and time 0.5, i1 is 3, i0 is 2 and t is 0.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float value, const Key& k) { return value < k.time; });
    i1 = static_cast<std::size_t>(next - keys.begin());
    i0 = i1 - 1;
    if (mode == GradientMode::Fixed) {
        i1 = i0;
        return;
    }
    t = (time - keys[i0].time) / (keys[i1].time - keys[i0].time);
}

template <typename Key>
void checkKeys(const std::vector<Key>& keys, const char* kind) {
    if (keys.size() > static_cast<std::size_t>(Gradient::MaxKeys))
        throw std::invalid_argument(std::string("Gradient: at most 8 ") + kind + " keys");
    // A NaN time would break the ordering that the sort and the binary search depend on.
    for (const Key& k : keys)
        if (!std::isfinite(k.time))
            throw std::invalid_argument(std::string("Gradient: ") + kind + " key time must be finite");
}

}  // namespace

Gradient::Gradient() { setKeys({}, {}); }

void Gradient::setKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    // Both lists are checked before either member is assigned, which is what keeps the gradient
    // unchanged on a throw.
    checkKeys(colorKeys, "colour");
    checkKeys(alphaKeys, "alpha");
    if (colorKeys.empty()) colorKeys = {{Color::white(), 0.0f}, {Color::white(), 1.0f}};
    if (alphaKeys.empty()) alphaKeys = {{1.0f, 0.0f}, {1.0f, 1.0f}};
    auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    // Stable, so keys sharing a time keep the caller's order and form a hard step between their
    // values.
    std::stable_sort(colorKeys.begin(), colorKeys.end(), byTime);
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(), byTime);
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
}

Color Gradient::evaluate(float time) const {
    std::size_t i0, i1;
    float t;
    locate(colorKeys_, time, mode_, i0, i1, t);
    Color c = Color::lerpUnclamped(colorKeys_[i0].color, colorKeys_[i1].color, t);
    // The alpha keys have their own times, so the indices and t are found afresh.
    locate(alphaKeys_, time, mode_, i0, i1, t);
    c.a = alphaKeys_[i0].alpha + (alphaKeys_[i1].alpha - alphaKeys_[i0].alpha) * t;
    return c;
}

}  // namespace engine
