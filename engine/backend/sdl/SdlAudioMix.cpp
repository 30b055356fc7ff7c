#include "engine/backend/sdl/SdlAudioMix.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// One channel of a clip at a fractional frame. Past the last frame a loop reads on from its
// start, and a one-time clip fades into silence.
float sampleAt(const std::vector<float>& s, size_t frames, int channels, double frame, int channel,
               bool loop) {
    auto i = static_cast<size_t>(frame);
    auto f = static_cast<float>(frame - static_cast<double>(i));
    float a = s[i * static_cast<size_t>(channels) + static_cast<size_t>(channel)];
    float b = 0.0f;
    if (i + 1 < frames)
        b = s[(i + 1) * static_cast<size_t>(channels) + static_cast<size_t>(channel)];
    else if (loop)
        b = s[static_cast<size_t>(channel)];
    return a + (b - a) * f;
}

// Keeps a voice's position inside its clip; false when a one-time voice has run out.
bool wrap(SdlAudioVoice& v, double frames) {
    if (v.frame < frames) return true;
    if (!v.loop) {
        v.ended = true;
        return false;
    }
    v.frame = std::fmod(v.frame, frames);
    return true;
}

const SdlAudioVoice* findVoice(const std::vector<SdlAudioVoice>& voices, VoiceId id) {
    for (const auto& v : voices)
        if (v.id == id) return &v;
    return nullptr;
}

}  // namespace

void SdlAudioMix::mix(std::span<SdlAudioVoice> voices, std::span<float> out, int channels, int sampleRate,
                      float masterVolume, bool paused) {
    std::fill(out.begin(), out.end(), 0.0f);
    if (paused || channels <= 0 || sampleRate <= 0) return;
    size_t outFrames = out.size() / static_cast<size_t>(channels);
    for (auto& v : voices) {
        // A clip still being made waits at its start; this thread never makes one itself.
        if (v.ended || v.paused || !v.clip || v.clip->frameCount() == 0 || !v.clip->ready()) continue;
        const auto& s = v.clip->samples();
        size_t frames = v.clip->frameCount();
        int clipChannels = v.clip->channels();
        double step = static_cast<double>(v.pitch) * v.clip->sampleRate() / sampleRate;
        float gain = v.volume * masterVolume;
        for (size_t k = 0; k < outFrames; ++k) {
            if (!wrap(v, static_cast<double>(frames))) break;
            float left = sampleAt(s, frames, clipChannels, v.frame, 0, v.loop);
            float right = clipChannels > 1 ? sampleAt(s, frames, clipChannels, v.frame, 1, v.loop) : left;
            float* frameOut = out.data() + k * static_cast<size_t>(channels);
            if (channels == 1) {
                frameOut[0] += gain * 0.5f * (left + right);
            } else {
                frameOut[0] += gain * left;
                frameOut[1] += gain * right;
            }
            v.frame += step;
        }
        wrap(v, static_cast<double>(frames));
    }
    for (float& sample : out) sample = std::clamp(sample, -1.0f, 1.0f);
}

void SdlAudioMix::apply(const SdlAudioState& state) {
    next_.clear();
    for (const auto& wanted : state.voices) {
        if (!wanted.clip) continue;
        SdlAudioVoice v = wanted;
        const SdlAudioVoice* known = findVoice(live_, wanted.id);
        if (known && known->seek == wanted.seek) {
            v.frame = known->frame;
            v.ended = known->ended;
        } else {
            v.frame = std::max(0.0, wanted.seekPosition) * wanted.clip->sampleRate();
            v.ended = false;
        }
        next_.push_back(std::move(v));
    }
    for (auto& v : live_) {
        bool gone = !findVoice(state.voices, v.id);
        bool stopped = std::find(state.stopped.begin(), state.stopped.end(), v.id) != state.stopped.end();
        if (gone && !stopped && !v.loop && !v.ended) next_.push_back(std::move(v));
    }
    live_.swap(next_);
    next_.clear();
    masterVolume_ = state.masterVolume;
    paused_ = state.paused;
}

void SdlAudioMix::render(std::span<float> out, int channels, int sampleRate) {
    // Ended voices stay until the main thread lets go of them too; dropping one sooner
    // would make the next hand-over start it again.
    mix(live_, out, channels, sampleRate, masterVolume_, paused_);
}

}  // namespace engine
