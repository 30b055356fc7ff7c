/*
 * Gives math tests readable failure output and comparisons that allow for float rounding. The
 * PrintTo overloads tell GoogleTest how to show each type, and the near and sameRotation helpers
 * use them to put both values into the failure message. The helpers return an AssertionResult, so
 * they go inside EXPECT_TRUE or EXPECT_FALSE and callers can stream more context after them.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

// Readable failure output and tolerant comparisons for the math value types.
namespace engine {

// These overloads must stay in the namespace of the types they print, because GoogleTest finds
// PrintTo by argument-dependent lookup.
inline void PrintTo(Vec2 v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(Vec3 v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(Quat q, std::ostream* os) {
    *os << "Quat(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(Color c, std::ostream* os) {
    *os << "Color(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
inline void PrintTo(const Mat4& m, std::ostream* os) {
    *os << "Mat4[";
    // Prints row by row, as a matrix is written on paper, although the storage runs down the
    // columns.
    for (int r = 0; r < 4; ++r)
        *os << (r ? "; " : "") << m(r, 0) << " " << m(r, 1) << " " << m(r, 2) << " " << m(r, 3);
    *os << "]";
}

}  // namespace engine

namespace mathtest {

inline ::testing::AssertionResult near(engine::Vec3 a, engine::Vec3 b, float tol = 1e-4f) {
    // Each component is compared by itself and a difference equal to tol still passes. A NaN makes
    // its comparison false, so it counts as a mismatch.
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << ::testing::PrintToString(a) << " vs " << ::testing::PrintToString(b);
}

inline ::testing::AssertionResult near(engine::Vec2 a, engine::Vec2 b, float tol = 1e-4f) {
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << ::testing::PrintToString(a) << " vs " << ::testing::PrintToString(b);
}

inline ::testing::AssertionResult near(engine::Color a, engine::Color b, float tol = 1e-4f) {
    // Alpha counts like the other channels, so colors that differ only in opacity are not near.
    if (std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol &&
        std::fabs(a.a - b.a) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << ::testing::PrintToString(a) << " vs " << ::testing::PrintToString(b);
}

inline ::testing::AssertionResult near(const engine::Mat4& a, const engine::Mat4& b, float tol = 1e-4f) {
    // The test is written as not within tolerance so that a NaN element fails; asking whether the
    // difference is greater than tol would let NaN through. The reported index counts down the
    // columns, so m[6] is row 2, column 1.
    for (int i = 0; i < 16; ++i)
        if (!(std::fabs(a.m[i] - b.m[i]) <= tol))
            return ::testing::AssertionFailure() << ::testing::PrintToString(a) << " vs "
                                                 << ::testing::PrintToString(b) << " at m[" << i << "]";
    return ::testing::AssertionSuccess();
}

// Same rotation, q and -q alike.
inline ::testing::AssertionResult sameRotation(engine::Quat a, engine::Quat b, float tolDegrees = 1e-2f) {
    // The tolerance is an angle in degrees, not a difference between components, and a failure
    // reports the actual angle in the same unit.
    if (engine::Quat::approximately(a, b, tolDegrees)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << ::testing::PrintToString(a) << " vs " << ::testing::PrintToString(b) << " ("
           << engine::Quat::angle(a, b) << " degrees apart)";
}

}  // namespace mathtest
