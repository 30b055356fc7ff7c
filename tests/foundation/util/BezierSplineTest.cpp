/*
 * Exercises a spline of joined cubic curves from its sampling through its queries to its editing.
 * Control points lie in one list where each index divisible by 3 is a knot and the others are
 * handles, with one mode per knot, so n curves have 3n + 1 points and n + 1 modes. Queries such as
 * GetPoint and GetDirection read sample tables, so code that writes the points directly must call
 * resampleCurve before asking. Edits made through the spline's own methods refresh the tables
 * themselves unless resampling is paused. Most expected values come from straight paths, where
 * they can be worked out by hand.
 */
#include "foundation/util/BezierSpline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/core/Transform.h"
#include "foundation/util/Bezier.h"
#include "tests/foundation/tween/TweenTestSupport.h"

using namespace foundation;
using engine::Vec3;
using testing_support::TestEngine;
using tweentest::near;
using Mode = BezierSpline::ControlPointMode;

namespace {

// Each test gets a new engine and a new spline; the helpers replace the spline's points and modes
// outright.
class BezierSplineTest : public ::testing::Test {
public:
    // Must stay declared before the spline, whose initializer creates its object through this
    // engine.
    TestEngine t;
    BezierSpline& spline = t.create("path").addComponent<BezierSpline>();

    // Straight curves through the given knots, handles at the thirds.
    void straight(const std::vector<Vec3>& knots, Mode mode = Mode::Free) {
        // Both lists are emptied together because resampleCurve throws when their sizes don't
        // match.
        spline.points.clear();
        spline.modes.clear();
        for (size_t k = 0; k < knots.size(); ++k) {
            // The first knot has no curve leading to it, so it adds one point; each later knot
            // adds two handles and itself. Three knots give 7 points and 3 modes.
            if (k > 0) {
                // Handles at the thirds make the position linear in the curve's parameter. From 0
                // to 3 they sit at 1 and 2, and parameter 0.5 lands on 1.5.
                const Vec3 a = knots[k - 1], b = knots[k];
                spline.points.push_back(a + (b - a) / 3.0f);
                spline.points.push_back(a + (b - a) * (2.0f / 3.0f));
            }
            spline.points.push_back(knots[k]);
            spline.modes.push_back(mode);
        }
        spline.resampleCurve();
    }
    // Knots and handles evenly along x from 1: 3 * curves + 1 points.
    void alongX(int curves) {
        // Two curves give x = 1 to 7 with knots at 1, 4 and 7, so the point at index i has x = i +
        // 1 and every handle is 1 away from its knot.
        spline.points.clear();
        for (int i = 0; i <= 3 * curves; ++i) spline.points.push_back({1.0f + static_cast<float>(i), 0, 0});
        spline.modes.assign(static_cast<size_t>(curves) + 1, Mode::Free);
        spline.resampleCurve();
    }
    // Only x is returned, enough for tests whose points stay on the x axis, and it is compared
    // exactly.
    std::vector<float> xs() const {
        std::vector<float> out;
        for (Vec3 p : spline.points) out.push_back(p.x);
        return out;
    }
};

// ---------------------------------------------------------------- sampling

TEST_F(BezierSplineTest, ANewSplineIsOneCurveAlongXSampledEvery0_3) {
    EXPECT_EQ(spline.ControlPointCount(), 4);
    EXPECT_EQ(spline.CurveCount(), 1);
    EXPECT_FALSE(spline.Loop());
    EXPECT_EQ(spline.modes, (std::vector<Mode>{Mode::Free, Mode::Free}));
    // Ten steps per curve plus the closing sample make 11, spaced 3 / 10 = 0.3 apart. These size
    // checks are ASSERTs because the loop below indexes the tables.
    ASSERT_EQ(spline.sampledPoints, 11);
    ASSERT_EQ(spline.uniformPts.size(), 11u);
    ASSERT_EQ(spline.nonUniformPts.size(), 11u);
    EXPECT_EQ(spline.cubicPts.size(), 50u);
    for (int i = 0; i < 11; ++i) {
        EXPECT_TRUE(near(spline.uniformPts[i], {1.0f + 0.3f * static_cast<float>(i), 0, 0})) << i;
        EXPECT_TRUE(near(spline.uniformTangents[i], {1, 0, 0})) << i;
        EXPECT_FLOAT_EQ(spline.uniformTangentAngles[i], 0.0f) << i;
    }
    EXPECT_NEAR(spline.getLength(), 3.0f, 1e-5f);
    EXPECT_NEAR(spline.getSampledLength(), 3.0f, 1e-5f);
}

TEST_F(BezierSplineTest, ParameterSamplesFollowTheCurveAndArcLengthSamplesFollowTheDistance) {
    // Handles bunched at the start: the curve covers little ground early in its parameter.
    spline.points = {{0, 0, 0}, {0.1f, 0, 0}, {0.2f, 0, 0}, {3, 0, 0}};
    spline.resampleCurve();
    // Both tables have 11 entries but divide the curve differently: one by equal steps of the
    // parameter, the other by equal steps of distance.
    for (int i = 0; i <= 10; ++i) {
        const float u = static_cast<float>(i) / 10.0f;
        EXPECT_TRUE(near(spline.nonUniformPts[i], Bezier::GetPoint(spline.points[0], spline.points[1],
                                                                   spline.points[2], spline.points[3], u)))
            << i;
        EXPECT_TRUE(near(spline.uniformPts[i], {0.3f * static_cast<float>(i), 0, 0}, 1e-4f)) << i;
    }
    // Halfway in the parameter: (0 + 3 * 0.1 + 3 * 0.2 + 3) / 8 = 0.4875, while the sample halfway
    // by distance is at 1.5.
    EXPECT_NEAR(spline.nonUniformPts[5].x, 0.4875f, 1e-5f);
}

TEST_F(BezierSplineTest, TangentAnglesTurnAtACorner) {
    // Two straight curves of length 3 (right, then up): sample 10 sits on the corner.
    straight({{0, 0, 0}, {3, 0, 0}, {3, 3, 0}});
    ASSERT_EQ(spline.sampledPoints, 21);
    EXPECT_NEAR(spline.getLength(), 6.0f, 1e-4f);
    // A sample takes the angle of the segment that leaves it, so the corner sample already reads
    // 90. The last sample has no segment after it and keeps the direction of the one before.
    for (int i = 0; i < 21; ++i)
        EXPECT_NEAR(spline.uniformTangentAngles[i], i < 10 ? 0.0f : 90.0f, 1e-3f) << i;
    EXPECT_TRUE(near(spline.uniformTangents[20], {0, 1, 0}));

    straight({{0, 0, 0}, {-3, 0, 0}, {-3, -3, 0}});
    EXPECT_NEAR(spline.uniformTangentAngles[0], 180.0f, 1e-3f);   // straight back reads as +180
    EXPECT_NEAR(spline.uniformTangentAngles[15], -90.0f, 1e-3f);  // then down: clockwise of the x axis
}

TEST_F(BezierSplineTest, TangentsLookOnlyAtTheScreenPlane) {
    // Straight into the screen first: no x-y direction yet, so the start tangent stands.
    straight({{0, 0, 0}, {0, 0, 3}, {0, 3, 3}});
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(near(spline.uniformTangents[i], {1, 0, 0})) << i;
        EXPECT_FLOAT_EQ(spline.uniformTangentAngles[i], 0.0f) << i;
    }
    // Sample 12 is past the corner at sample 10, where the path climbs in y and finally has a
    // direction in the x-y plane.
    EXPECT_NEAR(spline.uniformTangentAngles[12], 90.0f, 1e-3f);
}

