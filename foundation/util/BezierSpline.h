#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

namespace foundation {

// A chain of cubic Bezier curves in its object's local space. Points 0, 3, 6, ... are knots on
// the path; point 3k + 1 is knot k's outgoing handle and 3k - 1 its incoming one, so curve c runs
// through points 3c .. 3c + 3. Each knot has a handle mode that every edit keeps. The path is
// also kept resampled at equal arc-length steps, which the percent queries read.
//
// Indices that name no point throw std::out_of_range; the curve edits also throw
// std::invalid_argument for an index that is not a knot.
class BezierSpline : public engine::Component {
public:
    enum class ControlPointMode : int32_t { Free = 0, Aligned = 1, Mirrored = 2 };

    std::vector<engine::Vec3> points;
    std::vector<ControlPointMode> modes;
    bool resampleActive = true;
    int samplesPerCurve = 10;
    int cubicSegSamples = 50;
    int sampledPoints = 0;
    std::vector<engine::Vec3> cubicPts;
    std::vector<engine::Vec3> nonUniformPts;
    std::vector<engine::Vec3> uniformPts;
    // In the x-y plane (z = 0), with the signed angle in degrees from the x axis, counter-clockwise positive.
    std::vector<engine::Vec3> uniformTangents;
    std::vector<float> uniformTangentAngles;
    float totalLength = 0.0f;
    float sampledLength = 0.0f;

    // A new spline is the one Reset makes.
    BezierSpline();

    bool Loop() const { return loop; }
    // Closing a loop moves the last point onto the first and gives the last knot the first's mode.
    void setLoop(bool value);

    int ControlPointCount() const { return static_cast<int>(points.size()); }
    int CurveCount() const { return (ControlPointCount() - 1) / 3; }

    // A handle relative to its own knot; knots, and every point when not relative, as stored.
    engine::Vec3 GetControlPoint(int index, bool relative = true) const;
    // Moving a knot carries its handles along; a relative handle point is taken from its knot.
    void SetControlPoint(int index, engine::Vec3 point, bool relative = false);
    ControlPointMode GetControlPointMode(int index) const;
    void SetControlPointMode(int index, ControlPointMode mode);

    void AddCurve();
    // At the last point three points are appended; elsewhere the curve starting at `index` is
    // split at its middle.
    void AddCurveAfter(int index);
    // At the first point three points are put before it; elsewhere the curve ending at `index`
    // is split at its middle.
    void AddCurveBefore(int index);
    // Removes a knot with its two neighbouring points; a single curve is never removed.
    void DeleteSegment(int index);

    // One curve along the x axis from 1 to 4, both knots Free, not a loop.
    void Reset();
    // Edits stop resampling until resampleCurve runs.
    void pauseResampling() { resampleActive = false; }
    void resampleCurve();
    void EnsureTangents();

    const std::vector<engine::Vec3>& getUniformPoints() const { return uniformPts; }
    float getLength() const { return totalLength; }
    float getSampledLength() const { return sampledLength; }

    // A percent of the path wrapped into 0..1: 1.25 gives 0.25, -0.25 gives 0.75.
    static float clampPercent(float t);

    // The point on the curves at percent t (by curve parameter), world unless useLocalPos.
    engine::Vec3 CalculatePoint(float t, bool useLocalPos = false) const;
    // The point on the sample polyline: the arc-length samples when uniform, else the parameter ones.
    engine::Vec3 GetPoint(float t, bool uniform, bool useLocalPos = false) const;
    // Unit world direction, blended across the uniform samples.
    engine::Vec3 GetDirection(float t) const;
    engine::Vec3 GetVelocity(float t) const;
    engine::Vec3 GetBezierDirection(float t) const;
    // The percent of the path nearest a world position. Among segments that lie ever nearer the
    // position, the one whose percent is nearest the hint wins.
    float GetClosestPointOnPath(engine::Vec3 testWorldPos, float nearPctHint) const;

private:
    void EnforceMode(int index);
    // Ends every addition and deletion: the point's mode enforced, a loop closed again, resampled.
    void finishEdit(int enforceIndex);
    void computeTangents();
    engine::Vec3 curvePoint(int curve, float t) const;
    ControlPointMode modeOfKnot(int knot) const;
    void checkIndex(int index) const;
    void checkKnot(int index) const;
    // Throws std::logic_error unless points and modes form whole curves.
    void requireCurves() const;

    bool loop = false;
};

}  // namespace foundation
