#pragma once

#include "engine/math/Vec3.h"

namespace foundation {

// Bezier formulas on control points. The cubic forms and the quadratic point limit t to 0..1;
// the quadratic derivative takes t as given.
class Bezier {
public:
    static engine::Vec3 GetPoint(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3, float t);
    static engine::Vec3 GetFirstDerivative(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3,
                                           float t);
    static engine::Vec3 GetPoint(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, float t);
    static engine::Vec3 GetFirstDerivative(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, float t);
};

}  // namespace foundation
