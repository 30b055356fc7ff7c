#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// A WAV file that cannot be read; the message names the file and what is wrong with it.
class WavError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads RIFF/WAVE files of 16-bit PCM or 32-bit float samples, mono or stereo. Every
// length in the file is checked against the bytes that are really there before it is used,
// so a damaged or hostile file gives a WavError, never a read past the end.
class WavReader {
public:
    // Files larger than this are refused before they are read into memory.
    static constexpr std::uintmax_t maxFileBytes = 64u * 1024u * 1024u;

    static AudioClip read(std::string clipName, std::span<const uint8_t> bytes);
    static AudioClip readFile(std::string clipName, const std::filesystem::path& path);
};

}  // namespace engine
