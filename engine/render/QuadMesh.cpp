/*
 * Builds the flat quads for drawing a sprite whole, nine-sliced or partly filled. Each builder
 * cuts position and texture coordinates at matching places, so a quad shows just its own piece of
 * the picture. Slicing without borders and a full fill both fall back to simple, while an empty
 * fill gives a mesh with no quads. Straight pieces go through add; radial ones are pushed directly
 * as triangles around the centre.
 */
#include "engine/render/QuadMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/Sprite.h"

namespace engine {

namespace {

// Carries a point's relative place in `rect` over to `uv`. A side of zero length maps to the start
// of `uv` instead of dividing by zero.
Vec2 mapUv(Rect rect, Rect uv, Vec2 p) {
    float tx = rect.width != 0.0f ? (p.x - rect.x) / rect.width : 0.0f;
    float ty = rect.height != 0.0f ? (p.y - rect.y) / rect.height : 0.0f;
    return {uv.x + tx * uv.width, uv.y + ty * uv.height};
}

}  // namespace

void QuadMesh::add(Rect p, Rect uv) {
    quads.push_back(Quad{{Corner{{p.xMin(), p.yMin()}, {uv.xMin(), uv.yMin()}},
                          Corner{{p.xMin(), p.yMax()}, {uv.xMin(), uv.yMax()}},
                          Corner{{p.xMax(), p.yMax()}, {uv.xMax(), uv.yMax()}},
                          Corner{{p.xMax(), p.yMin()}, {uv.xMax(), uv.yMin()}}}});
}

QuadMesh QuadMesh::simple(Rect rect, const Sprite& sprite) {
    QuadMesh mesh;
    mesh.add(rect, sprite.uv);
    return mesh;
}

QuadMesh QuadMesh::sliced(Rect rect, const Sprite& sprite, float unitsPerPixel) {
    const float* b = sprite.border;  // left, bottom, right, top
    if (b[0] <= 0.0f && b[1] <= 0.0f && b[2] <= 0.0f && b[3] <= 0.0f) return simple(rect, sprite);
    float left = b[0] * unitsPerPixel, bottom = b[1] * unitsPerPixel;
    float right = b[2] * unitsPerPixel, top = b[3] * unitsPerPixel;
    float w = std::abs(rect.width), h = std::abs(rect.height);
    // Opposite borders keep their proportion when squeezed: 30 and 10 on a width of 20 give k =
    // 0.5, so 15 and 5, with nothing left for the middle. Width and height are handled separately.
    if (left + right > w && left + right > 0.0f) {
        float k = w / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > h && bottom + top > 0.0f) {
        float k = h / (bottom + top);
        bottom *= k;
        top *= k;
    }
    float xs[4] = {rect.xMin(), rect.xMin() + left, rect.xMax() - right, rect.xMax()};
    float ys[4] = {rect.yMin(), rect.yMin() + bottom, rect.yMax() - top, rect.yMax()};
    Rect uv = sprite.uv;
    float su = sprite.size.x > 0.0f ? uv.width / sprite.size.x : 0.0f;
    float sv = sprite.size.y > 0.0f ? uv.height / sprite.size.y : 0.0f;
    // Cut by the border in sprite pixels, not by the squeezed or scaled size, so a shrunken border
    // still shows its whole strip of the picture.
    float us[4] = {uv.xMin(), uv.xMin() + b[0] * su, uv.xMax() - b[2] * su, uv.xMax()};
    float vs[4] = {uv.yMin(), uv.yMin() + b[1] * sv, uv.yMax() - b[3] * sv, uv.yMax()};
    QuadMesh mesh;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Borders of zero and a squeezed-out middle leave cells without area, which get no
            // quad.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            mesh.add(Rect::minMax(xs[i], ys[j], xs[i + 1], ys[j + 1]),
                     Rect::minMax(us[i], vs[j], us[i + 1], vs[j + 1]));
        }
    return mesh;
}

