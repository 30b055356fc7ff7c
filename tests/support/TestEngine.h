#pragma once

#include <optional>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessMixer.h"

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/input/HeadlessPointer.h"
#include "engine/loop/Engine.h"

namespace testing_support {

enum class Sound { Off, HeadlessMixer };

// A headless engine stepped with a fixed frame time, for tests of anything built on it. With
// Sound::HeadlessMixer it also has the process's audio system, on a mixer that keeps the
// voices' state for the test to read.
class TestEngine {
public:
    explicit TestEngine(float frameTime = engine::HeadlessBackend::defaultFrameTime, Sound sound = Sound::Off)
        : backend(engine, frameTime), pointer(engine.input()) {
        if (sound == Sound::HeadlessMixer) audio.emplace(engine.scene());
    }
    explicit TestEngine(Sound sound) : TestEngine(engine::HeadlessBackend::defaultFrameTime, sound) {}

    engine::Scene& scene() { return engine.scene(); }
    engine::SceneObject& create(std::string name, engine::SceneObject* parent = nullptr) {
        return engine.scene().create(std::move(name), parent);
    }
    void step(int frames = 1) { backend.step(frames); }
    // Only with Sound::HeadlessMixer.
    engine::HeadlessMixer& mixer() { return static_cast<engine::HeadlessMixer&>(audio->mixer()); }
    int64_t frame() const { return engine.clock().frameCount(); }

    engine::Engine engine;
    engine::HeadlessBackend backend;
    // Scripted touches, mouse and keys; they take effect at the next step().
    engine::HeadlessPointer pointer;
    std::optional<engine::AudioSystem> audio;
};

}  // namespace testing_support
