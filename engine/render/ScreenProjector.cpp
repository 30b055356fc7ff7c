#include "engine/render/ScreenProjector.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Depths at or below this count as behind the camera: the divide would blow up.
constexpr float nearestW = 1e-4f;
}  // namespace

ScreenProjector::Point ScreenProjector::project(Vec2 local) const {
    return project(Vec3{local.x, local.y, 0.0f});
}

ScreenProjector::Point ScreenProjector::project(Vec3 local) const {
    Vec4 clip = localToClip_ * Vec4{local.x, local.y, local.z, 1.0f};
    return {toPixel(clip), clip.w};
}

Vec2 ScreenProjector::toPixel(Vec4 clip) const {
    float inv = std::abs(clip.w) > 1e-8f ? 1.0f / clip.w : 0.0f;
    Vec2 ndc{clip.x * inv, clip.y * inv};
    return Vec2{(ndc.x + 1.0f) * 0.5f * viewport_.x, (1.0f - ndc.y) * 0.5f * viewport_.y};
}

Rect ScreenProjector::bounds(Rect local) const {
    const Vec2 corners[4] = {
        local.min(), {local.xMin(), local.yMax()}, local.max(), {local.xMax(), local.yMin()}};
    Vec4 clip[4];
    for (int i = 0; i < 4; ++i) clip[i] = localToClip_ * Vec4{corners[i].x, corners[i].y, 0.0f, 1.0f};
    // The outline is cut where it crosses the camera's plane, so a rectangle reaching behind
    // the camera is bounded by the part of it that can be seen.
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    bool any = false;
    auto add = [&](Vec4 c) {
        Vec2 p = toPixel(c);
        lo = Vec2::min(lo, p);
        hi = Vec2::max(hi, p);
        any = true;
    };
    for (int i = 0; i < 4; ++i) {
        Vec4 a = clip[i], b = clip[(i + 1) & 3];
        bool aFront = a.w > nearestW, bFront = b.w > nearestW;
        if (aFront) add(a);
        if (aFront != bFront) {
            // Just in front of the plane, where the divide is still finite.
            float t = (nearestW * 2.0f - a.w) / (b.w - a.w);
            add(a + (b - a) * t);
        }
    }
    if (!any) return Rect{};
    return Rect::minMax(lo.x, lo.y, hi.x, hi.y).intersection(Rect{Vec2{}, viewport_});
}

int ScreenProjector::subdivisionsFor(float minW, float maxW) {
    if (minW <= 0.0f) return 1;
    float ratio = maxW / minW;
    // Half a percent of depth change across a card is already a visible kink at 200 px.
    if (ratio < 1.005f) return 1;
    if (ratio < 1.03f) return 2;
    if (ratio < 1.1f) return 4;
    return 8;
}

void ScreenProjector::emit(const QuadMesh& mesh, const std::string& texture, Color tint,
                           DrawList& out) const {
    if (mesh.quads.empty() || tint.a <= 0.0f) return;
    Color32 color(tint);
    // Taken at the first quad drawn, so a mesh wholly clipped away leaves no command behind to
    // split the runs around it.
    DrawCommand* command = nullptr;
    auto pushVertex = [&](const Point& p, Vec2 uv) {
        command->vertices.push_back(DrawVertex{p.pixel, color, Vec2{uv.x, 1.0f - uv.y}});
    };
    for (const auto& quad : mesh.quads) {
        Point corners[4];
        float minW = 1e30f, maxW = -1e30f;
        for (int i = 0; i < 4; ++i) {
            corners[i] = project(quad.corners[static_cast<size_t>(i)].position);
            minW = std::min(minW, corners[i].w);
            maxW = std::max(maxW, corners[i].w);
        }
        if (minW <= nearestW) continue;
        if (const auto& clip = out.clip()) {
            // A projected planar quad lies within its corners' box, so this drops only what
            // would draw nothing.
            Vec2 lo = corners[0].pixel, hi = lo;
            for (const Point& p : corners) {
                lo = Vec2::min(lo, p.pixel);
                hi = Vec2::max(hi, p.pixel);
            }
            if (!Rect::minMax(lo.x, lo.y, hi.x, hi.y).overlaps(*clip)) continue;
        }
        int n = subdivisionsFor(minW, maxW);
        if (!command) command = &out.commandFor(texture);
        int base = static_cast<int>(command->vertices.size());
        if (n == 1) {
            for (int i = 0; i < 4; ++i) pushVertex(corners[i], quad.corners[static_cast<size_t>(i)].uv);
        } else {
            // Bilinear over the quad: s runs bottom-left -> bottom-right, t bottom -> top.
            const auto& c = quad.corners;
            for (int j = 0; j <= n; ++j)
                for (int i = 0; i <= n; ++i) {
                    float s = static_cast<float>(i) / static_cast<float>(n);
                    float t = static_cast<float>(j) / static_cast<float>(n);
                    auto lerp2 = [&](Vec2 bl, Vec2 tl, Vec2 tr, Vec2 br) {
                        return Vec2::lerpUnclamped(Vec2::lerpUnclamped(bl, br, s),
                                                   Vec2::lerpUnclamped(tl, tr, s), t);
                    };
                    Vec2 pos = lerp2(c[0].position, c[1].position, c[2].position, c[3].position);
                    Vec2 uv = lerp2(c[0].uv, c[1].uv, c[2].uv, c[3].uv);
                    pushVertex(project(pos), uv);
                }
        }
        auto cell = [&](int bl, int tl, int tr, int br) {
            command->indices.insert(command->indices.end(), {bl, tl, tr, bl, tr, br});
        };
        if (n == 1) {
            cell(base, base + 1, base + 2, base + 3);
        } else {
            int row = n + 1;
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i) {
                    int bl = base + j * row + i;
                    cell(bl, bl + row, bl + row + 1, bl + 1);
                }
        }
    }
}

}  // namespace engine
