#include "engine/audio/AudioSystem.h"

#include <stdexcept>

#include "engine/audio/HeadlessMixer.h"
#include "engine/base/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

AudioSystem* currentSystem = nullptr;

// The system's hold on the frame. Audio keeps real time, so the time scale does not bend it.
class AudioFrameClock : public Component {
public:
    explicit AudioFrameClock(AudioSystem& system) : system_(system) {}

protected:
    void onLateFrame() override { system_.advance(scene().clock().unscaledDeltaTime()); }
    void onAppPause(bool paused) override { system_.setAppPaused(paused); }

private:
    // The system destroys this component before it goes, so the reference never dangles.
    AudioSystem& system_;
};

}  // namespace

AudioSystem::AudioSystem(Scene& scene, std::unique_ptr<AudioMixer> mixer, std::filesystem::path assetsFolder)
    : mixer_(mixer ? std::move(mixer) : std::make_unique<HeadlessMixer>()),
      library_(std::move(assetsFolder)) {
    if (currentSystem) throw std::logic_error("Only one AudioSystem may exist at a time");
    SceneObject& object = scene.create("AudioSystem");
    object.keepAcrossLoads();
    object.addComponent<AudioFrameClock>(*this);
    clockObject_ = Ref<SceneObject>(object);
    appPaused_ = scene.appPaused();
    applyPause();
    currentSystem = this;
}

AudioSystem::~AudioSystem() {
    // The engine may already be gone, with its scene and this object in it.
    if (auto* object = clockObject_.get()) object->scene().destroyNow(*object);
    currentSystem = nullptr;
}

AudioSystem& AudioSystem::current() {
    if (!currentSystem) throw std::logic_error("No AudioSystem exists");
    return *currentSystem;
}

AudioSystem* AudioSystem::find() { return currentSystem; }

void AudioSystem::setPaused(bool paused) {
    listenerPaused_ = paused;
    applyPause();
}

void AudioSystem::setAppPaused(bool paused) {
    appPaused_ = paused;
    applyPause();
}

}  // namespace engine
