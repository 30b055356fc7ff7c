/*
 * Builds the placement, view and projection matrices and provides the products, point and
 * direction transforms, determinant and inverse that work on them. The builders fill whole columns
 * or single elements of the column-major storage, and the transforms read the same layout, with
 * translation in elements 12 to 14. The view matrix turns world points into camera space, the
 * projection then puts view depth into w, and multiplyPoint() performs the divide by it.
 * Determinant and inverse share one cofactor routine.
 */
#include "engine/math/Mat4.h"

#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"

namespace engine {

Mat4 Mat4::TRS(Vec3 position, Quat rotation, Vec3 scale) {
    // Rotating by a non-unit quaternion would distort the axes, so the length is removed first; a
    // zero quaternion becomes the identity.
    Quat q = rotation.normalized();
    Vec3 right = q * Vec3::right();
    Vec3 up = q * Vec3::up();
    Vec3 forward = q * Vec3::forward();
    // Each column is where one local axis ends up, so scaling whole columns applies the scale
    // before the rotation. The w of 0 keeps axes free of translation, and the 1 marks the position
    // as a point.
    return {Vec4{right * scale.x, 0.0f}, Vec4{up * scale.y, 0.0f}, Vec4{forward * scale.z, 0.0f},
            Vec4{position, 1.0f}};
}

Mat4 Mat4::perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
    // The checks are negated comparisons so that NaN fails them too.
    if (!(fovYDegrees > 0.0f && fovYDegrees < 180.0f))
        throw std::invalid_argument("perspective: field of view must be between 0 and 180 degrees");
    if (!(aspect > 0.0f) || !std::isfinite(aspect))
        throw std::invalid_argument("perspective: aspect ratio must be positive");
    if (!(nearPlane > 0.0f && farPlane > nearPlane) || !std::isfinite(farPlane))
        throw std::invalid_argument("perspective: need 0 < near < far");

    // Cotangent of half the vertical angle: 90 degrees gives 1, and a narrower view gives a larger
    // factor. Only x is divided by the aspect ratio, so the angle stays vertical.
    float f = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    float depth = farPlane - nearPlane;
    // Zeroed explicitly because a default Mat4 is the identity, whose 1 at (3, 3) would be added
    // to the view depth in w.
    Mat4 p{Vec4{}, Vec4{}, Vec4{}, Vec4{}};
    p(0, 0) = f / aspect;
    p(1, 1) = f;
    // With near 1 and far 3 these two terms are 2 and -3: depth 1 gives -1 / 1 = -1, and depth 3
    // gives 3 / 3 = 1.
    p(2, 2) = (farPlane + nearPlane) / depth;
    p(2, 3) = -2.0f * farPlane * nearPlane / depth;
    // w takes the view depth, which is positive in front of the camera in this convention.
    p(3, 2) = 1.0f;
    return p;
}

Mat4 Mat4::worldToCamera(Vec3 position, Quat rotation) {
    Quat inv = rotation.normalized().inverse();
    Vec3 right = inv * Vec3::right();
    Vec3 up = inv * Vec3::up();
    Vec3 forward = inv * Vec3::forward();
    // Undoing the placement means subtracting the position and then rotating back, so the
    // translation column is the negated position already rotated. An unrotated camera at (0, 0,
    // -10) sees the world origin at (0, 0, 10).
    return {Vec4{right, 0.0f}, Vec4{up, 0.0f}, Vec4{forward, 0.0f}, Vec4{inv * -position, 1.0f}};
}

Mat4 Mat4::lookAt(Vec3 eye, Vec3 target, Vec3 up) {
    // When eye and target coincide the direction is zero, and lookRotation() falls back to the
    // identity rotation.
    return worldToCamera(eye, Quat::lookRotation(target - eye, up));
}

Mat4 Mat4::operator*(const Mat4& b) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += (*this)(row, k) * b(k, c);
            r(row, c) = sum;
        }
    return r;
}

Vec4 Mat4::operator*(Vec4 v) const {
    // A weighted sum of the columns, so w = 0 leaves out the translation and w = 1 adds it once.
    return column(0) * v.x + column(1) * v.y + column(2) * v.z + column(3) * v.w;
}

Vec3 Mat4::multiplyPoint(Vec3 p) const {
    Vec4 r = *this * Vec4{p, 1.0f};
    // After a perspective matrix w is negative for points behind the camera, and dividing then
    // flips the signs of x and y. Callers that need to tell front from back must check the depth
    // themselves.
    return r.w != 0.0f ? r.xyz() / r.w : r.xyz();
}

Vec3 Mat4::multiplyPoint3x4(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vec3 Mat4::multiplyVector(Vec3 v) const {
    // Scale still applies, so the result is not unit length in general. Surface normals under
    // non-uniform scale need the inverse transpose instead.
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

namespace {

// Cofactor expansion of the inverse (unscaled adjugate). Computing it once gives both the
// determinant and the inverse.
void adjugate(const float* a, float* inv) {
    // `inv` must not overlap `a`, since every later entry still reads the original elements. Both
    // arrays use the same column-major layout, and multiplying the result by the input gives the
    // determinant times the identity.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
}

}  // namespace

float Mat4::determinant() const {
    float inv[16];
    adjugate(m, inv);
    // The first row of the adjugate times the first column of this matrix, which is the top-left
    // entry of that product.
    return m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
}

Mat4 Mat4::inverse() const {
    Mat4 r;
    adjugate(m, r.m);
    float det = m[0] * r.m[0] + m[1] * r.m[4] + m[2] * r.m[8] + m[3] * r.m[12];
    // Compared with exactly 0 because a small determinant is not by itself singular: a uniform
    // scale of 0.001 has one of about 1e-9 and still inverts. NaN or an overflowed determinant
    // also yields the zero matrix.
    if (det == 0.0f || !std::isfinite(det)) return Mat4{Vec4{}, Vec4{}, Vec4{}, Vec4{}};
    float invDet = 1.0f / det;
    for (float& v : r.m) v *= invDet;
    return r;
}

// For a pure rotation this equals the inverse, without the cofactor work; with scale or
// translation it does not.
Mat4 Mat4::transpose() const {
    Mat4 r;
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 4; ++c) r(c, row) = (*this)(row, c);
    return r;
}

}  // namespace engine
