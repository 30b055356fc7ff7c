#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/sound/AudioModel.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"

namespace cardstest {

// The sources of a sound holder, each with a silent clip of its own, and the order in which they
// were started: poll() after a call or a frame notes every source that sounds and stops it, so a
// source played again is noted again. Needs the engine's audio system with its headless mixer.
class SoundLog {
public:
    struct Heard {
        std::string sound;
        float at;
    };

    // A new source for the holder's field `name`.
    app::AudioModel::Source source(engine::Scene& scene, const std::string& name) {
        constexpr int rate = 1000;
        auto clip = std::make_shared<const engine::AudioClip>(name, rate, 1, std::vector<float>(rate * 30));
        auto& s = scene.create(name).addComponent<engine::AudioSource>(clip);
        sources_.emplace_back(name, &s);
        return &s;
    }

    void poll(float now = 0.0f) {
        for (auto& [name, source] : sources_)
            if (source && source->isPlaying()) {
                heard.push_back({name, now});
                source->stop();
            }
    }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& h : heard) out.push_back(h.sound);
        return out;
    }
    // When the nth start of `sound` was heard; -1 when it was not.
    float at(const std::string& sound, int nth = 0) const {
        for (const auto& h : heard)
            if (h.sound == sound && nth-- == 0) return h.at;
        return -1.0f;
    }
    void clear() { heard.clear(); }

    std::vector<Heard> heard;

private:
    std::vector<std::pair<std::string, engine::Ref<engine::AudioSource>>> sources_;
};

}  // namespace cardstest
