#include "engine/audio/AudioClip.h"

#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {
    if (sampleRate_ <= 0)
        throw std::invalid_argument("audio clip '" + name_ + "': sample rate must be above zero, got " +
                                    std::to_string(sampleRate_));
    if (channels_ < 1 || channels_ > maxChannels)
        throw std::invalid_argument("audio clip '" + name_ + "': mono or stereo only, got " +
                                    std::to_string(channels_) + " channels");
    if (samples_.size() % static_cast<size_t>(channels_) != 0)
        throw std::invalid_argument("audio clip '" + name_ + "': " + std::to_string(samples_.size()) +
                                    " samples is not a whole number of " + std::to_string(channels_) +
                                    "-channel frames");
}

}  // namespace engine
