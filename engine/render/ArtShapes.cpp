/*
 * Computes how far a point lies from a shape's outline. The primitives work in whatever units the
 * point has, while suit and star are assembled from them in a unit box, so a caller that scales
 * the point down must scale the distance back up before using it as pixels. Nothing is stored
 * between calls: glyph outlines are built again for every point sampled.
 */
#include "engine/render/ArtShapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine::art {

float circle(Vec2 p, Vec2 centre, float radius) { return Vec2::distance(p, centre) - radius; }

float roundedBox(Vec2 p, Vec2 centre, Vec2 halfSize, float radius) {
    // q is measured from the centre of the corner's circle. With half size 10 by 10 and radius 2,
    // a point 10 to the right of the centre gives q = (2, -8) and distance 2 + 0 - 2 = 0, on the
    // edge; the centre itself gives 0 - 8 - 2 = -10.
    Vec2 q{std::abs(p.x - centre.x) - halfSize.x + radius, std::abs(p.y - centre.y) - halfSize.y + radius};
    Vec2 outside = Vec2::max(q, Vec2::zero());
    return outside.magnitude() + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float capsule(Vec2 p, Vec2 a, Vec2 b, float halfWidth) {
    Vec2 pa = p - a;
    Vec2 ba = b - a;
    float len = Vec2::dot(ba, ba);
    // len is the squared length, so h is the fraction along the segment. When both ends coincide h
    // stays 0, which avoids dividing by zero and leaves a circle.
    float h = len > 0.0f ? std::clamp(Vec2::dot(pa, ba) / len, 0.0f, 1.0f) : 0.0f;
    return (pa - ba * h).magnitude() - halfWidth;
}

float polygon(Vec2 p, std::span<const Vec2> v) {
    // A far-away distance rather than zero, so an empty polygon covers nothing and drops out of a
    // min() union.
    if (v.empty()) return 1e9f;
    float d = Vec2::dot(p - v[0], p - v[0]);
    float sign = 1.0f;
    // j trails i by one and starts at the last vertex, so the closing edge is included.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vec2 e = v[j] - v[i];
        Vec2 w = p - v[i];
        float ee = Vec2::dot(e, e);
        Vec2 b = w - e * (ee > 0.0f ? std::clamp(Vec2::dot(w, e) / ee, 0.0f, 1.0f) : 0.0f);
        d = std::min(d, Vec2::dot(b, b));
        bool c1 = p.y >= v[i].y;
        bool c2 = p.y < v[j].y;
        bool c3 = e.x * w.y > e.y * w.x;
        // Flips once for each edge crossed by a horizontal ray from p; an odd number of flips
        // means inside. The range test takes one end of an edge and not the other, so a ray
        // through a shared vertex is not counted twice.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

float arc(Vec2 p, Vec2 centre, float radius, float halfWidth, float startDegrees, float endDegrees) {
    Vec2 d = p - centre;
    float ring = std::abs(d.magnitude() - radius) - halfWidth;
    if (endDegrees - startDegrees >= 360.0f) return ring;
    constexpr float toRad = std::numbers::pi_v<float> / 180.0f;
    float angle = std::atan2(d.y, d.x) / toRad;
    float mid = (startDegrees + endDegrees) * 0.5f;
    float half = (endDegrees - startDegrees) * 0.5f;
    // atan2 gives -180 to 180 but the sweep may lie beyond that. For a sweep of 135 to 225, mid is
    // 180; an angle of -170 differs by -350, which wraps to 10 and is within the half sweep of 45.
    float off = std::remainder(angle - mid, 360.0f);
    if (std::abs(off) <= half) return ring;
    // Outside the swept angles the nearest point is one of the round end caps.
    float a = (startDegrees)*toRad;
    float b = (endDegrees)*toRad;
    Vec2 ea = centre + Vec2{std::cos(a), std::sin(a)} * radius;
    Vec2 eb = centre + Vec2{std::cos(b), std::sin(b)} * radius;
    return std::min(Vec2::distance(p, ea), Vec2::distance(p, eb)) - halfWidth;
}

namespace {

// The tangent point on a circle seen from an outside point, on the side given by `side` (+1/-1).
Vec2 tangentPoint(Vec2 from, Vec2 centre, float radius, float side) {
    // The tangent meets the radius at a right angle, so radius / dist is the sine of the angle at
    // `from`, and Pythagoras gives the length. A start inside the circle clamps to length 0 and
    // returns itself; `from` must not be the centre, where dist is 0.
    Vec2 d = centre - from;
    float dist = d.magnitude();
    float angle = std::asin(std::clamp(radius / dist, -1.0f, 1.0f));
    float base = std::atan2(d.y, d.x) + side * angle;
    float len = std::sqrt(std::max(dist * dist - radius * radius, 0.0f));
    return from + Vec2{std::cos(base), std::sin(base)} * len;
}

// Two round lobes and a point: the heart, and the spade's blade upside down.
float lobes(Vec2 p, float lobeY, float pointY, float radius) {
    Vec2 left{-0.5f, lobeY};
    Vec2 right{0.5f, lobeY};
    Vec2 tip{0.0f, pointY};
    // Chooses the outer tangents. Turning towards a larger angle leads right when the tip is below
    // the lobes (y down), and left when it is above, so the sign follows the tip.
    float side = pointY > lobeY ? 1.0f : -1.0f;
    // Listed in order round the outline so the polygon does not cross itself. Its edge between the
    // lobe centres is hidden by the circles, which needs a radius of at least 0.5 for them to meet
    // at x = 0.
    std::array<Vec2, 5> body{tip, tangentPoint(tip, right, radius, side), right, left,
                             tangentPoint(tip, left, radius, -side)};
    return std::min({circle(p, left, radius), circle(p, right, radius), polygon(p, body)});
}

// The flared foot under spades and clubs: narrow where it meets the glyph, wide at the base.
float stem(Vec2 p, float top, float bottom, float narrow, float wide) {
    float t = std::clamp((p.y - top) / (bottom - top), 0.0f, 1.0f);
    // The square keeps the stem thin for longer: from 0.07 to 0.34, the half width midway is 0.07
    // + 0.27 * 0.25 = 0.1375.
    float width = narrow + (wide - narrow) * t * t;
    float slope = 2.0f * (wide - narrow) * t / (bottom - top);
    // The horizontal gap overstates the distance to a slanted side; dividing by the slope's length
    // approximates the perpendicular one, so the edge's smoothing keeps an even width.
    float sides = (std::abs(p.x) - width) / std::sqrt(1.0f + slope * slope);
    return std::max({sides, p.y - bottom, top - p.y});
}

}  // namespace

float suit(Suit s, Vec2 p) {
    switch (s) {
        case Suit::Hearts:
            return lobes(p, -0.42f, 0.95f, 0.52f);
        case Suit::Diamonds: {
            // Sides bowed in a little read as a card diamond rather than a rotated square.
            std::array<Vec2, 8> v{Vec2{0.0f, -1.0f},  Vec2{0.35f, -0.5f}, Vec2{0.78f, 0.0f},
                                  Vec2{0.35f, 0.5f},  Vec2{0.0f, 1.0f},   Vec2{-0.35f, 0.5f},
                                  Vec2{-0.78f, 0.0f}, Vec2{-0.35f, -0.5f}};
            return polygon(p, v);
        }
        case Suit::Spades:
            return std::min(lobes(p, 0.16f, -1.0f, 0.5f), stem(p, 0.25f, 0.98f, 0.07f, 0.34f));
        case Suit::Clubs: {
            // The small fourth circle plugs the gap in the middle, which none of the three leaves
            // reaches.
            float leaves = std::min({circle(p, {0.0f, -0.5f}, 0.4f), circle(p, {-0.47f, 0.12f}, 0.4f),
                                     circle(p, {0.47f, 0.12f}, 0.4f), circle(p, {0.0f, -0.02f}, 0.22f)});
            return std::min(leaves, stem(p, 0.1f, 0.98f, 0.07f, 0.34f));
        }
    }
    return 1e9f;
}

float star(Vec2 p, float innerRatio) {
    std::array<Vec2, 10> v;
    for (int i = 0; i < 10; ++i) {
        float r = (i % 2 == 0) ? 1.0f : innerRatio;
        float a =
            -std::numbers::pi_v<float> / 2.0f + static_cast<float>(i) * std::numbers::pi_v<float> / 5.0f;
        // Tips have even indices, starting straight up. Unshifted they span y from -1 to about
        // 0.81; adding 0.08 roughly centres the star in its box.
        v[static_cast<size_t>(i)] = Vec2{std::cos(a) * r, std::sin(a) * r + 0.08f};
    }
    return polygon(p, v);
}

}  // namespace engine::art
