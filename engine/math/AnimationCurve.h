#pragma once

#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope (value per unit time) arriving at the key
    float outTangent = 0.0f;  // slope leaving the key

    constexpr bool operator==(const Keyframe&) const = default;
};

// A scalar function of time through keyframes: cubic Hermite between neighbouring keys, holding
// the first and last values outside the keyed range.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time (stable, so keys sharing a time make a jump in the given order).
    // Throws std::invalid_argument for a non-finite time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line; tangents equal the slope. Equal times give a single constant key.
    static AnimationCurve linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat at both ends; equal times give a single constant key.
    static AnimationCurve easeInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve constant(float timeStart, float timeEnd, float value);

    // 0 with no keys; the value of the only key with one key.
    float evaluate(float time) const;

    // Inserts in time order and returns the new key's index; -1 (nothing added) when a key already
    // sits at that time or the time is not finite.
    int addKey(Keyframe key);
    int addKey(float time, float value) { return addKey(Keyframe{time, value, 0.0f, 0.0f}); }

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    // 0 with no keys.
    float lastKeyTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
