/*
 * Builds keyframe curves and samples them by cubic Hermite interpolation. The constructor and
 * addKey() both keep keys_ sorted by time with finite times only, and evaluate() depends on that
 * for its binary search.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

bool earlier(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // A NaN time compares false with everything, which would break the ordering that the sort and
    // the searches need.
    for (const Keyframe& k : keys_)
        if (!std::isfinite(k.time)) throw std::invalid_argument("AnimationCurve: key time must be finite");
    std::stable_sort(keys_.begin(), keys_.end(), earlier);
}

AnimationCurve AnimationCurve::linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe{timeStart, valueStart, 0.0f, 0.0f}});
    // From (0, 10) to (4, 18) the slope is 8 / 4 = 2, and with both inner tangents equal to it the
    // cubic becomes a straight line.
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve(
        {Keyframe{timeStart, valueStart, 0.0f, slope}, Keyframe{timeEnd, valueEnd, slope, 0.0f}});
}

AnimationCurve AnimationCurve::easeInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe{timeStart, valueStart, 0.0f, 0.0f}});
    return AnimationCurve(
        {Keyframe{timeStart, valueStart, 0.0f, 0.0f}, Keyframe{timeEnd, valueEnd, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::constant(float timeStart, float timeEnd, float value) {
    return linear(timeStart, value, timeEnd, value);
}

float AnimationCurve::evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // Written so that NaN lands here too rather than indexing past the end below.
    if (!(time > keys_.front().time)) return keys_.front().value;
    // Returning at the last key too means upper_bound always finds a later key, and the check
    // above ensures one lies before it.
    if (time >= keys_.back().time) return keys_.back().value;

    // upper_bound gives a segment with a strictly later end, so its duration is never 0.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), Keyframe{time, 0.0f, 0.0f, 0.0f}, earlier);
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    float dt = k1.time - k0.time;
    // Fraction of the segment covered. For easeInOut from (0, 0) to (10, 1) at time 2.5, s is 0.25
    // and h01 is 0.15625, which is the result because the other terms are zero.
    float s = (time - k0.time) / dt;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    // Tangents are per unit time; the Hermite basis runs over 0..1, hence the scaling by dt.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

int AnimationCurve::addKey(Keyframe key) {
    if (!std::isfinite(key.time)) return -1;
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key, earlier);
    // lower_bound stops at the first key that is not earlier, so a key with the same time can only
    // be here.
    if (at != keys_.end() && at->time == key.time) return -1;
    at = keys_.insert(at, key);
    return static_cast<int>(at - keys_.begin());
}

}  // namespace engine
