#pragma once

#include <array>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace engine {

struct Sprite;

// Flat geometry in an object's local plane (x right, y up), before projection: quads whose
// corners run bottom-left, top-left, top-right, bottom-right. Texture coordinates are the
// sprite's (origin bottom-left). A triangle is a quad with two equal corners.
struct QuadMesh {
    struct Corner {
        Vec2 position;
        Vec2 uv;
    };
    struct Quad {
        std::array<Corner, 4> corners;
    };
    std::vector<Quad> quads;

    void add(Rect position, Rect uv);

    // How much of the picture shows, for progress bars and timers.
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 top, 1 right,
    // 2 bottom, 3 left, sweeping clockwise when `clockwise`.
    struct Fill {
        FillMethod method = FillMethod::Horizontal;
        int origin = 0;
        float amount = 1.0f;
        bool clockwise = true;
    };

    // The sprite stretched over `rect`.
    static QuadMesh simple(Rect rect, const Sprite& sprite);
    // The sprite's nine-slice borders kept at their size (in local units, one per sprite pixel
    // times `unitsPerPixel`), the middle stretched. Borders shrink evenly when the rect is
    // smaller than they are.
    static QuadMesh sliced(Rect rect, const Sprite& sprite, float unitsPerPixel = 1.0f);
    static QuadMesh filled(Rect rect, const Sprite& sprite, Fill fill);
};

}  // namespace engine
