#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// A piece of sound in memory: float samples in [-1, 1], interleaved when stereo.
// Clips are immutable once made and shared (std::shared_ptr<const AudioClip>) between the
// sources that play them and the audio thread that mixes them.
class AudioClip {
public:
    static constexpr int maxChannels = 2;

    // Throws std::invalid_argument for a sample rate not above zero, a channel count other
    // than 1 or 2, or a sample count that is not a whole number of frames.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    const std::vector<float>& samples() const { return samples_; }
    // Frames: one sample per channel.
    size_t frameCount() const { return samples_.size() / static_cast<size_t>(channels_); }
    // Seconds.
    double length() const { return static_cast<double>(frameCount()) / sampleRate_; }

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<float> samples_;
};

}  // namespace engine
