#include "engine/math/Mathf.h"

#include <limits>

namespace engine {

namespace {

int saturatingToInt(float f) {
    if (std::isnan(f)) return 0;
    // 2^31 is exactly representable; everything at or above it would overflow.
    if (f >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (f < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(f);
}

// The damping spring's frequency and its decay over one step of deltaTime.
struct Damping {
    float omega;
    float decay;
};

Damping damping(float smoothTime, float deltaTime) {
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Polynomial fit of exp(-x), accurate to well under a percent for the step sizes games use.
    return {omega, 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x)};
}

}  // namespace

float Mathf::smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const auto [omega, decay] = damping(smoothTime, deltaTime);

    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    float change = clamp(current - target, -maxChange, maxChange);
    target = current - change;

    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;

    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = 0.0f;
    }
    return output;
}

Vec3 Mathf::smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed,
                       float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const auto [omega, decay] = damping(smoothTime, deltaTime);

    Vec3 originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    Vec3 change = current - target;
    float sqrLength = change.sqrMagnitude();
    if (sqrLength > maxChange * maxChange) change = change / std::sqrt(sqrLength) * maxChange;
    target = current - change;

    Vec3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vec3 output = target + (change + temp) * decay;

    // Passing the target shows as the step and the remaining way pointing in opposite directions.
    if (Vec3::dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        velocity = Vec3::zero();
    }
    return output;
}

float Mathf::smoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
    return smoothDamp(current, current + deltaAngle(current, target), velocity, smoothTime, maxSpeed,
                      deltaTime);
}

float Mathf::roundHalfEven(float f) {
    if (!std::isfinite(f)) return f;
    float lower = std::floor(f);
    // Exact: the difference is a multiple of f's ulp and below 1.
    float fraction = f - lower;
    if (fraction < 0.5f) return lower;
    if (fraction > 0.5f) return lower + 1.0f;
    return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}

int Mathf::roundToInt(float f) { return saturatingToInt(roundHalfEven(f)); }
int Mathf::floorToInt(float f) { return saturatingToInt(std::floor(f)); }
int Mathf::ceilToInt(float f) { return saturatingToInt(std::ceil(f)); }

}  // namespace engine
