/*
 * Turns the bytes of a WAV file into an AudioClip of float samples, or throws a WavError that
 * names the clip. read() walks the chunks, keeping the fmt fields and a view of the data bytes,
 * and judges the format only after the walk, before it converts a sample. readFile() loads a file
 * of limited size and passes it to read(), adding the path to a WavError from there.
 */
#include "engine/audio/WavReader.h"

#include <bit>
#include <cmath>
#include <fstream>
#include <optional>
#include <vector>

namespace engine {

namespace {

constexpr uint16_t formatPcm = 1;
constexpr uint16_t formatFloat = 3;
constexpr uint16_t formatExtensible = 0xFFFE;
constexpr uint32_t maxSampleRate = 384000;

// Little-endian whatever the host's byte order. Neither this nor u32 checks bounds, so the caller
// must know the bytes exist.
uint16_t u16(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

uint32_t u32(std::span<const uint8_t> b, size_t at) {
    // Widened before shifting, since a byte promoted to int and shifted by 24 could reach the sign
    // bit.
    return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
           (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

bool tagIs(std::span<const uint8_t> b, size_t at, const char (&tag)[5]) {
    for (size_t i = 0; i < 4; ++i)
        if (b[at + i] != static_cast<uint8_t>(tag[i])) return false;
    return true;
}

struct Format {
    uint16_t tag = 0;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
};

std::string formatName(uint16_t tag) {
    if (tag == formatPcm) return "PCM";
    if (tag == formatFloat) return "float";
    return "format tag " + std::to_string(tag);
}

}  // namespace

AudioClip WavReader::read(std::string clipName, std::span<const uint8_t> bytes) {
    // Only builds the error; the call site throws it. It refers to clipName, so it is not to be
    // used once the name has been moved into the clip.
    auto fail = [&](const std::string& why) -> WavError {
        return WavError("WAV '" + clipName + "': " + why);
    };

    if (bytes.size() < 12)
        throw fail("too short for a RIFF header (" + std::to_string(bytes.size()) + " bytes, needs 12)");
    if (!tagIs(bytes, 0, "RIFF") || !tagIs(bytes, 8, "WAVE")) throw fail("not a RIFF/WAVE file");

    std::optional<Format> format;
    std::span<const uint8_t> data;
    bool haveData = false;
    size_t at = 12;
    // Many writers get the RIFF size wrong, so the chunks are walked to the end of the bytes
    // that exist; each chunk's own size is what gets checked.
    while (bytes.size() - at >= 8) {
        uint32_t size = u32(bytes, at + 4);
        size_t body = at + 8;
        // Sizes are compared with what remains, not added to body first, so a huge size cannot
        // wrap the sum.
        size_t remaining = bytes.size() - body;
        if (tagIs(bytes, at, "fmt ")) {
            if (size > remaining)
                throw fail("fmt chunk says " + std::to_string(size) + " bytes but only " +
                           std::to_string(remaining) + " remain");
            if (size < 16) throw fail("fmt chunk is " + std::to_string(size) + " bytes, needs at least 16");
            Format f;
            f.tag = u16(bytes, body);
            f.channels = u16(bytes, body + 2);
            f.sampleRate = u32(bytes, body + 4);
            f.blockAlign = u16(bytes, body + 12);
            f.bitsPerSample = u16(bytes, body + 14);
            if (f.tag == formatExtensible) {
                // The real format is the first two bytes of the sub-format GUID.
                if (size < 40)
                    throw fail("extensible fmt chunk is " + std::to_string(size) + " bytes, needs 40");
                f.tag = u16(bytes, body + 24);
            }
            format = f;
        } else if (tagIs(bytes, at, "data")) {
            if (size > remaining)
                throw fail("data chunk says " + std::to_string(size) + " bytes but only " +
                           std::to_string(remaining) + " remain in the file");
            data = bytes.subspan(body, size);
            haveData = true;
            // The walk ends at the first data chunk, so a fmt chunk has to come before it to
            // count.
            break;
        } else if (size > remaining) {
            throw fail("chunk says " + std::to_string(size) + " bytes but only " + std::to_string(remaining) +
                       " remain");
        }
        // Chunks are padded to an even size; a missing pad byte at the very end is tolerated.
        size_t next = body + size + (size & 1u);
        // Keeps at within the bytes, which the unsigned subtraction in the loop condition relies
        // on. A 5-byte chunk whose body starts at 20 puts the next one at 26.
        if (next > bytes.size()) break;
        at = next;
    }

    if (!format) throw fail("no fmt chunk before the samples");
    if (!haveData) throw fail("no data chunk");
    const Format& f = *format;
    if (f.channels == 0) throw fail("zero channels");
    if (f.channels > AudioClip::maxChannels)
        throw fail("unsupported: " + std::to_string(f.channels) + " channels (mono or stereo only)");
    if (f.sampleRate == 0 || f.sampleRate > maxSampleRate)
        throw fail("sample rate " + std::to_string(f.sampleRate) + " is out of range");
    bool pcm16 = f.tag == formatPcm && f.bitsPerSample == 16;
    bool float32 = f.tag == formatFloat && f.bitsPerSample == 32;
    if (!pcm16 && !float32)
        throw fail("unsupported format: " + formatName(f.tag) + " " + std::to_string(f.bitsPerSample) +
                   "-bit (16-bit PCM or 32-bit float only)");
    size_t bytesPerSample = f.bitsPerSample / 8u;
    // Passing this also means blockAlign is not zero for the division below. 16-bit stereo needs 2
    // × 2 = 4, and ten data bytes then give two frames, or four samples.
    if (f.blockAlign != f.channels * bytesPerSample)
        throw fail("block align " + std::to_string(f.blockAlign) + " does not match " +
                   std::to_string(f.channels) + " channels of " + std::to_string(f.bitsPerSample) + " bits");

    // A trailing partial frame cannot be played; it is left out.
    size_t frames = data.size() / f.blockAlign;
    if (frames == 0) throw fail("no samples");
    std::vector<float> samples(frames * f.channels);
    for (size_t i = 0; i < samples.size(); ++i) {
        size_t offset = i * bytesPerSample;
        if (pcm16) {
            // The int16_t cast restores the sign: 0xC000 becomes -16384 and gives -0.5. Dividing
            // by 32768 maps the range to -1.0 up to just under 1.0.
            samples[i] = static_cast<float>(static_cast<int16_t>(u16(data, offset))) / 32768.0f;
        } else {
            float value = std::bit_cast<float>(u32(data, offset));
            samples[i] = std::isfinite(value) ? value : 0.0f;  // one NaN would silence the whole mix
        }
    }
    return AudioClip(std::move(clipName), static_cast<int>(f.sampleRate), f.channels, std::move(samples));
}

AudioClip WavReader::readFile(std::string clipName, const std::filesystem::path& path) {
    std::error_code error;
    auto size = std::filesystem::file_size(path, error);
    if (error)
        throw WavError("WAV '" + clipName + "': cannot read " + path.string() + ": " + error.message());
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (size > maxFileBytes)
        throw WavError("WAV '" + clipName + "': " + path.string() + " is " + std::to_string(size) +
                       " bytes, more than the " + std::to_string(maxFileBytes) + " allowed");
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // An empty file passes here, since reading zero bytes succeeds, and read() then refuses it as
    // too short.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        throw WavError("WAV '" + clipName + "': cannot read " + path.string());
    try {
        return read(std::move(clipName), bytes);
    } catch (const WavError& e) {
        // clipName was given away in the call above, but the caught message already holds the
        // name, so only the path is added.
        throw WavError(std::string(e.what()) + " (" + path.string() + ")");
    }
}

}  // namespace engine