TEST_F(BezierSplineTest, EnsureTangentsRebuildsOnlyMissingOnes) {
    spline.uniformTangentAngles.clear();
    spline.uniformTangents.clear();
    spline.EnsureTangents();
    ASSERT_EQ(spline.uniformTangentAngles.size(), 11u);
    EXPECT_TRUE(near(spline.uniformTangents[3], {1, 0, 0}));

    // A value the path could not produce serves as a marker: if the second call rebuilt the
    // tables, 45 would turn back into 0.
    spline.uniformTangentAngles[0] = 45.0f;
    spline.EnsureTangents();
    EXPECT_FLOAT_EQ(spline.uniformTangentAngles[0], 45.0f);
}

TEST_F(BezierSplineTest, SampleCountsFollowTheSettings) {
    spline.samplesPerCurve = 4;
    spline.cubicSegSamples = 8;
    alongX(3);
    // Neighbouring curves share the sample at their knot, so 3 curves at 4 steps need 3 * 4 + 1 =
    // 13. The cubic table holds a full set per curve instead: 3 * 8 = 24.
    EXPECT_EQ(spline.sampledPoints, 13);
    EXPECT_EQ(spline.uniformPts.size(), 13u);
    EXPECT_EQ(spline.cubicPts.size(), 24u);
    EXPECT_NEAR(spline.getSampledLength(), 9.0f, 1e-4f);

    // Settings that would leave nothing to divide by take the fewest samples that still work.
    spline.samplesPerCurve = 0;
    spline.cubicSegSamples = 1;
    alongX(1);
    // The 0 acts as one step per curve, leaving just the two ends, and the 1 acts as two cubic
    // samples. GetPoint at 0.5 then interpolates between x = 1 and x = 4, giving 2.5.
    EXPECT_EQ(spline.sampledPoints, 2);
    EXPECT_EQ(spline.cubicPts.size(), 2u);
    EXPECT_NEAR(spline.getLength(), 3.0f, 1e-5f);
    EXPECT_TRUE(near(spline.GetPoint(0.5f, true, true), {2.5f, 0, 0}));
}

