#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/bundle/PngHeader.h"
#include "engine/render/PixelBuffer.h"

namespace engine::test {

inline void putBigEndian(std::string& out, uint32_t v) {
    for (int i = 3; i >= 0; --i) out.push_back(char((v >> (8 * i)) & 0xff));
}

inline std::string pngChunk(const std::string& type, const std::string& data) {
    std::string out;
    putBigEndian(out, uint32_t(data.size()));
    out += type + data;
    putBigEndian(out, PngHeader::crc32(type + data));
    return out;
}

// PNG color types the encoder writes, 8 bits a channel.
enum class PngColor { Grey = 0, Rgb = 2, Rgba = 6 };

// A real PNG of `pixels` (grey takes the red channel), its data in stored (uncompressed) zlib
// blocks, so tests need no compressor and every byte of it is known.
inline std::string encodePng(const PixelBuffer& pixels, PngColor color = PngColor::Rgba) {
    const int channels = color == PngColor::Grey ? 1 : color == PngColor::Rgb ? 3 : 4;
    std::string raw;
    for (int y = 0; y < pixels.height; ++y) {
        raw.push_back('\0');  // filter: none
        for (int x = 0; x < pixels.width; ++x) {
            Color32 p = pixels.at(x, y);
            const char bytes[4] = {char(p.r), char(p.g), char(p.b), char(p.a)};
            raw.append(bytes, static_cast<size_t>(channels));
        }
    }
    std::string zlib("\x78\x01", 2);
    for (size_t at = 0; at == 0 || at < raw.size(); at += 65535) {
        size_t n = std::min<size_t>(65535, raw.size() - at);
        zlib.push_back(at + n >= raw.size() ? '\x01' : '\x00');
        zlib.push_back(char(n & 0xff));
        zlib.push_back(char(n >> 8));
        zlib.push_back(char(~n & 0xff));
        zlib.push_back(char((~n >> 8) & 0xff));
        zlib.append(raw, at, n);
    }
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    putBigEndian(zlib, (b << 16) | a);

    std::string ihdr;
    putBigEndian(ihdr, uint32_t(pixels.width));
    putBigEndian(ihdr, uint32_t(pixels.height));
    ihdr += std::string{'\x08', char(color), '\0', '\0', '\0'};
    return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr) + pngChunk("IDAT", zlib) +
           pngChunk("IEND", "");
}

}  // namespace engine::test
