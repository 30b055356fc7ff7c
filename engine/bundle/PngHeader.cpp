/*
 * Checks the first 33 bytes of a PNG and copies its size, bit depth and colour type out.
 * PngHeader::read goes from the signature to the chunk's length, name and CRC, and only then to
 * the values, throwing at the first mismatch. Bytes after the header chunk are not looked at.
 */
#include "engine/bundle/PngHeader.h"

#include <array>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

uint32_t bigEndian(std::string_view bytes, size_t at) {
    // Through unsigned char first: where char is signed, 0x89 would widen to 0xffffff89 and spill
    // into the higher bytes. The caller must make sure that four bytes exist at `at`.
    auto b = [&](size_t i) { return uint32_t(static_cast<unsigned char>(bytes[at + i])); };
    return (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
}

bool validDepth(uint8_t colorType, uint8_t depth) {
    switch (colorType) {
        case 0:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2:
        case 4:
        case 6:
            return depth == 8 || depth == 16;
        default:
            return false;
    }
}

}  // namespace

uint32_t PngHeader::crc32(std::string_view bytes) {
    // Built once, on the first call. Entry n is byte n after eight shifts of the bit-reflected
    // CRC, so the loop below handles a whole byte per look-up.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xffffffffu;
    for (unsigned char b : bytes) c = table[(c ^ b) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

PngHeader PngHeader::read(std::string_view png) {
    static constexpr std::string_view signature("\x89PNG\r\n\x1a\n", 8);
    if (png.size() < 8 || png.substr(0, 8) != signature) throw std::invalid_argument("no PNG signature");
    // signature, chunk length, "IHDR", 13 bytes of header, CRC
    if (png.size() < 33) throw std::invalid_argument("PNG too short for its header chunk");
    if (bigEndian(png, 8) != 13 || png.substr(12, 4) != "IHDR")
        throw std::invalid_argument("PNG does not start with an IHDR chunk");
    // The CRC covers the chunk's name and data but not its length: 4 + 13 = 17 bytes from offset
    // 12, which puts the stored value at 29.
    if (crc32(png.substr(12, 17)) != bigEndian(png, 29))
        throw std::invalid_argument("PNG header chunk CRC mismatch");
    PngHeader h;
    h.width = bigEndian(png, 16);
    h.height = bigEndian(png, 20);
    h.bitDepth = static_cast<uint8_t>(png[24]);
    h.colorType = static_cast<uint8_t>(png[25]);
    if (h.width == 0 || h.height == 0 || h.width > maxSide || h.height > maxSide)
        throw std::invalid_argument("PNG size " + std::to_string(h.width) + "x" + std::to_string(h.height) +
                                    " outside 1.." + std::to_string(maxSide));
    if (!validDepth(h.colorType, h.bitDepth))
        throw std::invalid_argument("PNG bit depth and colour type do not match");
    if (png[26] != 0 || png[27] != 0 || (png[28] != 0 && png[28] != 1))
        throw std::invalid_argument("PNG header names an unknown compression, filter or interlace method");
    return h;
}

}  // namespace engine
