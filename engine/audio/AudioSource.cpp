/*
 * Turns calls on a scene component into calls on the current AudioSystem's mixer, which is looked
 * up afresh each time and may be absent. The mixer holds the state of the voices; this side keeps
 * their ids, the settings and the handle of a delayed start. An id is not cleared when its voice
 * ends by itself, so questions about playback go to the mixer, where a stale id finds nothing.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessMixer.h"
#include "engine/base/Log.h"

namespace engine {

AudioMixer* AudioSource::mixer() const {
    auto* system = AudioSystem::find();
    return system ? &system->mixer() : nullptr;
}

AudioMixer* AudioSource::mixerToPlay(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip) {
        Log::warning("AudioSource '" + name() + "': no clip to play");
        return nullptr;
    }
    if (!isActiveAndEnabled()) {
        Log::warning("AudioSource '" + name() + "': cannot play while inactive or disabled");
        return nullptr;
    }
    auto* m = mixer();
    // The flag is not reset, so this warning comes once per source, while the two above repeat on
    // each failed attempt.
    if (!m && !warnedNoSystem_) {
        warnedNoSystem_ = true;
        Log::warning("AudioSource '" + name() + "': no AudioSystem exists, so nothing plays");
    }
    return m;
}

std::optional<AudioVoice> AudioSource::mainVoice() const {
    auto* m = mixer();
    return m && main_ ? m->voice(main_) : std::nullopt;
}

// A pending delayed start survives the change and will play the new clip, because play() reads
// clip_ when the wait ends.
void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) return;
    if (auto* m = mixer()) m->stop(main_);
    main_ = 0;
    clip_ = std::move(clip);
}

void AudioSource::applyVolume() {
    auto* m = mixer();
    if (!m) return;
    m->setVolume(main_, effectiveVolume());
    // With volume 0.5 and scale 0.4 a one-shot gets 0.2. Muting sends 0 but leaves volume_ and
    // scale alone, so unmuting restores the same level.
    for (const auto& shot : oneShots_) m->setVolume(shot.id, effectiveVolume() * shot.scale);
}

void AudioSource::setVolume(float volume) {
    volume_ = HeadlessMixer::clampVolume(volume, volume_);
    applyVolume();
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    applyVolume();
}

void AudioSource::setPitch(float pitch) {
    // The negated test also catches NaN, which a plain pitch <= 0 would let through.
    if (!(pitch > 0.0f))
        Log::warning("AudioSource '" + name() + "': pitch must be above 0, got " + std::to_string(pitch));
    pitch_ = HeadlessMixer::clampPitch(pitch, pitch_);
    auto* m = mixer();
    if (!m) return;
    m->setPitch(main_, pitch_);
    for (const auto& shot : oneShots_) m->setPitch(shot.id, pitch_);
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    if (auto* m = mixer()) m->setLoop(main_, loop_);
}

void AudioSource::play() {
    cancelDelayedStart();
    if (isPaused()) {
        unPause();
        return;
    }
    auto* m = mixerToPlay(clip_);
    if (!m) return;
    m->stop(main_);
    // A muted source still starts a voice, at volume 0, so unmuting later is heard from the point
    // the clip has reached.
    main_ = m->play(AudioVoice{clip_, effectiveVolume(), pitch_, loop_, false, 0.0});
}

void AudioSource::pause() {
    auto* m = mixer();
    if (!m) return;
    m->setPaused(main_, true);
    for (const auto& shot : oneShots_) m->setPaused(shot.id, true);
}

void AudioSource::unPause() {
    auto* m = mixer();
    if (!m) return;
    m->setPaused(main_, false);
    for (const auto& shot : oneShots_) m->setPaused(shot.id, false);
}

void AudioSource::stop() {
    cancelDelayedStart();
    if (auto* m = mixer()) {
        m->stop(main_);
        for (const auto& shot : oneShots_) m->stop(shot.id);
    }
    main_ = 0;
    oneShots_.clear();
}

// Called only before a new one-shot is added; until then ended ids may stay in the list, and the
// mixer's setters ignore them.
void AudioSource::pruneOneShots(AudioMixer& m) {
    std::erase_if(oneShots_, [&m](const OneShot& shot) { return !m.voice(shot.id); });
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    auto* m = mixerToPlay(clip);
    if (!m) return;
    pruneOneShots(*m);
    float scale = HeadlessMixer::clampVolume(volumeScale, 1.0f);
    VoiceId id = m->play(AudioVoice{std::move(clip), effectiveVolume() * scale, pitch_, false, false, 0.0});
    oneShots_.push_back({id, scale});
}

void AudioSource::cancelDelayedStart() {
    if (delayed_) stopSequence(std::exchange(delayed_, {}));
}

Sequence AudioSource::delayedStart(float seconds) {
    co_await waitSeconds(seconds);
    // The handle must be emptied before play(), whose cancelDelayedStart() would otherwise stop
    // the very sequence that is running it.
    delayed_ = {};
    play();
}

void AudioSource::playDelayed(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        play();
        return;
    }
    cancelDelayedStart();
    // Checked now so that a missing clip or disabled source is reported at the call; play() checks
    // again after the wait.
    if (!mixerToPlay(clip_)) return;
    delayed_ = startSequence(delayedStart(seconds));
}

bool AudioSource::isPlaying() const {
    auto v = mainVoice();
    return v && !v->paused;
}

bool AudioSource::isPaused() const {
    auto v = mainVoice();
    return v && v->paused;
}

float AudioSource::time() const {
    auto v = mainVoice();
    return v ? static_cast<float>(v->position) : 0.0f;
}

void AudioSource::setTime(float seconds) {
    if (auto* m = mixer()) m->setPosition(main_, seconds);
}

}  // namespace engine
