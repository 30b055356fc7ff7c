#pragma once

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/render/PixelBuffer.h"

namespace engine {

// Paints anti-aliased shapes into a picture: each shape is a signed distance in pixels
// (see ArtShapes.h), sampled at pixel centres and blended source-over. A shape is any
// callable float(Vec2) and a paint any callable Color(Vec2); both are template parameters, so
// the per-pixel calls inline instead of going through a function object.
class ArtPainter {
public:
    explicit ArtPainter(PixelBuffer& target) : target_(target) {}

    // `bounds` limits the pixels visited; the shape decides what is covered.
    template <typename Shape>
    void fill(const Shape& shape, Rect bounds, Color color) {
        fill(shape, bounds, [color](Vec2) { return color; });
    }
    template <typename Shape, typename Paint>
    requires std::is_invocable_r_v<Color, const Paint&, Vec2>
    void fill(const Shape& shape, Rect bounds, const Paint& paint) {
        visit(bounds, [&](int x, int y, Vec2 p) {
            float coverage = std::clamp(0.5f - shape(p), 0.0f, 1.0f);
            if (coverage <= 0.0f) return;
            Color color = paint(p);
            if (coverage >= 1.0f && color.a >= 1.0f)
                target_.at(x, y) = Color32(color);
            else
                blend(x, y, color, coverage);
        });
    }
    // Coverage fades over `softness` pixels either side of the edge: shadows and glows.
    template <typename Shape>
    void fillSoft(const Shape& shape, Rect bounds, Color color, float softness) {
        visit(bounds, [&](int x, int y, Vec2 p) {
            float t = std::clamp(0.5f - shape(p) / (2.0f * softness), 0.0f, 1.0f);
            float coverage = t * t * (3.0f - 2.0f * t);
            if (coverage > 0.0f) blend(x, y, color, coverage);
        });
    }
    Rect whole() const {
        return {0.0f, 0.0f, static_cast<float>(target_.width), static_cast<float>(target_.height)};
    }

    // Blends one pixel source-over; `coverage` scales the source alpha.
    void blend(int x, int y, Color color, float coverage);

private:
    template <typename Each>
    void visit(Rect bounds, const Each& each) {
        int x0 = std::max(0, static_cast<int>(std::floor(bounds.xMin())) - 1);
        int y0 = std::max(0, static_cast<int>(std::floor(bounds.yMin())) - 1);
        int x1 = std::min(target_.width, static_cast<int>(std::ceil(bounds.xMax())) + 1);
        int y1 = std::min(target_.height, static_cast<int>(std::ceil(bounds.yMax())) + 1);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                each(x, y, Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
    }

    PixelBuffer& target_;
};

}  // namespace engine
