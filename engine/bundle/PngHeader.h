#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// What a PNG file says about itself in its signature and header chunk. Decoding is the renderer's
// job; this only tells a picture from something else before it is stored or handed on.
struct PngHeader {
    static constexpr uint32_t maxSide = 16384;

    uint32_t width = 0;
    uint32_t height = 0;
    uint8_t bitDepth = 0;
    uint8_t colorType = 0;

    // Throws std::invalid_argument naming the problem: no PNG signature, a first chunk that is not
    // a well-formed IHDR (length, CRC, size 1..maxSide, a valid depth and color type pair).
    static PngHeader read(std::string_view png);
    static uint32_t crc32(std::string_view bytes);
};

}  // namespace engine
