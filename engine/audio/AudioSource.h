#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioMixer;

// A sound player on a scene object: one main voice for its clip, plus any number of
// one-shots that overlap it. It plays through the AudioSystem; without one it stays silent
// and says so once in the log. Disabling, deactivating or destroying it stops all its voices.
class AudioSource : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(std::shared_ptr<const AudioClip> clip) : clip_(std::move(clip)) {}

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // A different clip stops the main voice: nothing plays half of one clip's state on another.
    void setClip(std::shared_ptr<const AudioClip> clip);

    float volume() const { return volume_; }
    void setVolume(float volume);  // held to 0..1
    float pitch() const { return pitch_; }
    void setPitch(float pitch);  // above 0; held to AudioVoice::minPitch..maxPitch
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    bool mute() const { return mute_; }
    void setMute(bool mute);

    // Resumes when paused; otherwise (re)starts the clip from the beginning.
    void play();
    // Holds the main voice and the one-shots where they are.
    void pause();
    // Resumes a paused source; does nothing otherwise.
    void unPause();
    // Ends every voice and any delayed start.
    void stop();
    // Plays the clip once over whatever this source plays, at volume × volumeScale (0..1).
    // One-shots follow the source's volume, pitch, mute, pause and stop; play() leaves them be.
    void playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    // play() after this many seconds of scene time; a later call replaces an earlier one.
    void playDelayed(float seconds);

    // The main voice plays (started and not paused). A pending delayed start does not count.
    bool isPlaying() const;
    bool isPaused() const;
    // Seconds into the clip of the main voice; 0 when it is not playing or paused.
    float time() const;
    // Moves a playing or paused main voice, held to 0..the clip's length; ignored otherwise.
    void setTime(float seconds);

protected:
    void onDisable() override { stop(); }
    void onDestroy() override { stop(); }

private:
    struct OneShot {
        VoiceId id;
        float scale;
    };

    AudioMixer* mixer() const;
    AudioMixer* mixerToPlay(const std::shared_ptr<const AudioClip>& clip);
    std::optional<AudioVoice> mainVoice() const;
    float effectiveVolume() const { return mute_ ? 0.0f : volume_; }
    void applyVolume();
    void pruneOneShots(AudioMixer& mixer);
    void cancelDelayedStart();
    Sequence delayedStart(float seconds);

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    VoiceId main_ = 0;
    std::vector<OneShot> oneShots_;
    SequenceHandle delayed_;
    bool warnedNoSystem_ = false;
};

}  // namespace engine
