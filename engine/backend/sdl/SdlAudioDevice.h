#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "engine/audio/ClipWorker.h"
#include "engine/audio/HeadlessMixer.h"
#include "engine/backend/sdl/SdlAudioMix.h"
#include "engine/backend/sdl/SdlAudioState.h"

namespace engine {

// The player's sound output: the default SDL audio device (stereo float at 48 kHz, or the
// rate the device prefers), fed by our own mixer on SDL's audio thread. The voice state of
// the HeadlessMixer stays the truth for game code; once a frame, and whenever the listener
// changes, it is handed to the audio thread under a briefly held lock.
// Without a device (SDL audio does not start, or no device opens) it logs one line and
// carries on silently, the voice state working as before, and makes no clip's samples.
// A clip made on first use is made when it first plays: a short one at once, a long one (a
// music loop, which would hold up a frame) on a worker, its voice starting once it is made.
class SdlAudioDevice : public HeadlessMixer {
public:
    static constexpr int preferredSampleRate = 48000;
    static constexpr int bufferFrames = 1024;
    // Clips longer than this are made on the worker.
    static constexpr double madeAtOnceSeconds = 2.5;

    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool isOpen() const { return device_ != 0; }
    // Of the opened device; 0 without one.
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }

    VoiceId play(AudioVoice voice) override;
    void stop(VoiceId id) override;
    void setPosition(VoiceId id, double seconds) override;
    void setMasterVolume(float volume) override;
    void setAllPaused(bool paused) override;
    void advance(float seconds) override;

private:
    struct Seek {
        uint64_t number;
        double position;
    };

    static void audioCallback(void* self, uint8_t* stream, int bytes);
    void render(float* out, int frames);
    void markSeek(VoiceId id);
    void publish();

    // Main thread.
    std::map<VoiceId, Seek> seeks_;
    uint64_t lastSeek_ = 0;
    std::vector<VoiceId> stopped_;

    std::mutex handOver_;
    SdlAudioState pending_;  // guarded by handOver_
    bool fresh_ = false;     // guarded by handOver_

    // Audio thread.
    SdlAudioState incoming_;
    SdlAudioMix mix_;

    uint32_t device_ = 0;
    bool audioStarted_ = false;
    int sampleRate_ = 0;
    int channels_ = 0;
    // Last, so that it is gone (its thread joined) before anything above.
    ClipWorker worker_;
};

}  // namespace engine
