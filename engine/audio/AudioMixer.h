#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/audio/AudioVoice.h"

namespace engine {

// Where sources send their voices. A mixer keeps every voice's state on the main thread,
// so game code and tests can read positions and volumes whatever the output is.
// A voice that reaches the end of its clip without looping ends by itself: its id stops
// being found.
class AudioMixer {
public:
    virtual ~AudioMixer() = default;

    // Starts a voice at voice.position; a voice without a clip is refused (returns 0).
    virtual VoiceId play(AudioVoice voice) = 0;
    virtual void stop(VoiceId id) = 0;
    // The voice's state, or nothing once it has ended or been stopped.
    virtual std::optional<AudioVoice> voice(VoiceId id) const = 0;
    // Every live voice in start order.
    virtual std::vector<std::pair<VoiceId, AudioVoice>> voices() const = 0;

    // Each setter ignores an id that is not live.
    virtual void setVolume(VoiceId id, float volume) = 0;
    virtual void setPitch(VoiceId id, float pitch) = 0;
    virtual void setLoop(VoiceId id, bool loop) = 0;
    virtual void setPaused(VoiceId id, bool paused) = 0;
    virtual void setPosition(VoiceId id, double seconds) = 0;

    // The listener: a volume over every voice, and one switch that holds them all.
    virtual void setMasterVolume(float volume) = 0;
    virtual float masterVolume() const = 0;
    virtual void setAllPaused(bool paused) = 0;
    virtual bool allPaused() const = 0;

    // Moves every playing voice on by seconds × its pitch; called once per frame.
    virtual void advance(float seconds) = 0;
};

}  // namespace engine
