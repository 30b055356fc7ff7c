/*
 * Supplies the 2D float vector arithmetic that Vec3 and Rect build on, with no state beyond the
 * two components. The plain operators and static helpers return new values; only the compound
 * assignments change a vector in place. Both normalized and moveTowards deal with a zero length
 * before they divide.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vec2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vec2 one() { return {1.0f, 1.0f}; }
    static constexpr Vec2 up() { return {0.0f, 1.0f}; }
    static constexpr Vec2 right() { return {1.0f, 0.0f}; }

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact comparison per component: values that differ only by rounding are unequal, and a NaN
    // component makes a vector unequal even to itself.
    constexpr bool operator==(const Vec2&) const = default;

    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // A zero vector normalises to zero, never to NaN.
    Vec2 normalized() const {
        float m = magnitude();
        // Lengths up to 1e-5 count as zero, so (3e-6, 4e-6), of length 5e-6, gives (0, 0). A NaN
        // length fails the test too and also gives zero.
        return m > 1e-5f ? Vec2{x / m, y / m} : Vec2{};
    }

    static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float distance(Vec2 a, Vec2 b) { return (a - b).magnitude(); }
    // At t = 1 rounding can miss b when the sizes differ greatly: from 1e8 to 1 the float result
    // is 0.
    static constexpr Vec2 lerpUnclamped(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    static constexpr Vec2 lerp(Vec2 a, Vec2 b, float t) {
        return lerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
    }
    static constexpr Vec2 scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vec2 min(Vec2 a, Vec2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
    static constexpr Vec2 max(Vec2 a, Vec2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }
    // Steps at most maxDistanceDelta towards target and lands on it exactly rather than overshooting.
    static Vec2 moveTowards(Vec2 current, Vec2 target, float maxDistanceDelta) {
        Vec2 d = target - current;
        float sqr = d.sqrMagnitude();
        // The sign test comes first because squaring would hide it: a delta of -10 would otherwise
        // pass as 100. A negative delta moves away from target, except when current is already
        // there.
        if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta))
            return target;
        // From (0, 0) to (6, 8) with a step of 5: the length is 10, the direction (0.6, 0.8), the
        // result (3, 4).
        return current + d / std::sqrt(sqr) * maxDistanceDelta;
    }
    // Unsigned angle in degrees, 0..180; 0 when either vector is (nearly) zero.
    static float angle(Vec2 from, Vec2 to) {
        float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Rounding can push the ratio just past 1 for parallel vectors, where acos would return
        // NaN.
        float c = std::clamp(dot(from, to) / denom, -1.0f, 1.0f);
        return std::acos(c) * (180.0f / 3.14159265358979f);
    }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

}  // namespace engine
