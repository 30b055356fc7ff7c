/*
 * Carries the voice state from the thread that calls play, stop and advance to SDL's callback
 * thread. Changes to voices gather until publish() copies the live voices into pending_; render()
 * swaps that into incoming_ and applies it to mix_, which then fills the buffer. Seek numbers tell
 * the mix when to jump to a new position, and the stopped list tells it which missing voices to
 * cut off rather than let finish.
 */
#include "engine/backend/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <span>
#include <string>

#include "engine/base/Log.h"

namespace engine {

SdlAudioDevice::SdlAudioDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning(std::string("No sound: SDL audio did not start: ") + SDL_GetError());
        return;
    }
    audioStarted_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = preferredSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = bufferFrames;
    wanted.callback = &SdlAudioDevice::audioCallback;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    // Only the rate may differ: SDL converts anything else to what the device takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0 || got.freq <= 0) {
        Log::warning(std::string("No sound: no audio device opened: ") + SDL_GetError());
        if (device_ != 0) SDL_CloseAudioDevice(device_);
        device_ = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioStarted_ = false;
        return;
    }
    sampleRate_ = got.freq;
    channels_ = got.channels;
    // SDL opens a device paused, so the callback first runs after this call and finds the rate and
    // channel count already set.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    // Closing waits for a running callback, so nothing below is touched by it afterwards.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::audioCallback(void* self, uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    int frameBytes = static_cast<int>(sizeof(float)) * device->channels_;
    device->render(reinterpret_cast<float*>(stream), bytes / frameBytes);
}

void SdlAudioDevice::render(float* out, int frames) {
    bool fresh = false;
    {
        std::lock_guard lock(handOver_);
        if (fresh_) {
            std::swap(incoming_, pending_);
            fresh_ = false;
            fresh = true;
        }
    }
    if (fresh) {
        mix_.apply(incoming_);
        // These lists go back to pending_ at the next swap, where publish() appends to stopped;
        // leaving old ids in would hand them over again.
        incoming_.voices.clear();
        incoming_.stopped.clear();
    }
    mix_.render(std::span<float>(out, static_cast<size_t>(frames) * static_cast<size_t>(channels_)),
                channels_, sampleRate_);
}

void SdlAudioDevice::markSeek(VoiceId id) {
    // The number rises even for a move to the same position, so the mix still jumps there; it
    // starts at 1, leaving 0 for a voice without a mark. An unknown id gets none.
    if (auto v = voice(id)) seeks_[id] = Seek{++lastSeek_, v->position};
}

VoiceId SdlAudioDevice::play(AudioVoice voice) {
    if (isOpen() && voice.clip && !voice.clip->ready()) {
        if (voice.clip->length() > madeAtOnceSeconds)
            worker_.make(voice.clip);
        else
            voice.clip->samples();
    }
    VoiceId id = HeadlessMixer::play(std::move(voice));
    markSeek(id);
    return id;
}

void SdlAudioDevice::stop(VoiceId id) {
    // Also for a voice already over on this thread's clock: the audio thread may still be
    // playing out its last moments.
    if (id == 0) return;
    HeadlessMixer::stop(id);
    seeks_.erase(id);
    stopped_.push_back(id);
}

void SdlAudioDevice::setPosition(VoiceId id, double seconds) {
    HeadlessMixer::setPosition(id, seconds);
    markSeek(id);
}

void SdlAudioDevice::setMasterVolume(float volume) {
    HeadlessMixer::setMasterVolume(volume);
    publish();
}

void SdlAudioDevice::setAllPaused(bool paused) {
    HeadlessMixer::setAllPaused(paused);
    publish();  // the app may stop running frames right after this
}

void SdlAudioDevice::advance(float seconds) {
    HeadlessMixer::advance(seconds);
    publish();
}

void SdlAudioDevice::publish() {
    auto live = voices();
    // Voices that run out by themselves never pass through stop(), so their marks are dropped
    // here.
    std::erase_if(seeks_, [&live](const auto& entry) {
        return std::none_of(live.begin(), live.end(), [&](const auto& v) { return v.first == entry.first; });
    });
    if (!isOpen()) {
        stopped_.clear();
        return;
    }
    std::vector<SdlAudioVoice> handed;
    handed.reserve(live.size());
    for (auto& [id, v] : live) {
        auto seek = seeks_.find(id);
        // Hands over the position at the last seek, not the current one: the mix uses it only when
        // the number is new, and otherwise keeps its own frame.
        handed.push_back(SdlAudioVoice{id, std::move(v.clip), v.volume, v.pitch, v.loop, v.paused,
                                       seek != seeks_.end() ? seek->second.number : 0,
                                       seek != seeks_.end() ? seek->second.position : v.position, 0.0,
                                       false});
    }
    std::vector<SdlAudioVoice> old;
    {
        std::lock_guard lock(handOver_);
        // The replaced voices leave through old, declared outside the lock, so any clip they were
        // last to hold is freed after the lock is released.
        old.swap(pending_.voices);
        pending_.voices = std::move(handed);
        // Stops pile up until the audio thread has seen them.
        pending_.stopped.insert(pending_.stopped.end(), stopped_.begin(), stopped_.end());
        pending_.masterVolume = masterVolume();
        pending_.paused = allPaused();
        fresh_ = true;
    }
    stopped_.clear();
}

}  // namespace engine
