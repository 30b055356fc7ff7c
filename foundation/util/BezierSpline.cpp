/*
 * Keeps a path of joined cubic curves as local control points, with one mode per knot that ties
 * the handles on its two sides. Point and mode edits change the lists, line up opposite handles
 * and then resample while sampling is active. Resampling takes points at even percents, walks a
 * dense polyline to space others evenly by length, and derives flat tangents. GetPoint,
 * GetDirection and the closest-point search read those samples, whereas CalculatePoint and
 * GetVelocity read the control points, so points changed without the edit methods need
 * resampleCurve before the sampled queries agree.
 */
#include "foundation/util/BezierSpline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "foundation/util/Bezier.h"

namespace foundation {

using engine::Mathf;
using engine::Vec3;

namespace {

// Where the end-of-chain additions put their three points, in steps of these.
constexpr Vec3 left{-1.0f, 0.0f, 0.0f};
constexpr Vec3 up{0.0f, 1.0f, 0.0f};

// A percent that is not a number (or infinite) reads as the start of the path rather than
// reaching the integer conversions below.
float finiteOrZero(float t) { return std::isfinite(t) ? t : 0.0f; }

// Counter-clockwise positive, in (-180, 180]; a straight turn back reads as +180.
float signedAngleFromX(Vec3 tangent) {
    const float unsignedAngle = Vec3::angle(Vec3::right(), tangent);
    // The measured angle has no sign, so y picks the side: (0, -1, 0) reads as -90.
    return unsignedAngle * Mathf::sign(tangent.y);
}

template <class T>
void sizeTo(std::vector<T>& values, int count) {
    // A changed count clears all elements; with the same count the old values stay until
    // overwritten.
    if (static_cast<int>(values.size()) != count) values.assign(static_cast<size_t>(count), T{});
}

void requireSamples(const std::vector<Vec3>& samples) {
    if (samples.size() < 2) throw std::logic_error("BezierSpline: the path has not been sampled");
}

}  // namespace

BezierSpline::BezierSpline() { Reset(); }

// ---------------------------------------------------------------- points and modes

void BezierSpline::setLoop(bool value) {
    // Switching the loop off only clears the flag; the points stay where they are.
    loop = value;
    if (!value) return;
    requireCurves();
    modes.back() = modes.front();
    // The delta is zero, yet this puts the last point onto the first and lines up the handles
    // around the joint.
    SetControlPoint(0, points[0]);
}

Vec3 BezierSpline::GetControlPoint(int index, bool relative) const {
    checkIndex(index);
    // A handle is measured from its own knot: point 4 from point 3 before it, point 5 from point 6
    // after it. Knots come back as stored.
    if (relative) {
        if (index % 3 == 1) return points[index] - points[index - 1];
        if (index % 3 == 2) return points[index] - points.at(index + 1);
    }
    return points[index];
}

void BezierSpline::SetControlPoint(int index, Vec3 point, bool relative) {
    requireCurves();
    checkIndex(index);
    const int last = ControlPointCount() - 1;
    if (relative && index % 3 != 0) point = point + points[index % 3 == 1 ? index - 1 : index + 1];
    if (index % 3 == 0) {
        // A moved knot carries its handles by the same delta. In a loop the first and last points
        // are one knot, so moving either moves both, together with the handles at 1 and last - 1.
        const Vec3 delta = point - points[index];
        if (loop) {
            if (index == 0) {
                points[1] += delta;
                points[last - 1] += delta;
                points[last] = point;
            } else if (index == last) {
                points[0] = point;
                points[1] += delta;
                points[index - 1] += delta;
            } else {
                points[index - 1] += delta;
                points[index + 1] += delta;
            }
        } else {
            if (index > 0) points[index - 1] += delta;
            if (index < last) points[index + 1] += delta;
        }
    }
    points[index] = point;
    EnforceMode(index);
    if (resampleActive) resampleCurve();
}

BezierSpline::ControlPointMode BezierSpline::GetControlPointMode(int index) const {
    checkIndex(index);
    // Adding one before dividing groups a knot with its handles: points 2, 3 and 4 all give knot
    // 1.
    return modeOfKnot((index + 1) / 3);
}

void BezierSpline::SetControlPointMode(int index, ControlPointMode mode) {
    requireCurves();
    checkIndex(index);
    const int knot = (index + 1) / 3;
    modes[knot] = mode;
    if (loop) {
        if (knot == 0)
            modes.back() = mode;
        else if (knot == static_cast<int>(modes.size()) - 1)
            modes.front() = mode;
    }
    EnforceMode(index);
    if (resampleActive) resampleCurve();
}

// Keeps the handle on the side of index and recomputes the one across the knot. When index is the
// knot itself, the incoming handle is kept.
void BezierSpline::EnforceMode(int index) {
    const int knot = (index + 1) / 3;
    const ControlPointMode mode = modes[knot];
    if (mode == ControlPointMode::Free) return;
    if (!loop && (knot == 0 || knot == static_cast<int>(modes.size()) - 1)) return;

    const int count = ControlPointCount();
    const int middle = knot * 3;
    int fixedIndex, enforcedIndex;
    if (index <= middle) {
        // Around a loop's joint the neighbour skips the duplicated end point: with 7 points, the
        // handle before point 0 is point 5, and the one after point 6 is point 1.
        fixedIndex = middle - 1 < 0 ? count - 2 : middle - 1;
        enforcedIndex = middle + 1 >= count ? 1 : middle + 1;
    } else {
        fixedIndex = middle + 1 >= count ? 1 : middle + 1;
        enforcedIndex = middle - 1 < 0 ? count - 2 : middle - 1;
    }
    const Vec3 knotPoint = points[middle];
    Vec3 tangent = knotPoint - points[fixedIndex];
    // Aligned copies only the direction and keeps the enforced handle's length. With the knot at
    // (4, 0, 0), the fixed handle at (3, 0, 0) and the other at (4, 2, 0), the other lands at (6,
    // 0, 0); a plain mirror would give (5, 0, 0).
    if (mode == ControlPointMode::Aligned)
        tangent = tangent.normalized() * Vec3::distance(knotPoint, points[enforcedIndex]);
    points[enforcedIndex] = knotPoint + tangent;
}

BezierSpline::ControlPointMode BezierSpline::modeOfKnot(int knot) const {
    // A scene may hand in fewer modes than knots; the missing ones leave their handles free.
    return knot < static_cast<int>(modes.size()) ? modes[knot] : ControlPointMode::Free;
}

// ---------------------------------------------------------------- curves

void BezierSpline::AddCurve() {
    requireCurves();
    Vec3 point = points.back();
    for (int i = 0; i < 3; ++i) {
        point.x += 1.0f;
        points.push_back(point);
    }
    const ControlPointMode lastMode = modes.back();
    modes.push_back(lastMode);
    // Four from the end is the old last knot, which has just gained an outgoing handle.
    finishEdit(ControlPointCount() - 4);
}

void BezierSpline::AddCurveAfter(int index) {
    requireCurves();
    checkKnot(index);
    if (index == ControlPointCount() - 1) {
        const Vec3 p = points[index];
        points.insert(points.end(), {p + 6.0f * left, p + 4.0f * left - 2.0f * up, p + 2.0f * left});
    } else {
        const int curve = index / 3;
        // The point at 0.5 becomes the new knot, and those at 0.3 and 0.7 its handles. They are
        // computed before the insert shifts the indices.
        const Vec3 split[] = {curvePoint(curve, 0.3f), curvePoint(curve, 0.5f), curvePoint(curve, 0.7f)};
        // The knot and its outgoing handle stay in front, so the new knot lands at index + 3.
        points.insert(points.begin() + index + 2, std::begin(split), std::end(split));
    }
    const ControlPointMode mode = modes[index / 3];
    // Modes must grow in step with knots, or requireCurves rejects the next edit.
    modes.insert(modes.begin() + index / 3 + 1, mode);
    finishEdit(ControlPointCount() - 4);
}

void BezierSpline::AddCurveBefore(int index) {
    requireCurves();
    checkKnot(index);
    if (index == 0) {
        const Vec3 p0 = points[0];
        points.insert(points.begin(), {p0 + 6.0f * left, p0 + 4.0f * left - 2.0f * up, p0 + 2.0f * left});
    } else {
        const int curve = index / 3 - 1;
        const Vec3 split[] = {curvePoint(curve, 0.3f), curvePoint(curve, 0.5f), curvePoint(curve, 0.7f)};
        // Inserted ahead of the incoming handle, the new knot takes over index and the old one
        // moves to index + 3.
        points.insert(points.begin() + index - 1, std::begin(split), std::end(split));
    }
    const ControlPointMode mode = modes[index / 3];
    modes.insert(modes.begin() + index / 3, mode);
    finishEdit(ControlPointCount() - 4);
}

void BezierSpline::DeleteSegment(int index) {
    requireCurves();
    checkKnot(index);
    // Four points are a single curve, the least a path can have.
    if (ControlPointCount() < 5) return;
    const int last = ControlPointCount() - 1;
    // The last knot goes with its incoming handle and the previous knot's outgoing one.
    const int first = index == 0 ? 0 : (index == last ? last - 2 : index - 1);
    // Removing three points keeps whole curves. Deleting knot 3 of 7 points takes 2, 3 and 4, and
    // the old points 1 and 5 become the handles of the joined curve.
    points.erase(points.begin() + first, points.begin() + first + 3);
    modes.erase(modes.begin() + index / 3);
    // The knot that took the deleted one's place is the one whose handles may now disagree.
    finishEdit(std::min(index, ControlPointCount() - 1));
}

void BezierSpline::finishEdit(int enforceIndex) {
    EnforceMode(enforceIndex);
    if (loop) {
        // An edit at either end can part a loop's two end points, so they are joined again before
        // the handles around the joint are lined up.
        points.back() = points.front();
        modes.back() = modes.front();
        EnforceMode(0);
    }
    if (resampleActive) resampleCurve();
}

Vec3 BezierSpline::curvePoint(int curve, float t) const {
    const int i = curve * 3;
    return Bezier::GetPoint(points[i], points[i + 1], points[i + 2], points[i + 3], t);
}

void BezierSpline::Reset() {
    points = {{1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}};
    modes = {ControlPointMode::Free, ControlPointMode::Free};
    // Four open points cannot be a loop; a loop flag kept from before would say they were.
    loop = false;
    // Also switches sampling on, so a newly constructed spline already has samples and resamples
    // on later edits.
    resampleCurve();
}

// ---------------------------------------------------------------- sampling

void BezierSpline::resampleCurve() {
    requireCurves();
    resampleActive = true;
    const int curves = CurveCount();
    // Scene values below these would divide by zero; one step per curve and two dense samples
    // are the fewest that still describe the path.
    const int steps = std::max(1, samplesPerCurve);
    const int dense = std::max(2, cubicSegSamples);
    sampledPoints = steps * curves + 1;

    sizeTo(nonUniformPts, sampledPoints);
    // Even percents are not even distances: samples crowd where a curve moves slowly. Local
    // positions keep the transform out of it.
    for (int i = 0; i < sampledPoints; ++i)
        nonUniformPts[i] =
            CalculatePoint(static_cast<float>(i) / static_cast<float>(sampledPoints - 1), true);

    sizeTo(cubicPts, dense * curves);
    // Each curve includes both of its ends, so a shared knot appears twice; the zero distance
    // between the copies adds no length.
    for (int c = 0; c < curves; ++c)
        for (int j = 0; j < dense; ++j)
            cubicPts[c * dense + j] = curvePoint(c, static_cast<float>(j) / static_cast<float>(dense - 1));
    totalLength = 0.0f;
    for (size_t i = 1; i < cubicPts.size(); ++i) totalLength += Vec3::distance(cubicPts[i - 1], cubicPts[i]);

    sizeTo(uniformPts, sampledPoints);
    uniformPts.front() = points.front();
    uniformPts.back() = points.back();
    // The ends are pinned, so the walk places only the samples between them. For the path from
    // Reset, a length of 3 in 3 steps gives x = 1, 2, 3 and 4.
    const float step = totalLength / static_cast<float>(sampledPoints - 1);
    Vec3 at = points.front();
    size_t next = 1;
    for (int i = 1; i < sampledPoints - 1; ++i) {
        float remaining = step;
        bool placed = false;
        while (next < cubicPts.size()) {
            // A dense point closer than the rest of the step is passed and its distance used up.
            // Otherwise the sample falls on the way to it, and next stays, because what is left of
            // that stretch belongs to the following step.
            const float d = Vec3::distance(at, cubicPts[next]);
            if (d < remaining) {
                remaining -= d;
                at = cubicPts[next];
                ++next;
                continue;
            }
            at = Vec3::lerp(at, cubicPts[next], d > 0.0f ? remaining / d : 0.0f);
            placed = true;
            break;
        }
        // Float rounding can use up the dense samples a step early; the rest keep what they held.
        if (!placed) break;
        uniformPts[i] = at;
    }

    // Straight lines between samples cut corners, so this can be shorter than totalLength.
    // Percents in the closest-point search are based on it.
    sampledLength = 0.0f;
    for (size_t i = 1; i < uniformPts.size(); ++i)
        sampledLength += Vec3::distance(uniformPts[i - 1], uniformPts[i]);

    computeTangents();
}

void BezierSpline::EnsureTangents() {
    // Compares counts only; moved samples are covered by resampleCurve, which recomputes the
    // tangents itself.
    if (static_cast<int>(uniformTangentAngles.size()) != sampledPoints) computeTangents();
}

void BezierSpline::computeTangents() {
    const int count = static_cast<int>(uniformPts.size());
    sizeTo(uniformTangents, count);
    sizeTo(uniformTangentAngles, count);
    // Coincident samples have no direction and repeat the last one found, or +x at angle 0 if
    // there was none.
    Vec3 tangent = Vec3::right();
    float angle = 0.0f;
    for (int i = 0; i + 1 < count; ++i) {
        Vec3 d = uniformPts[i + 1] - uniformPts[i];
        d.z = 0.0f;
        if (!Mathf::approximately(d.sqrMagnitude(), 0.0f)) {
            tangent = d.normalized();
            angle = signedAngleFromX(tangent);
        }
        uniformTangents[i] = tangent;
        uniformTangentAngles[i] = angle;
    }
    if (count > 0) {
        uniformTangents[count - 1] = tangent;
        uniformTangentAngles[count - 1] = angle;
    }
}

// ---------------------------------------------------------------- queries

float BezierSpline::clampPercent(float t) {
    // Whole turns wrap: 2.25 gives 0.25 and -0.25 gives 0.75. Exactly 1 stays 1, while 2 gives 0
    // and -1 gives 1.
    if (t > 1.0f) return std::fmod(t, 1.0f);
    if (t < 0.0f) return 1.0f + std::fmod(t, 1.0f);
    return t;
}

Vec3 BezierSpline::CalculatePoint(float t, bool useLocalPos) const {
    requireCurves();
    t = finiteOrZero(t);
    Vec3 local;
    // An open path must catch 1 here, because the wrap below would turn it into the start.
    if (!loop && Mathf::approximately(t, 1.0f)) {
        local = points.back();
    } else {
        const int curves = CurveCount();
        float p = clampPercent(t);
        if (p >= 1.0f) p = std::fmod(t, 1.0f);
        // The whole part picks the curve and the rest is its parameter: 0.75 over 2 curves gives
        // 1.5, halfway along curve 1.
        p *= static_cast<float>(curves);
        const int curve = std::clamp(static_cast<int>(p), 0, curves - 1);
        local = curvePoint(curve, p - static_cast<float>(curve));
    }
    return useLocalPos ? local : transform().transformPoint(local);
}

Vec3 BezierSpline::GetPoint(float t, bool uniform, bool useLocalPos) const {
    const auto& samples = uniform ? uniformPts : nonUniformPts;
    requireSamples(samples);
    t = clampPercent(finiteOrZero(t));
    Vec3 local;
    if (t >= 1.0f) {
        local = samples.back();
    } else {
        const int last = static_cast<int>(samples.size()) - 1;
        // With 11 samples, 0.25 gives 2.5, halfway between samples 2 and 3. The limit on i keeps i
        // + 1 inside the list.
        const float f = t * static_cast<float>(last);
        const int i = std::min(static_cast<int>(f), last - 1);
        local = Vec3::lerp(samples[i], samples[i + 1], f - static_cast<float>(i));
    }
    return useLocalPos ? local : transform().transformPoint(local);
}

Vec3 BezierSpline::GetDirection(float t) const {
    requireSamples(uniformPts);
    t = clampPercent(finiteOrZero(t));
    const int last = static_cast<int>(uniformPts.size()) - 1;
    auto d = [this](int i) { return uniformPts[i + 1] - uniformPts[i]; };
    Vec3 dir;
    if (t >= 1.0f) {
        dir = d(last - 1);
    } else {
        const float f = t * static_cast<float>(last);
        const int i = std::min(static_cast<int>(f), last - 1);
        const float frac = f - static_cast<float>(i);
        // A segment's direction holds exactly at its middle and blends towards its neighbour's on
        // either side, reaching an even mix at the shared sample. This avoids a jump there; the
        // first and last half segments have no neighbour to blend with.
        if (frac < 0.5f)
            dir = i == 0 ? d(i) : Vec3::lerp(d(i - 1).normalized(), d(i).normalized(), frac + 0.5f);
        else
            dir = i == last - 1 ? d(i) : Vec3::lerp(d(i).normalized(), d(i + 1).normalized(), frac - 0.5f);
    }
    return transform().transformDirection(dir.normalized());
}

Vec3 BezierSpline::GetVelocity(float t) const {
    requireCurves();
    t = finiteOrZero(t);
    const int curves = CurveCount();
    int curve = curves - 1;
    float param = 1.0f;
    // Percents are limited here, not wrapped as in GetPoint: below 0 reads as the start, and 1 or
    // more as the end of the last curve.
    if (t < 1.0f) {
        const float p = Mathf::clamp01(t) * static_cast<float>(curves);
        curve = std::min(static_cast<int>(p), curves - 1);
        param = p - static_cast<float>(curve);
    }
    const int i = curve * 3;
    const Vec3 derivative =
        Bezier::GetFirstDerivative(points[i], points[i + 1], points[i + 2], points[i + 3], param);
    // Subtracting the object's position removes the translation that transformPoint adds, leaving
    // a vector.
    return transform().transformPoint(derivative) - transform().position();
}

// Comes from the curve itself, so unlike GetDirection it needs no samples.
Vec3 BezierSpline::GetBezierDirection(float t) const { return GetVelocity(t).normalized(); }

float BezierSpline::GetClosestPointOnPath(Vec3 testWorldPos, float nearPctHint) const {
    requireSamples(uniformPts);
    // A path without length has only the one percent.
    if (!(sampledLength > 0.0f)) return 0.0f;
    const Vec3 local = transform().inverseTransformPoint(testWorldPos);
    const int segments = static_cast<int>(uniformPts.size()) - 1;
    const float segmentLength = sampledLength / static_cast<float>(segments);
    float result = 0.0f;
    bool found = false;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (int i = 0; i < segments; ++i) {
        const Vec3 a = uniformPts[i];
        const Vec3 segment = uniformPts[i + 1] - a;
        const Vec3 dir = segment.normalized();
        const Vec3 offset = local - a;
        const float projection = Vec3::dot(offset, dir);
        const float distance = (offset - dir * projection).magnitude();
        if (projection < 0.0f) continue;
        // Points past a segment's end are left to later segments. The last one has none after it
        // and accepts them, so the result can exceed 1.
        if (projection > segment.magnitude() && i != segments - 1) continue;
        if (!(distance < bestDistance)) continue;
        bestDistance = distance;
        // Treats the segments as equally long: with 4 over a length of 8, a projection of 1 on
        // segment 2 gives (4 + 1) / 8 = 0.625.
        const float pct = (segmentLength * static_cast<float>(i) + projection) / sampledLength;
        if (!found || std::fabs(pct - nearPctHint) < std::fabs(result - nearPctHint)) {
            result = pct;
            found = true;
        }
    }
    // Still 0 when no segment accepted the point, as for one lying before the start of a straight
    // path.
    return result;
}

// ---------------------------------------------------------------- checks

void BezierSpline::checkIndex(int index) const {
    if (index < 0 || index >= ControlPointCount())
        throw std::out_of_range("BezierSpline: no control point " + std::to_string(index));
}

void BezierSpline::checkKnot(int index) const {
    checkIndex(index);
    if (index % 3 != 0)
        throw std::invalid_argument("BezierSpline: point " + std::to_string(index) + " is not a knot");
}

// Whole curves need 3n + 1 points and n + 1 modes with n at least 1, so 7 points go with 3 modes.
// The index arithmetic in the edits relies on this.
void BezierSpline::requireCurves() const {
    const size_t count = points.size();
    if (count < 4 || (count - 1) % 3 != 0 || modes.size() != (count - 1) / 3 + 1)
        throw std::logic_error("BezierSpline: " + std::to_string(count) + " points and " +
                               std::to_string(modes.size()) + " modes do not make whole curves");
}

}  // namespace foundation
