/*
 * Small helpers append little-endian numbers and four-letter tags to a byte vector, and larger
 * ones nest their results: a format body or sample bytes go into a chunk, and chunks go into a
 * RIFF file. Sizes are worked out from the finished inner bytes, so a caller builds from the
 * inside out. Size, alignment and tags can be overridden to make a file that contradicts itself.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Builds WAV files byte by byte, so tests can write both good files and every kind of bad one.
namespace wav_bytes {

using Bytes = std::vector<uint8_t>;

inline void put16(Bytes& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void put32(Bytes& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
inline void putTag(Bytes& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// A chunk whose size field says `declared` (the real body size unless given).
inline Bytes chunk(const char* tag, const Bytes& body, int64_t declared = -1) {
    Bytes b;
    putTag(b, tag);
    // A negative `declared` means the true size, so a test can still declare 0.
    put32(b, declared < 0 ? static_cast<uint32_t>(body.size()) : static_cast<uint32_t>(declared));
    b.insert(b.end(), body.begin(), body.end());
    // RIFF chunks start on even offsets. The pad byte is left out of the size field: a 3-byte body
    // says 3 but takes 4.
    if (body.size() % 2) b.push_back(0);
    return b;
}

inline Bytes fmtBody(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, int blockAlign = -1) {
    Bytes b;
    // Bytes per frame: 2 channels of 16 bits give 4.
    uint16_t align =
        blockAlign < 0 ? static_cast<uint16_t>(channels * bits / 8) : static_cast<uint16_t>(blockAlign);
    put16(b, tag);
    put16(b, channels);
    put32(b, rate);
    put32(b, rate * align);
    put16(b, align);
    put16(b, bits);
    return b;
}

inline Bytes riff(const std::vector<Bytes>& chunks, const char* magic = "RIFF", const char* form = "WAVE") {
    Bytes body;
    putTag(body, form);
    for (const auto& c : chunks) body.insert(body.end(), c.begin(), c.end());
    Bytes b;
    putTag(b, magic);
    put32(b, static_cast<uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

inline Bytes pcm16(const std::vector<int16_t>& samples) {
    Bytes b;
    for (int16_t s : samples) put16(b, static_cast<uint16_t>(s));
    return b;
}

inline Bytes float32(const std::vector<float>& samples) {
    Bytes b;
    for (float s : samples) {
        uint32_t bits;
        std::memcpy(&bits, &s, 4);
        put32(b, bits);
    }
    return b;
}

// A whole PCM 16-bit file.
inline Bytes pcmFile(uint16_t channels, uint32_t rate, const std::vector<int16_t>& samples) {
    return riff({chunk("fmt ", fmtBody(1, channels, rate, 16)), chunk("data", pcm16(samples))});
}

inline std::string asString(const Bytes& b) { return std::string(b.begin(), b.end()); }

}  // namespace wav_bytes
