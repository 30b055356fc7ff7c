#pragma once

#include "engine/math/Vec3.h"

namespace engine {

// A half-line. The direction is kept unit length (zero if given zero), so distances along it are
// world distances.
class Ray {
public:
    constexpr Ray() = default;
    Ray(Vec3 origin, Vec3 direction) : origin_(origin), direction_(direction.normalized()) {}

    constexpr Vec3 origin() const { return origin_; }
    constexpr Vec3 direction() const { return direction_; }
    constexpr Vec3 getPoint(float distance) const { return origin_ + direction_ * distance; }

private:
    Vec3 origin_;
    Vec3 direction_ = Vec3::forward();
};

}  // namespace engine
