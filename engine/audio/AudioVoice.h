#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

// Names one voice in a mixer. Ids are unique for the life of the process and never reused,
// so an id kept past its voice's end can only miss, never reach another voice. 0 is none.
using VoiceId = uint64_t;

// One sound that a mixer plays: what the game side asked for and where it has got to.
struct AudioVoice {
    // Pitch is held to this range: zero would never end, and very high pitches only alias.
    static constexpr float minPitch = 0.01f;
    static constexpr float maxPitch = 8.0f;

    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;  // 0..1, before the master volume
    float pitch = 1.0f;   // playback speed; above 0
    bool loop = false;
    bool paused = false;
    double position = 0.0;  // seconds into the clip
};

}  // namespace engine