TEST_F(BezierSplineTest, PointsThatMakeNoWholeCurveAreRefused) {
    // Two points do not fit the 3n + 1 rule. AddCurve refuses them as well rather than extending a
    // broken list.
    spline.points = {{0, 0, 0}, {1, 0, 0}};
    EXPECT_THROW(spline.resampleCurve(), std::logic_error);
    EXPECT_THROW(spline.AddCurve(), std::logic_error);
    // The points are valid again here, so the next throw can only come from the single mode where
    // one curve needs two.
    spline.points = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    spline.modes = {Mode::Free};
    EXPECT_THROW(spline.resampleCurve(), std::logic_error);
    spline.modes = {Mode::Free, Mode::Free};
    EXPECT_NO_THROW(spline.resampleCurve());
}

// ---------------------------------------------------------------- queries

TEST_F(BezierSplineTest, ClampPercentWrapsIntoZeroToOne) {
    struct Case {
        float t, expected;
    };
    // Whole numbers are the edge: 1 stays 1 instead of becoming 0, so the end of a path remains
    // reachable, and -1 gives 1 as well. Otherwise the fraction counts up from the whole number
    // below: -2.75 is 0.25 above -3.
    const Case cases[] = {{1.25f, 0.25f}, {-0.25f, 0.75f}, {0.5f, 0.5f},  {0.0f, 0.0f},
                          {1.0f, 1.0f},   {2.5f, 0.5f},    {-1.0f, 1.0f}, {-2.75f, 0.25f}};
    for (const auto& c : cases) EXPECT_NEAR(BezierSpline::clampPercent(c.t), c.expected, 1e-6f) << c.t;
}

TEST_F(BezierSplineTest, CalculatePointByPercentInLocalAndWorldSpace) {
    spline.transform().setPosition({10, 0, 0});
    spline.transform().setLocalScale({2, 2, 2});
    struct Case {
        float t;
        float localX;
    };
    // Local x is 1 + 3t after wrapping: 1.25 becomes 0.25 and gives 1.75, while -0.25 becomes 0.75
    // and gives 3.25. World x doubles that for the scale and then adds the position of 10.
    const Case cases[] = {
        {0.0f, 1.0f}, {0.5f, 2.5f}, {1.0f, 4.0f}, {1.25f, 1.75f}, {-0.25f, 3.25f}, {0.9999999f, 4.0f},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(near(spline.CalculatePoint(c.t, true), {c.localX, 0, 0})) << c.t;
        EXPECT_TRUE(near(spline.CalculatePoint(c.t), {10.0f + 2.0f * c.localX, 0, 0})) << c.t;
    }
}

TEST_F(BezierSplineTest, CalculatePointPicksTheCurveByPercent) {
    straight({{0, 0, 0}, {3, 0, 0}, {3, 3, 0}});
    // The percent is multiplied by the number of curves: 0.25 * 2 = 0.5 is the middle of the first
    // curve, and 0.75 * 2 = 1.5 the middle of the second. At 1 there is no third curve, so the end
    // of the second is used.
    EXPECT_TRUE(near(spline.CalculatePoint(0.25f, true), {1.5f, 0, 0}));
    EXPECT_TRUE(near(spline.CalculatePoint(0.5f, true), {3, 0, 0}));
    EXPECT_TRUE(near(spline.CalculatePoint(0.75f, true), {3, 1.5f, 0}));
    EXPECT_TRUE(near(spline.CalculatePoint(1.0f, true), {3, 3, 0}));
}

TEST_F(BezierSplineTest, ALoopAtOneIsBackAtTheStart) {
    straight({{0, 0, 0}, {3, 0, 0}, {3, 3, 0}, {0, 0, 0}});
    spline.setLoop(true);
    EXPECT_TRUE(near(spline.CalculatePoint(1.0f, true), {0, 0, 0}));
    // Each of the three curves gets a third of the percent, although the diagonal one is longer
    // than the others. 4/3 wraps to 1/3, which is the second knot.
    EXPECT_TRUE(near(spline.CalculatePoint(1.0f / 3.0f + 1.0f, true), {3, 0, 0}, 1e-3f));
}

