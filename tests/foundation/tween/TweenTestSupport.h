/*
 * Shared helpers for tests that compare vectors or colours within a tolerance, or step the engine
 * until something happens. The comparisons return a gtest result instead of a bool, so a failed
 * EXPECT_TRUE prints both values.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "support/TestEngine.h"

namespace tweentest {

// A component with nothing of its own, to run sequences on.
struct Host : engine::Component {};

// The tolerance applies to each component separately and is inclusive. A NaN component fails,
// since its comparison is false.
inline ::testing::AssertionResult near(engine::Vec3 a, engine::Vec3 b, float tol = 1e-4f) {
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

// Alpha counts like the other channels, so colours differing only in opacity are not near.
inline ::testing::AssertionResult near(engine::Color a, engine::Color b, float tol = 1e-4f) {
    if (std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol &&
        std::fabs(a.a - b.a) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.r << ", " << a.g << ", " << a.b << ", " << a.a << ") vs (" << b.r << ", " << b.g
           << ", " << b.b << ", " << b.a << ")";
}

// Steps until `done` holds, at most `limit` frames; returns the frames stepped.
inline int stepUntil(testing_support::TestEngine& t, const std::function<bool()>& done, int limit = 10000) {
    // The condition is tested before each step, so one that already holds returns 0. A return
    // equal to the limit is ambiguous: the condition may have come true on the last frame or not
    // at all, so callers must test it again.
    int frames = 0;
    while (!done() && frames < limit) {
        t.step();
        ++frames;
    }
    return frames;
}

}  // namespace tweentest
