#pragma once

#include <functional>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/render/PixelBuffer.h"

namespace engine {

// Paints anti-aliased shapes into a picture: each shape is a signed distance in pixels
// (see ArtShapes.h), sampled at pixel centres and blended source-over.
class ArtPainter {
public:
    using Shape = std::function<float(Vec2)>;
    using Paint = std::function<Color(Vec2)>;

    explicit ArtPainter(PixelBuffer& target) : target_(target) {}

    // `bounds` limits the pixels visited; the shape decides what is covered.
    void fill(const Shape& shape, Rect bounds, Color color);
    void fill(const Shape& shape, Rect bounds, const Paint& paint);
    // Coverage fades over `softness` pixels either side of the edge: shadows and glows.
    void fillSoft(const Shape& shape, Rect bounds, Color color, float softness);
    Rect whole() const {
        return {0.0f, 0.0f, static_cast<float>(target_.width), static_cast<float>(target_.height)};
    }

    // Blends one pixel source-over; `coverage` scales the source alpha.
    void blend(int x, int y, Color color, float coverage);

private:
    void visit(Rect bounds, const std::function<void(int, int, Vec2)>& each);

    PixelBuffer& target_;
};

}  // namespace engine
