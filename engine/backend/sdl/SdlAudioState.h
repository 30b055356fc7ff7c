#pragma once

#include <vector>

#include "engine/backend/sdl/SdlAudioVoice.h"

namespace engine {

// What the main thread hands to the audio thread: every live voice, the voices stopped since
// the last hand-over (a non-looping voice missing from `voices` without being stopped has
// merely reached its end on the main thread's clock and may still be sounding), and the
// listener.
struct SdlAudioState {
    std::vector<SdlAudioVoice> voices;
    std::vector<VoiceId> stopped;
    float masterVolume = 1.0f;
    bool paused = false;
};

}  // namespace engine
