#pragma once

#include <cstdint>
#include <limits>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/PixelBuffer.h"

namespace engine {

// Draws textured triangles straight into 32-bit RGBA pixels in memory, for software backends
// whose own triangle filler divides per pixel. Coverage follows pixel centres with a top-left
// rule, so triangles that share an edge (the halves of a quad) neither gap nor overlap;
// texture coordinates are interpolated linearly on screen and sampled nearest, as a software
// SDL_RenderGeometry does.
class TriangleRasterizer {
public:
    // Pixels as bytes R, G, B, A with straight alpha; `pitch` in bytes between rows.
    struct Target {
        std::uint8_t* pixels = nullptr;
        int width = 0;
        int height = 0;
        int pitch = 0;
        // Only columns clipLeft..clipRight-1 of rows clipTop..clipBottom-1 are written; by
        // default the whole target.
        int clipLeft = 0;
        int clipTop = 0;
        int clipRight = std::numeric_limits<int>::max();
        int clipBottom = std::numeric_limits<int>::max();
    };
    struct Vertex {
        Vec2 position;  // pixels from the target's top-left
        Vec2 uv;        // 0..1 across the texture, from its top-left
    };
    // Blends as SDL_BLENDMODE_BLEND does: color = src * a + dst * (1 - a), alpha = a + dstA *
    // (1 - a), with the texture's pixels tinted by `tint` (straight alpha, multiplied in) first;
    // opaque texels are copied, transparent ones skipped. Writes only inside the target and its
    // clip; samples only inside the texture. Returns false, drawing nothing, when a position is
    // not finite or too far off screen to walk in fixed point (the caller draws such a triangle
    // some other way); a triangle covering no pixel centre is drawn (as nothing).
    static bool fill(Target target, const PixelBuffer& texture, Vertex a, Vertex b, Vertex c,
                     Color32 tint = Color32{255, 255, 255, 255});
};

}  // namespace engine
