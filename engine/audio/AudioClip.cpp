/*
 * Holds sound samples that are either given at construction or produced by a callback on first
 * request. Both constructors check the format, and frame count and length are known from then on.
 * For a deferred clip, samples() runs the callback once under a once_flag and publishes the result
 * through an atomic flag, which ready() reads without waiting.
 */
#include "engine/audio/AudioClip.h"

#include <stdexcept>

namespace engine {

namespace {

void checkFormat(const std::string& name, int sampleRate, int channels) {
    if (sampleRate <= 0)
        throw std::invalid_argument("audio clip '" + name + "': sample rate must be above zero, got " +
                                    std::to_string(sampleRate));
    if (channels < 1 || channels > AudioClip::maxChannels)
        throw std::invalid_argument("audio clip '" + name + "': mono or stereo only, got " +
                                    std::to_string(channels) + " channels");
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {
    // Runs before the remainder below, since zero channels would divide by zero. It reads name_
    // because the parameter has already been moved from.
    checkFormat(name_, sampleRate_, channels_);
    if (samples_.size() % static_cast<size_t>(channels_) != 0)
        throw std::invalid_argument("audio clip '" + name_ + "': " + std::to_string(samples_.size()) +
                                    " samples is not a whole number of " + std::to_string(channels_) +
                                    "-channel frames");
    frames_ = samples_.size() / static_cast<size_t>(channels_);
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, size_t frames, Maker make)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), frames_(frames),
      pending_(std::make_unique<Pending>()) {
    checkFormat(name_, sampleRate_, channels_);
    pending_->make = std::move(make);
}

const std::vector<float>& AudioClip::samples() const {
    // The acquire load pairs with the release store below: a thread that sees made as true also
    // sees the finished samples_ and skips call_once. Threads arriving during the making wait
    // inside call_once.
    if (pending_ && !pending_->made.load(std::memory_order_acquire)) {
        std::call_once(pending_->once, [this] {
            std::vector<float> made = pending_->make ? pending_->make() : std::vector<float>{};
            // Holds the buffer to the promised length: 100 stereo frames need 200 values, so 150
            // gain 50 zeros and 250 lose the last 50.
            made.resize(frames_ * static_cast<size_t>(channels_), 0.0f);
            samples_ = std::move(made);
            // Frees whatever the callback captured. If the callback throws, this is not reached
            // and the once_flag stays unset, so the next call tries again.
            pending_->make = nullptr;
            pending_->made.store(true, std::memory_order_release);
        });
    }
    return samples_;
}

bool AudioClip::ready() const { return !pending_ || pending_->made.load(std::memory_order_acquire); }

}  // namespace engine
