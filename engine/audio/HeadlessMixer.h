#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace engine {

// The mixer that keeps time without making a sound: positions move by the frame time × pitch,
// loops wrap, non-looping voices end. Tests read its state; the SDL device builds on it.
class HeadlessMixer : public AudioMixer {
public:
    VoiceId play(AudioVoice voice) override;
    void stop(VoiceId id) override;
    std::optional<AudioVoice> voice(VoiceId id) const override;
    std::vector<std::pair<VoiceId, AudioVoice>> voices() const override { return voices_; }

    void setVolume(VoiceId id, float volume) override;
    void setPitch(VoiceId id, float pitch) override;
    void setLoop(VoiceId id, bool loop) override;
    void setPaused(VoiceId id, bool paused) override;
    void setPosition(VoiceId id, double seconds) override;

    void setMasterVolume(float volume) override;
    float masterVolume() const override { return masterVolume_; }
    void setAllPaused(bool paused) override { allPaused_ = paused; }
    bool allPaused() const override { return allPaused_; }

    void advance(float seconds) override;

    // The ranges every voice is held to; non-finite values leave the old one.
    static float clampVolume(float volume, float previous);
    static float clampPitch(float pitch, float previous);
    static double clampPosition(double seconds, const AudioClip& clip);

private:
    AudioVoice* find(VoiceId id);

    std::vector<std::pair<VoiceId, AudioVoice>> voices_;
    float masterVolume_ = 1.0f;
    bool allPaused_ = false;
};

}  // namespace engine
