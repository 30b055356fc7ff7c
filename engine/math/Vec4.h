/*
 * Four-component arithmetic in which w is treated like the other components, so adding, scaling
 * and comparing act on it too.
 */
#pragma once

#include "engine/math/Vec3.h"

namespace engine {

// Homogeneous coordinates for Mat4 work; w = 1 for points, 0 for directions.
struct Vec4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vec4() = default;
    constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vec4(Vec3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

    // A point plus a direction has w = 1 + 0 and stays a point.
    constexpr Vec4 operator+(Vec4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vec4 operator-(Vec4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vec4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vec4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vec4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    constexpr bool operator==(const Vec4&) const = default;

    // Drops w without dividing by it; (2, 4, 6, 2) must first be divided by its w to give (1, 2,
    // 3).
    constexpr Vec3 xyz() const { return {x, y, z}; }
    static constexpr float dot(Vec4 a, Vec4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
};

constexpr Vec4 operator*(float s, Vec4 v) { return v * s; }

}  // namespace engine
