#pragma once

#include "engine/math/Rect.h"
#include "engine/render/PixelBuffer.h"

namespace engine {

// Resamples part of a picture to a new pixel size, for backends that blit pictures at the size
// they show rather than scaling every pixel of every frame.
class PixelScaler {
public:
    // `texels` is the part of `source` to use, in pixels from the top-left (fractions allowed);
    // samples never reach outside it, so neighbouring parts of an atlas or a nine-slice picture
    // do not bleed in. Shrinking averages the source pixels under each output pixel, weighted by
    // how much of each it covers, so thin lines fade instead of breaking up; growing is
    // bilinear. Colors are weighted by alpha, so transparent pixels lend no color to edges.
    // An empty result for a non-positive size or an empty part.
    static PixelBuffer scale(const PixelBuffer& source, Rect texels, int width, int height);
};

}  // namespace engine
