#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Ref.h"

namespace engine {

class Scene;
class SceneObject;

// The process's sound: a mixer, the clip library and the listener (master volume, pause).
// Whoever creates the Engine creates one next to it (one at a time, reached through
// current()), giving it the engine's scene and the output to use: a HeadlessMixer by default,
// the SDL device in a player build. It puts one kept scene object of its own into that scene, whose
// late-frame hook advances the mixer by the unscaled frame time, after every source has had
// its say in that frame, and whose app-pause hook holds all sound while the app is away.
class AudioSystem {
public:
    explicit AudioSystem(Scene& scene, std::unique_ptr<AudioMixer> mixer = nullptr,
                         std::filesystem::path assetsFolder = "assets");
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Throws std::logic_error when none exists.
    static AudioSystem& current();
    // Null when none exists.
    static AudioSystem* find();

    AudioMixer& mixer() { return *mixer_; }
    const AudioMixer& mixer() const { return *mixer_; }
    AudioLibrary& library() { return library_; }
    std::shared_ptr<const AudioClip> clip(std::string_view name) { return library_.clip(name); }

    void setMasterVolume(float volume) { mixer_->setMasterVolume(volume); }
    float masterVolume() const { return mixer_->masterVolume(); }
    // The listener's own pause, apart from the app's: sound resumes when neither holds it.
    void setPaused(bool paused);
    bool paused() const { return listenerPaused_; }
    bool appPaused() const { return appPaused_; }

    // What the system's frame hooks call; public for backends that deliver them otherwise.
    void advance(float seconds) { mixer_->advance(seconds); }
    void setAppPaused(bool paused);

private:
    void applyPause() { mixer_->setAllPaused(listenerPaused_ || appPaused_); }

    std::unique_ptr<AudioMixer> mixer_;
    AudioLibrary library_;
    Ref<SceneObject> clockObject_;
    bool listenerPaused_ = false;
    bool appPaused_ = false;
};

}  // namespace engine