QuadMesh QuadMesh::filled(Rect rect, const Sprite& sprite, Fill fill) {
    float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    QuadMesh mesh;
    if (amount <= 0.0f) return mesh;
    if (amount >= 1.0f) return simple(rect, sprite);
    Rect uv = sprite.uv;
    if (fill.method == FillMethod::Horizontal || fill.method == FillMethod::Vertical) {
        Rect part = rect;
        if (fill.method == FillMethod::Horizontal) {
            part.width = rect.width * amount;
            // Anchors the part to the far edge: a quarter of a width of 100 then covers 75 to 100.
            if (fill.origin == 1) part.x = rect.xMax() - part.width;
        } else {
            part.height = rect.height * amount;
            if (fill.origin == 1) part.y = rect.yMax() - part.height;
        }
        // Texture coordinates are cut along with the part, so the fill uncovers the picture rather
        // than squeezing it.
        mesh.add(part, Rect::minMax(mapUv(rect, uv, part.min()).x, mapUv(rect, uv, part.min()).y,
                                    mapUv(rect, uv, part.max()).x, mapUv(rect, uv, part.max()).y));
        return mesh;
    }
    // Radial: a fan from the centre. Angles are measured clockwise from straight up, so the
    // border is walked from the origin side through each corner the sweep passes.
    Vec2 c = rect.center();
    Vec2 half = rect.size() * 0.5f;
    float start = static_cast<float>(std::clamp(fill.origin, 0, 3)) * 90.0f;
    float sweep = amount * 360.0f;
    // Follows a ray from the centre to the nearer of the side edge (tx) and the top or bottom edge
    // (ty). A ray parallel to an edge gets a huge distance, so the other one wins.
    auto borderPoint = [&](float degreesClockwise) {
        float a = degreesClockwise * std::numbers::pi_v<float> / 180.0f;
        Vec2 d{std::sin(a), std::cos(a)};
        float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
        float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
        return c + d * std::min(tx, ty);
    };
    // Corner directions, clockwise from up: top-right, bottom-right, bottom-left, top-left.
    auto cornerAngle = [&](int k) {
        // atan2 takes x first here because angles start from up. A square gives 45, 135, 225 and
        // 315; other shapes move the corners off those.
        float a = std::atan2(half.x, half.y) * 180.0f / std::numbers::pi_v<float>;
        float angles[4] = {a, 180.0f - a, 180.0f + a, 360.0f - a};
        return angles[k];
    };
    std::vector<float> stops{0.0f};
    for (int k = 0; k < 4; ++k) {
        float rel = fill.clockwise ? cornerAngle(k) - start : start - cornerAngle(k);
        // Brings the angle into 0..360 past the start, as fmod keeps the sign of its input.
        // Starting at 90 clockwise, the corner at 45 is -45, which becomes 315.
        rel = std::fmod(rel + 720.0f, 360.0f);
        if (rel > 0.0f && rel < sweep) stops.push_back(rel);
    }
    std::sort(stops.begin(), stops.end());
    // Corners of a rect without width or height can coincide, and would give triangles without
    // area.
    stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
    // Already the largest, since only corners short of the sweep were kept. Half a square from the
    // top gives 0, 45, 135 and 180: three triangles.
    stops.push_back(sweep);
    for (size_t i = 0; i + 1 < stops.size(); ++i) {
        auto at = [&](float rel) { return borderPoint(fill.clockwise ? start + rel : start - rel); };
        Vec2 a = at(stops[i]);
        Vec2 b = at(stops[i + 1]);
        Vec2 cu = mapUv(rect, uv, c);
        // The centre fills two corners, which makes the quad a triangle.
        mesh.quads.push_back(Quad{
            {Corner{c, cu}, Corner{c, cu}, Corner{a, mapUv(rect, uv, a)}, Corner{b, mapUv(rect, uv, b)}}});
    }
    return mesh;
}

}  // namespace engine
