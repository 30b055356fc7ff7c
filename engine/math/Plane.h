#pragma once

#include <cmath>

#include "engine/math/Ray.h"
#include "engine/math/Vec3.h"

namespace engine {

// The points p with dot(normal, p) + distance == 0; the normal is kept unit length and points to
// the positive side.
class Plane {
public:
    constexpr Plane() = default;
    Plane(Vec3 normal, float distance) : normal_(normal.normalized()), distance_(distance) {}
    Plane(Vec3 normal, Vec3 point) : normal_(normal.normalized()), distance_(-Vec3::dot(normal_, point)) {}
    // The normal is cross(b - a, c - a): seen from the side it points to, a, b, c run clockwise.
    Plane(Vec3 a, Vec3 b, Vec3 c) : Plane(Vec3::cross(b - a, c - a), a) {}

    constexpr Vec3 normal() const { return normal_; }
    constexpr float distance() const { return distance_; }

    // Signed: positive on the side the normal points to.
    constexpr float getDistanceToPoint(Vec3 p) const { return Vec3::dot(normal_, p) + distance_; }
    constexpr bool getSide(Vec3 p) const { return getDistanceToPoint(p) > 0.0f; }
    constexpr Vec3 closestPointOnPlane(Vec3 p) const { return p - normal_ * getDistanceToPoint(p); }

    // True when the ray meets the plane ahead of its origin; `enter` is the distance along the ray.
    // A ray parallel to the plane gives false with enter 0; a plane behind the origin gives false
    // with enter negative (the distance backwards along the ray).
    bool raycast(const Ray& ray, float& enter) const {
        float along = Vec3::dot(ray.direction(), normal_);
        float toPlane = -Vec3::dot(ray.origin(), normal_) - distance_;
        if (std::fabs(along) < 1e-6f) {
            enter = 0.0f;
            return false;
        }
        enter = toPlane / along;
        return enter > 0.0f;
    }

private:
    Vec3 normal_ = Vec3::up();
    float distance_ = 0.0f;
};

}  // namespace engine
