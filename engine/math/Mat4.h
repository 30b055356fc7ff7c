#pragma once

#include <cassert>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/math/Vec4.h"

namespace engine {

// A 4x4 matrix stored column-major: element (row, col) is m[col * 4 + row]. Vectors are columns,
// so a * b applies b first.
//
// Camera convention: camera (view) space is the camera's own local frame, +X right, +Y up and the
// view looking along +Z, the same left-handed frame as the world. worldToCamera() takes world points
// into it; perspective() then maps it to OpenGL-style clip space (x, y, z in -1..1 after the divide,
// z = -1 at the near plane and +1 at the far plane, +X right and +Y up on screen). A camera with no
// rotation therefore shows world +X to the right and world +Y up, without mirroring.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // identity by default

    constexpr Mat4() = default;
    constexpr Mat4(Vec4 c0, Vec4 c1, Vec4 c2, Vec4 c3)
        : m{c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w, c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w} {}

    static constexpr Mat4 identity() { return {}; }
    // Scales, then rotates, then translates.
    static Mat4 TRS(Vec3 position, Quat rotation, Vec3 scale);
    static Mat4 perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
    // The inverse of the camera's placement (rotation and position, never scale).
    static Mat4 worldToCamera(Vec3 position, Quat rotation);
    // worldToCamera for a camera at eye facing target; `up` fixes the roll.
    static Mat4 lookAt(Vec3 eye, Vec3 target, Vec3 up = Vec3::up());

    constexpr float& operator()(int row, int col) {
        assert(row >= 0 && row < 4 && col >= 0 && col < 4);
        return m[col * 4 + row];
    }
    constexpr float operator()(int row, int col) const {
        assert(row >= 0 && row < 4 && col >= 0 && col < 4);
        return m[col * 4 + row];
    }
    constexpr Vec4 column(int i) const {
        return {(*this)(0, i), (*this)(1, i), (*this)(2, i), (*this)(3, i)};
    }
    constexpr Vec4 row(int i) const { return {(*this)(i, 0), (*this)(i, 1), (*this)(i, 2), (*this)(i, 3)}; }
    constexpr void setColumn(int i, Vec4 v) {
        (*this)(0, i) = v.x;
        (*this)(1, i) = v.y;
        (*this)(2, i) = v.z;
        (*this)(3, i) = v.w;
    }
    constexpr void setRow(int i, Vec4 v) {
        (*this)(i, 0) = v.x;
        (*this)(i, 1) = v.y;
        (*this)(i, 2) = v.z;
        (*this)(i, 3) = v.w;
    }

    Mat4 operator*(const Mat4& b) const;
    Vec4 operator*(Vec4 v) const;
    bool operator==(const Mat4&) const = default;

    // Full projective transform; divides by the resulting w unless it is exactly 0 (a point on
    // the camera plane has no projection, and is returned undivided).
    Vec3 multiplyPoint(Vec3 p) const;
    // Affine transform (bottom row ignored); the fast path for TRS matrices.
    Vec3 multiplyPoint3x4(Vec3 p) const;
    // Directions: the upper 3x3 only, no translation.
    Vec3 multiplyVector(Vec3 v) const;

    float determinant() const;
    // General 4x4 inverse; a singular matrix (determinant 0) gives the all-zero matrix.
    Mat4 inverse() const;
    Mat4 transpose() const;
};

}  // namespace engine
