#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"

namespace engine {

// One voice as the audio thread plays it: the main thread's wishes plus the thread's own
// playback position. The position only jumps when the main thread starts or moves the
// voice, which it marks with a new seek number; otherwise the thread keeps its own time.
struct SdlAudioVoice {
    VoiceId id = 0;
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool paused = false;
    uint64_t seek = 0;
    double seekPosition = 0.0;  // seconds
    double frame = 0.0;         // clip frames; written by the mixing only
    bool ended = false;
};

}  // namespace engine