TEST_F(BezierSplineTest, GetPointInterpolatesTheChosenSamples) {
    spline.points = {{0, 0, 0}, {0.1f, 0, 0}, {0.2f, 0, 0}, {3, 0, 0}};
    spline.resampleCurve();
    // The offset in y separates the two spaces: local answers keep y at 0, world answers have 5.
    spline.transform().setPosition({0, 5, 0});
    // 0.55 of 10 steps is 5.5, halfway between samples 5 and 6. With distance samples the same
    // position is 5.5 * 0.3 = 1.65.
    const float midParam = (spline.nonUniformPts[5].x + spline.nonUniformPts[6].x) / 2.0f;
    struct Case {
        float t;
        bool uniform;
        float x;
    };
    const Case cases[] = {
        {0.55f, true, 1.65f}, {0.55f, false, midParam}, {1.0f, true, 3.0f},
        {1.0f, false, 3.0f},  {1.55f, true, 1.65f},     {0.0f, true, 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(near(spline.GetPoint(c.t, c.uniform, true), {c.x, 0, 0}, 1e-4f))
            << c.t << " " << c.uniform;
        EXPECT_TRUE(near(spline.GetPoint(c.t, c.uniform), {c.x, 5, 0}, 1e-4f)) << c.t << " " << c.uniform;
    }
}

TEST_F(BezierSplineTest, GetDirectionBlendsAcrossSamplesAndTurnsWithTheObject) {
    straight({{0, 0, 0}, {3, 0, 0}, {3, 3, 0}});
    const float h = 0.70710677f;
    struct Case {
        float t;
        Vec3 dir;
    };
    // With 20 steps, 0.45 is sample 9, still heading right, and 0.525 is position 10.5, already
    // heading up. Right and up blended equally at the corner normalize to (h, h), where h is 1 /
    // sqrt(2).
    const Case cases[] = {
        {0.0f, {1, 0, 0}},
        {0.5f, {h, h, 0}},  // on the corner sample: halfway between the segments either
                            // side
        {0.45f, {1, 0, 0}},
        {0.525f, {0, 1, 0}},
        {1.0f, {0, 1, 0}},
    };
    for (const auto& c : cases) EXPECT_TRUE(near(spline.GetDirection(c.t), c.dir, 1e-3f)) << c.t;

    // A quarter turn carries right to up and up to left, so these results are in world space.
    spline.transform().setEulerAngles({0, 0, 90});
    EXPECT_TRUE(near(spline.GetDirection(0.0f), {0, 1, 0}, 1e-4f));
    EXPECT_TRUE(near(spline.GetDirection(1.0f), {-1, 0, 0}, 1e-4f));
}

TEST_F(BezierSplineTest, VelocityIsTheDerivativeCarriedIntoWorldSpace) {
    spline.points = {{0, 0, 0}, {0.1f, 0, 0}, {0.2f, 0, 0}, {3, 0, 0}};
    spline.resampleCurve();
    // The weights at 0.5 are 0.75, 1.5 and 0.75 on the gaps 0.1, 0.1 and 2.8: 0.075 + 0.15 + 2.1 =
    // 2.325. At the ends it is three times the nearest gap.
    EXPECT_TRUE(near(spline.GetVelocity(0.5f), {2.325f, 0, 0}));
    EXPECT_TRUE(near(spline.GetVelocity(0.0f), {0.3f, 0, 0}));
    EXPECT_TRUE(near(spline.GetVelocity(1.0f), {8.4f, 0, 0}));
    // Out-of-range input is limited here, not wrapped as in CalculatePoint: -2 gives the velocity
    // at the start.
    EXPECT_TRUE(near(spline.GetVelocity(-2.0f), {0.3f, 0, 0}));

    spline.transform().setPosition({7, 7, 0});
    spline.transform().setLocalScale({2, 2, 2});
    spline.transform().setEulerAngles({0, 0, 90});
    // Scale doubles 2.325 to 4.65 and the rotation points it up. The position of (7, 7) must not
    // appear, because a velocity is a direction with a length and not a place.
    EXPECT_TRUE(near(spline.GetVelocity(0.5f), {0, 4.65f, 0}, 1e-4f));
    EXPECT_TRUE(near(spline.GetBezierDirection(0.5f), {0, 1, 0}, 1e-4f));
}

TEST_F(BezierSplineTest, VelocityPicksTheCurveByPercent) {
    straight({{0, 0, 0}, {3, 0, 0}, {3, 3, 0}});
    // The speed is per unit of the curve's own parameter. One curve of length 3 gives 3, not the 6
    // that the percent over both curves would give.
    EXPECT_TRUE(near(spline.GetVelocity(0.25f), {3, 0, 0}));
    EXPECT_TRUE(near(spline.GetVelocity(0.75f), {0, 3, 0}));
    EXPECT_TRUE(near(spline.GetVelocity(1.0f), {0, 3, 0}));
}

TEST_F(BezierSplineTest, ClosestPointOnAStraightPath) {
    spline.transform().setPosition({0, 10, 0});
    struct Case {
        Vec3 world;
        float pct;
    };
    // The result is the distance along the path over its length of 3, measured from x = 1: (2.5 -
    // 1) / 3 = 0.5. It can exceed 1, as (5 - 1) / 3 = 4/3 shows, so callers needing 0 to 1 must
    // limit it themselves.
    const Case cases[] = {
        {{2.5f, 11, 0}, 0.5f},
        {{1.0f, 9, 0}, 0.0f},
        {{0.0f, 10, 0}, 0.0f},         // before the start: no segment takes it
        {{5.0f, 10, 0}, 4.0f / 3.0f},  // past the end: the last segment reaches out to it
    };
    for (const auto& c : cases)
        EXPECT_NEAR(spline.GetClosestPointOnPath(c.world, 0.0f), c.pct, 1e-4f)
            << c.world.x << "," << c.world.y;
}

TEST_F(BezierSplineTest, ClosestPointPrefersTheHintAmongEverNearerSegments) {
    // A U: out along the bottom, up the right side, back along the top (length 9).
    straight({{0, 0, 0}, {3, 0, 0}, {3, 3, 0}, {0, 3, 0}});
    // This point is 1.8 from the bottom and 1.2 from the top. Both are candidates, since the top
    // comes later and is nearer, and the hint decides: the bottom at 1 / 9 or the top at (3 + 3 +
    // 2) / 9.
    const Vec3 nearerTheTop{1, 1.8f, 0};
    EXPECT_NEAR(spline.GetClosestPointOnPath(nearerTheTop, 0.0f), 1.0f / 9.0f, 1e-3f);
    EXPECT_NEAR(spline.GetClosestPointOnPath(nearerTheTop, 1.0f), 8.0f / 9.0f, 1e-3f);
    // Nearer the bottom: the top is never nearer, so the hint cannot bring it in.
    EXPECT_NEAR(spline.GetClosestPointOnPath({1, 1.2f, 0}, 1.0f), 1.0f / 9.0f, 1e-3f);
}

// ---------------------------------------------------------------- editing

TEST_F(BezierSplineTest, ControlPointsRelativeToTheirKnots) {
    alongX(2);  // x = 1 .. 7
    // Reading is relative by default: a handle comes back as its offset from its own knot, so
    // index 2 at x = 3 reads -1 against the knot at 4. A knot has nothing to be relative to and
    // comes back as its position.
    EXPECT_TRUE(near(spline.GetControlPoint(1), {1, 0, 0}));
    EXPECT_TRUE(near(spline.GetControlPoint(2), {-1, 0, 0}));
    EXPECT_TRUE(near(spline.GetControlPoint(2, false), {3, 0, 0}));
    EXPECT_TRUE(near(spline.GetControlPoint(3), {4, 0, 0}));

    spline.SetControlPoint(5, {0, 2, 0}, true);  // taken from knot 6
    EXPECT_TRUE(near(spline.points[5], {7, 2, 0}));
    spline.SetControlPoint(4, {0, 2, 0}, true);  // taken from knot 3
    EXPECT_TRUE(near(spline.points[4], {4, 2, 0}));
    // Writing is absolute by default, the opposite of reading. Passing a value from
    // GetControlPoint straight back needs the relative flag on one side or the other.
    spline.SetControlPoint(4, {9, 9, 0});
    EXPECT_TRUE(near(spline.points[4], {9, 9, 0}));
}

TEST_F(BezierSplineTest, MovingAKnotCarriesItsHandles) {
    alongX(2);
    // The knot moves up by 1 and both handles get the same shift, so the shape around it is kept.
    // An end knot of an open spline has just one handle to carry.
    spline.SetControlPoint(3, {4, 1, 0});
    EXPECT_EQ(spline.points[2], (Vec3{3, 1, 0}));
    EXPECT_EQ(spline.points[4], (Vec3{5, 1, 0}));
    spline.SetControlPoint(0, {1, -1, 0});
    EXPECT_EQ(spline.points[1], (Vec3{2, -1, 0}));
    spline.SetControlPoint(6, {7, 0, 5}, true);  // a knot ignores relative
    EXPECT_EQ(spline.points[6], (Vec3{7, 0, 5}));
    EXPECT_EQ(spline.points[5], (Vec3{6, 0, 5}));
    // The path follows at once.
    EXPECT_TRUE(near(spline.uniformPts.back(), {7, 0, 5}));
}

TEST_F(BezierSplineTest, HandleModesKeepTheOppositeHandle) {
    struct Case {
        Mode mode;
        Vec3 opposite;
    };
    const float h = 0.70710677f;
    const Case cases[] = {
        {Mode::Free, {5, 0, 0}},
        {Mode::Aligned, {4 + h, -h, 0}},  // opposite direction, own length 1 kept
        {Mode::Mirrored, {5, -1, 0}},     // opposite direction and the same length
    };
    // Handle 2 moves to offset (-1, 1) from its knot at (4, 0), so the opposite direction is (1,
    // -1). Setting the mode first moves nothing, as the two handles already lie opposite at equal
    // length.
    for (const auto& c : cases) {
        alongX(2);
        spline.SetControlPointMode(3, c.mode);
        spline.SetControlPoint(2, {3, 1, 0});
        EXPECT_TRUE(near(spline.points[4], c.opposite)) << static_cast<int>(c.mode);
        // A handle shares the mode of its nearest knot, so indices 2, 3 and 4 all report the one
        // mode stored for knot 3.
        EXPECT_EQ(spline.GetControlPointMode(2), c.mode);
        EXPECT_EQ(spline.GetControlPointMode(4), c.mode);
    }
    // A handle after its knot is the one that holds; the one before follows.
    alongX(2);
    spline.SetControlPointMode(4, Mode::Mirrored);
    // The offset (1, 2) from the knot mirrors to (-1, -2), which puts handle 2 at (3, -2).
    spline.SetControlPoint(4, {5, 2, 0});
    EXPECT_TRUE(near(spline.points[2], {3, -2, 0}));
}

TEST_F(BezierSplineTest, TheEndsOfAnOpenSplineAreNeverEnforced) {
    alongX(2);
    spline.SetControlPointMode(0, Mode::Mirrored);
    spline.SetControlPointMode(6, Mode::Mirrored);
    // An end knot of an open spline has a single handle, so even Mirrored has no partner to
    // adjust. The inner handles at 2 and 4 belong to the middle knot and must stay put.
    spline.SetControlPoint(1, {2, 3, 0});
    spline.SetControlPoint(5, {6, 3, 0});
    EXPECT_EQ(spline.points[4], (Vec3{5, 0, 0}));
    EXPECT_EQ(spline.points[2], (Vec3{3, 0, 0}));
}

TEST_F(BezierSplineTest, ALoopSharesItsFirstKnot) {
    // A triangle whose last knot already sits on the first: the last handle is (1, 1).
    straight({{0, 0, 0}, {3, 0, 0}, {3, 3, 0}, {0, 0, 0}});
    // Set before closing, because setLoop copies the first knot's mode to the last and enforces it
    // at once.
    spline.SetControlPointMode(0, Mode::Mirrored);
    spline.setLoop(true);
    EXPECT_TRUE(spline.Loop());
    EXPECT_EQ(spline.points.back(), spline.points.front());
    EXPECT_EQ(spline.modes.back(), Mode::Mirrored);
    // Closing enforced the first knot across the seam: the last handle holds, handle 1 mirrors it.
    EXPECT_TRUE(near(spline.points[1], {-1, -1, 0}));

    // The first and last knot are one place on a loop, so the move shifts both copies and the
    // handles on either side of the seam: (1, 1) becomes (1, 0) and (-1, -1) becomes (-1, -2).
    spline.SetControlPoint(0, {0, -1, 0});
    EXPECT_EQ(spline.points.back(), (Vec3{0, -1, 0}));
    EXPECT_TRUE(near(spline.points[8], {1, 0, 0}));
    EXPECT_TRUE(near(spline.points[1], {-1, -2, 0}));

    spline.SetControlPoint(9, {0, -2, 0});  // the last knot moves the first with it
    EXPECT_EQ(spline.points.front(), (Vec3{0, -2, 0}));
    EXPECT_TRUE(near(spline.points[1], {-1, -3, 0}));

    // The mode is shared across the seam as well, whichever of the two indices is used to set it.
    spline.SetControlPointMode(0, Mode::Aligned);
    EXPECT_EQ(spline.GetControlPointMode(9), Mode::Aligned);
    spline.SetControlPointMode(9, Mode::Free);
    EXPECT_EQ(spline.GetControlPointMode(0), Mode::Free);
}

TEST_F(BezierSplineTest, AddCurveExtendsAlongX) {
    spline.SetControlPointMode(3, Mode::Mirrored);
    spline.AddCurve();
    // The new points continue from the last knot in steps of 1 along x. The new knot copies the
    // mode of the one it extends, here Mirrored.
    EXPECT_EQ(xs(), (std::vector<float>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(spline.modes, (std::vector<Mode>{Mode::Free, Mode::Mirrored, Mode::Mirrored}));
    EXPECT_EQ(spline.sampledPoints, 21);
}

TEST_F(BezierSplineTest, AddingAtTheEndsPutsThreePointsOut) {
    const Vec3 last{4, 0, 0}, first{1, 0, 0};
    // Both ends use the same three offsets in the same order: past the knot at 4 they give x = -2,
    // 0, 2, and ahead of the knot at 1 they give -5, -3, -1.
    spline.AddCurveAfter(3);
    ASSERT_EQ(spline.ControlPointCount(), 7);
    EXPECT_EQ(spline.points[4], last + Vec3(-6, 0, 0));
    EXPECT_EQ(spline.points[5], last + Vec3(-4, -2, 0));
    EXPECT_EQ(spline.points[6], last + Vec3(-2, 0, 0));

    // Back to the four default points, so that the second half doesn't start from the seven left
    // by the first.
    spline.Reset();
    spline.AddCurveBefore(0);
    ASSERT_EQ(spline.ControlPointCount(), 7);
    EXPECT_EQ(spline.points[0], first + Vec3(-6, 0, 0));
    EXPECT_EQ(spline.points[1], first + Vec3(-4, -2, 0));
    EXPECT_EQ(spline.points[2], first + Vec3(-2, 0, 0));
    EXPECT_EQ(spline.points[3], first);
    EXPECT_EQ(spline.modes.size(), 3u);
}

TEST_F(BezierSplineTest, AddingInsideSplitsACurveAtItsMiddle) {
    struct Case {
        bool after;
        int knot;
        std::vector<float> xs;
        std::vector<Mode> modes;
    };
    // On x = 1 .. 7 the curves run x = 1 + 3t and x = 4 + 3t; knot 1 is Mirrored.
    const Case cases[] = {
        {true,
         0,
         {1, 2, 1.9f, 2.5f, 3.1f, 3, 4, 5, 6, 7},
         {Mode::Free, Mode::Free, Mode::Mirrored, Mode::Free}},
        {true,
         3,
         {1, 2, 3, 4, 5, 4.9f, 5.5f, 6.1f, 6, 7},
         {Mode::Free, Mode::Mirrored, Mode::Mirrored, Mode::Free}},
        {false,
         3,
         {1, 2, 1.9f, 2.5f, 3.1f, 3, 4, 5, 6, 7},
         {Mode::Free, Mode::Mirrored, Mode::Mirrored, Mode::Free}},
        {false,
         6,
         {1, 2, 3, 4, 5, 4.9f, 5.5f, 6.1f, 6, 7},
         {Mode::Free, Mode::Mirrored, Mode::Free, Mode::Free}},
    };
    for (const auto& c : cases) {
        alongX(2);
        spline.modes[1] = Mode::Mirrored;
        if (c.after)
            spline.AddCurveAfter(c.knot);
        else
            spline.AddCurveBefore(c.knot);
        ASSERT_EQ(spline.ControlPointCount(), 10) << c.after << " " << c.knot;
        for (size_t i = 0; i < c.xs.size(); ++i)
            EXPECT_NEAR(spline.points[i].x, c.xs[i], 1e-5f)
                << (c.after ? "after " : "before ") << c.knot << " @" << i;
        EXPECT_EQ(spline.modes, c.modes) << (c.after ? "after " : "before ") << c.knot;
        EXPECT_EQ(spline.sampledPoints, 31);
    }
}

TEST_F(BezierSplineTest, DeleteSegmentRemovesAKnotWithItsNeighbours) {
    struct Case {
        int knot;
        std::vector<float> xs;
    };
    // An inner knot goes together with the handles on both sides: knot 3 takes x = 3, 4 and 5 with
    // it. At the start, the first knot goes with the whole handle pair after it. Three points
    // leave in each case, so the 3n + 1 rule holds.
    const Case cases[] = {
        {0, {4, 5, 6, 7, 8, 9, 10}},
        {3, {1, 2, 6, 7, 8, 9, 10}},
        {9, {1, 2, 3, 4, 5, 6, 7}},  // the last knot takes the previous knot's outgoing handle
    };
    for (const auto& c : cases) {
        alongX(3);
        spline.modes = {Mode::Free, Mode::Aligned, Mode::Mirrored, Mode::Free};
        const Mode gone = spline.modes[c.knot / 3];
        spline.DeleteSegment(c.knot);
        EXPECT_EQ(xs(), c.xs) << c.knot;
        ASSERT_EQ(spline.modes.size(), 3u);
        // Free is present twice at first, so deleting one leaves one; Aligned and Mirrored occur
        // once and must vanish. This shows that the mode removed belongs to the deleted knot.
        EXPECT_EQ(std::count(spline.modes.begin(), spline.modes.end(), gone), gone == Mode::Free ? 1 : 0)
            << c.knot;
        EXPECT_EQ(spline.sampledPoints, 21);
    }
}

TEST_F(BezierSplineTest, DeleteSegmentKeepsTheLastCurve) {
    const auto before = spline.points;
    // With one curve left, deleting either knot is quietly ignored rather than refused with an
    // exception.
    spline.DeleteSegment(0);
    spline.DeleteSegment(3);
    EXPECT_EQ(spline.points, before);
    EXPECT_EQ(spline.modes.size(), 2u);
}

TEST_F(BezierSplineTest, EditsOfALoopKeepItClosed) {
    straight({{0, 0, 0}, {3, 0, 0}, {3, 3, 0}, {0, 3, 0}});
    // The last knot starts at (0, 3, 0), so closing has to move it onto the first.
    spline.setLoop(true);
    spline.AddCurve();
    EXPECT_EQ(spline.points.back(), spline.points.front());
    // Deleting the first knot makes another one the start, so the last knot has to follow it.
    // Adding before index 0 below replaces the start in the same way.
    spline.DeleteSegment(0);
    EXPECT_EQ(spline.ControlPointCount(), 10);
    EXPECT_EQ(spline.points.back(), spline.points.front());
    EXPECT_EQ(spline.modes.back(), spline.modes.front());
    spline.AddCurveBefore(0);
    EXPECT_EQ(spline.points.back(), spline.points.front());
}

TEST_F(BezierSplineTest, PausedResamplingWaitsForResampleCurve) {
    spline.pauseResampling();
    // The control points change at once while paused; only the sample tables stay old, still
    // ending at x = 4 with 11 entries.
    spline.AddCurve();
    spline.SetControlPoint(6, {7, 3, 0});
    EXPECT_EQ(spline.sampledPoints, 11);
    EXPECT_TRUE(near(spline.uniformPts.back(), {4, 0, 0}));
    spline.resampleCurve();
    // An explicit resample also ends the pause, so later edits refresh the tables again.
    EXPECT_TRUE(spline.resampleActive);
    EXPECT_EQ(spline.sampledPoints, 21);
    EXPECT_TRUE(near(spline.uniformPts.back(), {7, 3, 0}));
}

TEST_F(BezierSplineTest, ResetForgetsEverything) {
    straight({{0, 0, 0}, {3, 0, 0}, {3, 3, 0}, {0, 0, 0}}, Mode::Mirrored);
    spline.setLoop(true);
    spline.Reset();
    EXPECT_FALSE(spline.Loop());
    // Reset must also drop the loop flag and the Mirrored modes; left behind, they would act on
    // the new default points.
    EXPECT_EQ(xs(), (std::vector<float>{1, 2, 3, 4}));
    EXPECT_EQ(spline.modes, (std::vector<Mode>{Mode::Free, Mode::Free}));
    EXPECT_EQ(spline.sampledPoints, 11);
}

TEST_F(BezierSplineTest, BadIndicesAreRefused) {
    alongX(2);
    EXPECT_THROW(spline.GetControlPoint(7), std::out_of_range);
    EXPECT_THROW(spline.GetControlPoint(-1), std::out_of_range);
    EXPECT_THROW(spline.SetControlPoint(7, {}), std::out_of_range);
    EXPECT_THROW(spline.GetControlPointMode(7), std::out_of_range);
    EXPECT_THROW(spline.SetControlPointMode(-1, Mode::Free), std::out_of_range);
    // Two kinds of refusal: an index outside 0 to 6 is out_of_range, even 9, which is divisible by
    // 3, while 2 and 4 exist but are handles where a knot is required.
    EXPECT_THROW(spline.AddCurveAfter(2), std::invalid_argument);
    EXPECT_THROW(spline.AddCurveBefore(9), std::out_of_range);
    EXPECT_THROW(spline.DeleteSegment(4), std::invalid_argument);
    // The refused calls must leave the spline as it was, with its 7 points.
    EXPECT_EQ(spline.ControlPointCount(), 7);
}

}  // namespace
