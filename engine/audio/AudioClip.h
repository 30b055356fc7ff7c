#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// A piece of sound in memory: float samples in [-1, 1], interleaved when stereo.
// Clips are immutable once made and shared (std::shared_ptr<const AudioClip>) between the
// sources that play them and the audio thread that mixes them.
//
// A clip may be made on first use: its length is known at once, its samples are made the
// first time anything asks for them (on any thread, exactly once). Most sounds a scene holds
// are never played in a run, and a run without a sound device needs none of them.
class AudioClip {
public:
    static constexpr int maxChannels = 2;
    using Maker = std::function<std::vector<float>()>;

    // Throws std::invalid_argument for a sample rate not above zero, a channel count other
    // than 1 or 2, or a sample count that is not a whole number of frames.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);
    // Made on first use: `make` gives the samples of `frames` frames (cut or padded with
    // silence to that). Throws as above for the rate and channels.
    AudioClip(std::string name, int sampleRate, int channels, size_t frames, Maker make);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    // Makes them now when they are not made yet.
    const std::vector<float>& samples() const;
    // The samples are made (never blocks).
    bool ready() const;
    // Frames: one sample per channel.
    size_t frameCount() const { return frames_; }
    // Seconds.
    double length() const { return static_cast<double>(frameCount()) / sampleRate_; }

private:
    struct Pending {
        Maker make;
        std::once_flag once;
        std::atomic<bool> made{false};
    };

    std::string name_;
    int sampleRate_;
    int channels_;
    size_t frames_ = 0;
    mutable std::vector<float> samples_;
    // Only for a clip made on first use; it keeps the clip movable.
    std::unique_ptr<Pending> pending_;
};

}  // namespace engine
