#pragma once

#include <cstdint>
#include <string_view>

#include "engine/render/PixelBuffer.h"

namespace engine {

// PNG bytes from memory to straight-alpha RGBA pixels (any bit depth, palette, grey or
// interlaced picture), through libpng's simplified reader. What is not one whole, well-formed
// picture of at most `maxSide` pixels a side is refused from its header and chunk lengths
// before any pixel memory is taken.
class PngDecoder {
public:
    // Throws std::invalid_argument with the reason.
    static PixelBuffer decode(std::string_view png, uint32_t maxSide);
};

}  // namespace engine
