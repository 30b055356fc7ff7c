#pragma once

#include <algorithm>
#include <cmath>

#include "engine/math/Vec3.h"

namespace engine {

// Scalar helpers with the semantics game code expects (clamped lerps, degrees, banker's rounding).
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive (denormal) float, as typical engines define it.
    static constexpr float Epsilon = 1.401298e-45f;

    static constexpr float clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr float clamp01(float value) { return clamp(value, 0.0f, 1.0f); }
    static constexpr float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static constexpr float lerp(float a, float b, float t) { return lerpUnclamped(a, b, clamp01(t)); }
    // Where value sits between a and b, clamped to 0..1; 0 when a == b.
    static constexpr float inverseLerp(float a, float b, float value) {
        return a != b ? clamp01((value - a) / (b - a)) : 0.0f;
    }
    static float moveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + sign(target - current) * maxDelta;
    }
    // Wraps t into [0, length).
    static float repeat(float t, float length) {
        return clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    // Bounces t between 0 and length.
    static float pingPong(float t, float length) {
        t = repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    // Shortest signed difference between two angles in degrees, in (-180, 180].
    static float deltaAngle(float current, float target) {
        float delta = repeat(target - current, 360.0f);
        return delta > 180.0f ? delta - 360.0f : delta;
    }
    // Interpolates along the shorter way round; t is clamped.
    static float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }
    // Relative comparison, so large values are not held to an absolute tolerance they cannot meet.
    static bool approximately(float a, float b) {
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
    // Zero counts as positive.
    static constexpr float sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
    // Eases from `from` to `to` with zero slope at both ends; t is clamped.
    static constexpr float smoothStep(float from, float to, float t) {
        t = clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }

    // Critically damped spring towards target (Game Programming Gems 4, 1.10). `velocity` carries the
    // spring's state between calls. The step never passes the target; a non-positive deltaTime
    // leaves everything as it is.
    static float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    static Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed,
                           float deltaTime);
    // The same for angles in degrees, along the shorter arc: the result may leave [0, 360) (350
    // towards 10 ends near 370), which is the same direction.
    static float smoothDampAngle(float current, float target, float& velocity, float smoothTime,
                                 float maxSpeed, float deltaTime);

    // Round half to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2), independent of the FPU rounding mode.
    static float roundHalfEven(float f);
    // Integer conversions saturate at the int range; NaN gives 0.
    static int roundToInt(float f);
    static int floorToInt(float f);
    static int ceilToInt(float f);
};

}  // namespace engine
