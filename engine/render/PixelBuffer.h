#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// An RGBA picture in memory with straight (not premultiplied) alpha, rows from the top, as
// textures are uploaded.
struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;

    PixelBuffer() = default;
    PixelBuffer(int w, int h, Color32 fill = Color32{0, 0, 0, 0})
        : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h), fill) {}

    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    Color32& at(int x, int y) {
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
    Color32 at(int x, int y) const {
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }

    // The smallest margin whose inner rectangle is wholly opaque (0 for an opaque picture),
    // so a backend can copy that part without blending; -1 when no such rectangle is left.
    int opaqueInset() const {
        int inset = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (at(x, y).a != 255)
                    inset = std::max(inset,
                                     1 + std::min(std::min(x, width - 1 - x), std::min(y, height - 1 - y)));
        return 2 * inset >= width || 2 * inset >= height ? -1 : inset;
    }
};

}  // namespace engine
