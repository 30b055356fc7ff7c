#include "engine/math/Quat.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Rotation matrix (row-major m[row][col]) to quaternion, choosing the best-conditioned branch.
Quat fromBasis(const float m[3][3]) {
    float trace = m[0][0] + m[1][1] + m[2][2];
    Quat q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m[2][1] - m[1][2]) / s, (m[0][2] - m[2][0]) / s, (m[1][0] - m[0][1]) / s, 0.25f * s};
    } else if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
        float s = std::sqrt(1.0f + m[0][0] - m[1][1] - m[2][2]) * 2.0f;
        q = {0.25f * s, (m[0][1] + m[1][0]) / s, (m[0][2] + m[2][0]) / s, (m[2][1] - m[1][2]) / s};
    } else if (m[1][1] > m[2][2]) {
        float s = std::sqrt(1.0f + m[1][1] - m[0][0] - m[2][2]) * 2.0f;
        q = {(m[0][1] + m[1][0]) / s, 0.25f * s, (m[1][2] + m[2][1]) / s, (m[0][2] - m[2][0]) / s};
    } else {
        float s = std::sqrt(1.0f + m[2][2] - m[0][0] - m[1][1]) * 2.0f;
        q = {(m[0][2] + m[2][0]) / s, (m[1][2] + m[2][1]) / s, 0.25f * s, (m[1][0] - m[0][1]) / s};
    }
    return q.normalized();
}

// Maps an angle in degrees into [0, 360). Values a hair below a full turn (noise around 0) read as 0,
// so an unrotated axis never reports 359.9999.
float wrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    if (wrapped >= 360.0 - 1e-4) wrapped = 0.0;
    return static_cast<float>(wrapped) + 0.0f;  // + 0.0f turns -0 into +0
}

}  // namespace

Quat Quat::euler(float xDegrees, float yDegrees, float zDegrees) {
    float hx = xDegrees * Mathf::Deg2Rad * 0.5f;
    float hy = yDegrees * Mathf::Deg2Rad * 0.5f;
    float hz = zDegrees * Mathf::Deg2Rad * 0.5f;
    Quat qx{std::sin(hx), 0.0f, 0.0f, std::cos(hx)};
    Quat qy{0.0f, std::sin(hy), 0.0f, std::cos(hy)};
    Quat qz{0.0f, 0.0f, std::sin(hz), std::cos(hz)};
    return qy * qx * qz;
}

Quat Quat::angleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.normalized();
    if (n == Vec3::zero()) return identity();
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    if (f == Vec3::zero()) return identity();
    Vec3 r = Vec3::cross(up, f).normalized();
    // Looking straight along `up` leaves the roll undefined; the shortest turn from +Z picks one.
    if (r == Vec3::zero()) return fromToRotation(Vec3::forward(), f);
    Vec3 u = Vec3::cross(f, r);
    const float m[3][3] = {{r.x, u.x, f.x}, {r.y, u.y, f.y}, {r.z, u.z, f.z}};
    return fromBasis(m);
}

Quat Quat::fromToRotation(Vec3 from, Vec3 to) {
    Vec3 a = from.normalized();
    Vec3 b = to.normalized();
    if (a == Vec3::zero() || b == Vec3::zero()) return identity();
    float d = Vec3::dot(a, b);
    if (d >= 1.0f - 1e-6f) return identity();
    if (d <= -1.0f + 1e-6f) {
        // Opposite vectors: any axis at right angles to `from` gives a half turn.
        Vec3 axis = Vec3::cross(Vec3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vec3::cross(Vec3::up(), a);
        return angleAxis(180.0f, axis);
    }
    Vec3 c = Vec3::cross(a, b);
    return Quat{c.x, c.y, c.z, 1.0f + d}.normalized();
}

float Quat::angle(Quat a, Quat b) {
    // From the relative rotation rather than acos(dot): near 0 the dot is within rounding of 1 and
    // acos could not resolve angles below about 0.04 degrees.
    Quat r = a.normalized().inverse() * b.normalized();
    float sinHalf = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return 2.0f * std::atan2(sinHalf, std::fabs(r.w)) * Mathf::Rad2Deg;
}

Quat Quat::lerp(Quat a, Quat b, float t) {
    t = Mathf::clamp01(t);
    float s = dot(a, b) < 0.0f ? -1.0f : 1.0f;
    float u = 1.0f - t;
    return Quat{u * a.x + s * t * b.x, u * a.y + s * t * b.y, u * a.z + s * t * b.z, u * a.w + s * t * b.w}
        .normalized();
}

Quat Quat::slerp(Quat a, Quat b, float t) {
    t = Mathf::clamp01(t);
    a = a.normalized();
    b = b.normalized();
    float d = dot(a, b);
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal rotations: sin(theta) would vanish, and a normalised lerp is indistinguishable.
    if (d > 0.9995f) return lerp(a, b, t);
    float theta = std::acos(d);
    float sinTheta = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / sinTheta;
    float wb = std::sin(t * theta) / sinTheta;
    return {wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w};
}

bool Quat::approximately(Quat a, Quat b, float toleranceDegrees) { return angle(a, b) <= toleranceDegrees; }

Vec3 Quat::eulerAngles() const {
    // Doubles keep the read-back stable near the X = ±90 lock, where the terms below get small.
    Quat q = normalized();
    double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    double m02 = 2.0 * (qx * qz + qw * qy);
    double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    double m12 = 2.0 * (qy * qz - qw * qx);
    double m10 = 2.0 * (qx * qy + qw * qz);
    double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    double m01 = 2.0 * (qx * qy - qw * qz);

    constexpr double toDeg = 180.0 / 3.14159265358979323846;
    double cosX = std::sqrt(m02 * m02 + m22 * m22);
    double ex = std::atan2(-m12, cosX);
    double ey, ez;
    if (cosX > 1e-5) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Gimbal lock: Y and Z turn about the same axis, so all of it goes to Y.
        ez = 0.0;
        ey = m12 < 0.0 ? std::atan2(m01, m00) : std::atan2(-m01, m00);
    }
    return {wrapDegrees(ex * toDeg), wrapDegrees(ey * toDeg), wrapDegrees(ez * toDeg)};
}

Quat Quat::normalized() const {
    float n = std::sqrt(dot(*this, *this));
    if (!(n > 1e-12f)) return identity();
    return {x / n, y / n, z / n, w / n};
}

Quat Quat::inverse() const {
    float n2 = dot(*this, *this);
    if (!(n2 > 0.0f)) return identity();
    return {-x / n2, -y / n2, -z / n2, w / n2};
}

}  // namespace engine
