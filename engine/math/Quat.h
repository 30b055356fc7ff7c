#pragma once

#include "engine/math/Vec3.h"

namespace engine {

// A rotation as a unit quaternion. Positive angles turn clockwise when looking along the axis
// (left-handed frame): a quarter turn about +Y takes forward (+Z) to right (+X).
struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;  // default-constructed is the identity, never the degenerate zero quaternion

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat identity() { return {}; }

    // Euler angles in degrees, applied Z first, then X, then Y: euler(v) == Y * X * Z.
    static Quat euler(float xDegrees, float yDegrees, float zDegrees);
    static Quat euler(Vec3 degrees) { return euler(degrees.x, degrees.y, degrees.z); }
    static Quat angleAxis(float degrees, Vec3 axis);
    // The rotation whose forward (+Z) is `forward` and whose up is as close to `up` as possible.
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
    static Quat fromToRotation(Vec3 from, Vec3 to);

    static constexpr float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between the two rotations, 0..180.
    static float angle(Quat a, Quat b);
    // Both take the shorter way round and clamp t to 0..1.
    static Quat slerp(Quat a, Quat b, float t);
    static Quat lerp(Quat a, Quat b, float t);
    // True when a and b turn vectors alike within the tolerance; q and -q count as equal.
    static bool approximately(Quat a, Quat b, float toleranceDegrees = 1e-3f);

    // Degrees, each in [0, 360), so that euler(eulerAngles()) gives back this rotation.
    // At X = 90 or 270 only the sum (or difference) of Y and Z is defined; Z is then reported as 0.
    Vec3 eulerAngles() const;
    Quat normalized() const;
    // Conjugate over squared length, so it is right for non-unit quaternions too; zero gives identity.
    Quat inverse() const;

    // a * b rotates by b first, then by a.
    constexpr Quat operator*(Quat b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y + y * b.w + z * b.x - x * b.z,
                w * b.z + z * b.w + x * b.y - y * b.x, w * b.w - x * b.x - y * b.y - z * b.z};
    }
    constexpr Vec3 operator*(Vec3 v) const {
        Vec3 u{x, y, z};
        Vec3 t = Vec3::cross(u, v) * 2.0f;
        return v + t * w + Vec3::cross(u, t);
    }
    constexpr bool operator==(const Quat&) const = default;
};

}  // namespace engine
