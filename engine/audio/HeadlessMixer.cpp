/*
 * Keeps a list of playing voices and moves them through their clips by elapsed time alone. play()
 * bounds a voice's settings and files it under a new id; the setters look it up by that id and do
 * nothing once it is gone. Only stop() and advance() remove voices, so one set to its end stays
 * listed until time next moves.
 */
#include "engine/audio/HeadlessMixer.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

namespace {
// One counter for all instances, so two mixers do not hand out the same id; 0 is left to mean that
// nothing was played.
std::atomic<VoiceId> lastVoiceId{0};
}

float HeadlessMixer::clampVolume(float volume, float previous) {
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : previous;
}

float HeadlessMixer::clampPitch(float pitch, float previous) {
    return std::isfinite(pitch) ? std::clamp(pitch, AudioVoice::minPitch, AudioVoice::maxPitch) : previous;
}

double HeadlessMixer::clampPosition(double seconds, const AudioClip& clip) {
    return std::isfinite(seconds) ? std::clamp(seconds, 0.0, clip.length()) : 0.0;
}

VoiceId HeadlessMixer::play(AudioVoice voice) {
    if (!voice.clip) return 0;
    voice.volume = clampVolume(voice.volume, 1.0f);
    voice.pitch = clampPitch(voice.pitch, 1.0f);
    voice.position = clampPosition(voice.position, *voice.clip);
    VoiceId id = ++lastVoiceId;
    voices_.emplace_back(id, std::move(voice));
    return id;
}

void HeadlessMixer::stop(VoiceId id) {
    std::erase_if(voices_, [id](const auto& v) { return v.first == id; });
}

// The pointer is good only until voices_ next grows or shrinks, so use it at once.
AudioVoice* HeadlessMixer::find(VoiceId id) {
    for (auto& [vid, v] : voices_)
        if (vid == id) return &v;
    return nullptr;
}

std::optional<AudioVoice> HeadlessMixer::voice(VoiceId id) const {
    for (const auto& [vid, v] : voices_)
        if (vid == id) return v;
    return std::nullopt;
}

void HeadlessMixer::setVolume(VoiceId id, float volume) {
    if (auto* v = find(id)) v->volume = clampVolume(volume, v->volume);
}

void HeadlessMixer::setPitch(VoiceId id, float pitch) {
    if (auto* v = find(id)) v->pitch = clampPitch(pitch, v->pitch);
}

void HeadlessMixer::setLoop(VoiceId id, bool loop) {
    if (auto* v = find(id)) v->loop = loop;
}

void HeadlessMixer::setPaused(VoiceId id, bool paused) {
    if (auto* v = find(id)) v->paused = paused;
}

void HeadlessMixer::setPosition(VoiceId id, double seconds) {
    if (auto* v = find(id)) v->position = clampPosition(seconds, *v->clip);
}

void HeadlessMixer::setMasterVolume(float volume) { masterVolume_ = clampVolume(volume, masterVolume_); }

void HeadlessMixer::advance(float seconds) {
    if (allPaused_ || !std::isfinite(seconds) || seconds <= 0.0f) return;
    std::erase_if(voices_, [seconds](auto& entry) {
        AudioVoice& v = entry.second;
        if (v.paused) return false;
        double length = v.clip->length();
        v.position += static_cast<double>(seconds) * v.pitch;
        if (v.position < length) return false;
        // The length test also keeps fmod from dividing by zero.
        if (!v.loop || length <= 0.0) return true;
        // A step can span several loops, which one subtraction would not undo: position 5.0 in a
        // 2-second clip becomes 1.0.
        v.position = std::fmod(v.position, length);
        return false;
    });
}

}  // namespace engine
