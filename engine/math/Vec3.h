/*
 * Supplies the 3D vector arithmetic under the rotations, rays and planes of this folder. Quat, Ray
 * and Plane rest on normalized turning a near-zero vector into exact zeros, and Quat and Plane
 * also on the operand order of cross. Lengths go through sqrMagnitude, so distance, normalized,
 * moveTowards and angle share one formula.
 */
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/math/Vec2.h"

namespace engine {

// World axes: +X right, +Y up, +Z forward (into the screen), a left-handed frame.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    // With z defaulted, a braced pair such as {1, 2} also makes a Vec3, lying in the z = 0 plane.
    constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Explicit, so a Vec2 does not turn into a Vec3 unnoticed in a call or an expression.
    constexpr explicit Vec3(Vec2 v) : x(v.x), y(v.y), z(0.0f) {}

    static constexpr Vec3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vec3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vec3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vec3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vec3 back() { return {0.0f, 0.0f, -1.0f}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    // Exact, component by component. Quat tests normalized() == zero() with it to detect a missing
    // axis, which works only because normalized returns true zeros and not tiny values.
    constexpr bool operator==(const Vec3&) const = default;

    constexpr Vec2 xy() const { return {x, y}; }
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // A zero vector normalises to zero, never to NaN.
    Vec3 normalized() const {
        float m = magnitude();
        // The cut-off is a length of 1e-5, not zero itself; raising it would make Ray and Plane
        // lose the direction of short but valid inputs.
        return m > 1e-5f ? Vec3{x / m, y / m, z / m} : Vec3{};
    }

    static constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The plain component formula; in this left-handed frame cross(up, forward) is right.
    static constexpr Vec3 cross(Vec3 a, Vec3 b) {
        // Swapping a and b flips the sign, which would turn round the normal of a Plane built from
        // three points. Parallel inputs give a zero or near-zero vector; Quat::lookRotation uses
        // this to notice that it is looking along up.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float distance(Vec3 a, Vec3 b) { return (a - b).magnitude(); }
    static constexpr Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) {
        // Values of t outside 0..1 stop at the ends, so 1.5 acts as 1; a NaN fails both tests and
        // carries through to the result.
        return lerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
    }
    static constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vec3 min(Vec3 a, Vec3 b) {
        // Taken per component, so the result may equal neither input: (1, 5, 0) and (3, 2, 4) give
        // (1, 2, 0).
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
    }
    static constexpr Vec3 max(Vec3 a, Vec3 b) {
        return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
    }
    // Steps at most maxDistanceDelta towards target and lands on it exactly rather than overshooting.
    static Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistanceDelta) {
        Vec3 d = target - current;
        float sqr = d.sqrMagnitude();
        // An equal current and target must return here, since the division below would be 0 / 0.
        if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta))
            return target;
        // From the origin to (2, 3, 6), of length 7, a step of 3.5 ends at (1, 1.5, 3).
        return current + d / std::sqrt(sqr) * maxDistanceDelta;
    }
    // Unsigned angle in degrees, 0..180; 0 when either vector is (nearly) zero.
    static float angle(Vec3 from, Vec3 to) {
        float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        // The limit is on the product of the two lengths: two vectors of length 1e-8 give 1e-16
        // and so 0 degrees.
        if (denom < 1e-15f) return 0.0f;
        float c = std::clamp(dot(from, to) / denom, -1.0f, 1.0f);
        return std::acos(c) * (180.0f / 3.14159265358979f);
    }
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

}  // namespace engine
