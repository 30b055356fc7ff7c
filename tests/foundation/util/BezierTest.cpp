/*
 * Compares the cubic and quadratic Bezier formulas with values written out from their control
 * points. Both curve kinds share function names, and the number of points passed selects the
 * overload.
 */
#include "foundation/util/Bezier.h"

#include <gtest/gtest.h>

#include "tests/foundation/tween/TweenTestSupport.h"

using namespace foundation;
using engine::Vec3;
using tweentest::near;

namespace {

// All three axes vary and the points are not evenly spaced, so a swapped weight or a dropped
// component changes the result.
const Vec3 p0{0, 0, 0}, p1{1, 2, 0}, p2{3, 2, 1}, p3{4, 0, 2};

TEST(BezierTest, CubicPointAndDerivativeAtKnownParameters) {
    struct Case {
        float t;
        Vec3 point;
        Vec3 derivative;
    };
    // At 0.5 the point is (2, 1.5, 0.625): x is (0 + 3 + 9 + 4) / 8. The derivative weights are
    // 3/4, 6/4 and 3/4.
    const Case cases[] = {
        {0.0f, p0, (p1 - p0) * 3.0f},
        {1.0f, p3, (p3 - p2) * 3.0f},
        {0.5f, (p0 + p1 * 3.0f + p2 * 3.0f + p3) / 8.0f,
         (p1 - p0) * 0.75f + (p2 - p1) * 1.5f + (p3 - p2) * 0.75f},
        {-1.0f, p0, (p1 - p0) * 3.0f},  // t is limited to 0..1
        {2.0f, p3, (p3 - p2) * 3.0f},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(near(Bezier::GetPoint(p0, p1, p2, p3, c.t), c.point)) << "t " << c.t;
        EXPECT_TRUE(near(Bezier::GetFirstDerivative(p0, p1, p2, p3, c.t), c.derivative)) << "t " << c.t;
    }
}

// Callers must limit t themselves before asking for a quadratic derivative. At t = 2 it gives (-2,
// -4, 0) + (8, 0, 4) = (6, -4, 4), while the point stops at p2.
TEST(BezierTest, QuadraticPointIsLimitedButItsDerivativeIsNot) {
    EXPECT_TRUE(near(Bezier::GetPoint(p0, p1, p2, 0.5f), (p0 + p1 * 2.0f + p2) / 4.0f));
    EXPECT_TRUE(near(Bezier::GetPoint(p0, p1, p2, 3.0f), p2));
    EXPECT_TRUE(near(Bezier::GetPoint(p0, p1, p2, -3.0f), p0));
    EXPECT_TRUE(near(Bezier::GetFirstDerivative(p0, p1, p2, 0.0f), (p1 - p0) * 2.0f));
    // At t = 2: 2(1 - 2)(p1 - p0) + 4(p2 - p1), extrapolated.
    EXPECT_TRUE(near(Bezier::GetFirstDerivative(p0, p1, p2, 2.0f), (p1 - p0) * -2.0f + (p2 - p1) * 4.0f));
}

}  // namespace
