#pragma once

#include <span>
#include <vector>

#include "engine/backend/sdl/SdlAudioState.h"

namespace engine {

// The audio thread's side of the device, free of SDL so that it can be tested without one.
class SdlAudioMix {
public:
    // Writes the sum of the voices into out (interleaved frames of `channels` samples at
    // sampleRate), each at volume × masterVolume, resampled by pitch with linear
    // interpolation, looping or ending at the clip's end; the sum is held to [-1, 1].
    // Paused voices, and every voice when `paused`, give silence and keep their place.
    static void mix(std::span<SdlAudioVoice> voices, std::span<float> out, int channels, int sampleRate,
                    float masterVolume, bool paused);

    // Takes the main thread's latest state. Known voices keep their position unless the
    // main thread moved them; stopped and looping voices that are gone from it go; a
    // non-looping voice that is gone without a stop plays out what is left of it.
    void apply(const SdlAudioState& state);
    void render(std::span<float> out, int channels, int sampleRate);

    const std::vector<SdlAudioVoice>& voices() const { return live_; }

private:
    std::vector<SdlAudioVoice> live_;
    std::vector<SdlAudioVoice> next_;
    float masterVolume_ = 1.0f;
    bool paused_ = false;
};

}  // namespace engine
