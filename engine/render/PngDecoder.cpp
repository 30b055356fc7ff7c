/*
 * Turns PNG bytes into an RGBA PixelBuffer, or throws with the reason. decode reads the header and
 * checks the size limit, walks the chunks with requireWhole, and only then lets libpng open the
 * data and write into a buffer sized from what it reports. ImageGuard releases libpng's state on
 * every way out after that.
 */
#include "engine/render/PngDecoder.h"

#include <png.h>

#include <stdexcept>
#include <string>

#include "engine/bundle/PngHeader.h"

namespace engine {

namespace {

static_assert(sizeof(Color32) == 4, "pixels are handed to libpng as RGBA bytes");

// The cast through unsigned char keeps bytes above 127 from being sign-extended. The caller makes
// sure four bytes are there.
uint32_t bigEndian(std::string_view bytes, size_t at) {
    auto b = [&](size_t i) { return uint32_t(static_cast<unsigned char>(bytes[at + i])); };
    return (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
}

// libpng finishes a picture without reading its end chunk, so a file cut or damaged there would
// pass: the chunks are walked to the end chunk, and its checksum checked, first.
void requireWhole(std::string_view png) {
    // The first chunk follows the eight-byte signature.
    size_t at = 8;
    while (true) {
        // A chunk takes 12 bytes besides its data: length, type and checksum, four each.
        if (png.size() - at < 12) throw std::invalid_argument("PNG data is cut short");
        uint32_t length = bigEndian(png, at);
        if (length > 0x7fffffffu) throw std::invalid_argument("PNG chunk length out of range");
        // Comparing what is left, rather than adding to `at`, cannot overflow, and it keeps `at`
        // from passing the end on the next step.
        if (png.size() - at - 12 < length) throw std::invalid_argument("PNG data is cut short");
        if (png.substr(at + 4, 4) == "IEND") {
            // The checksum covers the type and the data but not the length, hence the start at `at
            // + 4`.
            if (PngHeader::crc32(png.substr(at + 4, 4 + length)) != bigEndian(png, at + 8 + length))
                throw std::invalid_argument("PNG end chunk CRC mismatch");
            return;
        }
        at += 12 + size_t{length};
    }
}

struct ImageGuard {
    png_image& image;
    ~ImageGuard() { png_image_free(&image); }
};

}  // namespace

PixelBuffer PngDecoder::decode(std::string_view png, uint32_t maxSide) {
    PngHeader header = PngHeader::read(png);
    if (header.width > maxSide || header.height > maxSide)
        throw std::invalid_argument("PNG is " + std::to_string(header.width) + "x" +
                                    std::to_string(header.height) + " pixels, more than the " +
                                    std::to_string(maxSide) + "x" + std::to_string(maxSide) + " allowed");
    requireWhole(png);

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ImageGuard guard{image};
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size()))
        throw std::invalid_argument(std::string("PNG cannot be read: ") + image.message);
    if (image.width != header.width || image.height != header.height)
        throw std::invalid_argument("PNG header is inconsistent");
    // Set between the two libpng calls: the first fills in the file's own format, the second
    // converts to the one found here.
    image.format = PNG_FORMAT_RGBA;
    PixelBuffer pixels(static_cast<int>(image.width), static_cast<int>(image.height));
    // A row stride of 0 means tightly packed rows, which is how PixelBuffer lays them out.
    if (!png_image_finish_read(&image, nullptr, pixels.pixels.data(), 0, nullptr))
        throw std::invalid_argument(std::string("PNG cannot be decoded: ") + image.message);
    return pixels;
}

}  // namespace engine
