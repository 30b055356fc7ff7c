#pragma once

#include <string>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/input/HeadlessPointer.h"
#include "engine/loop/Engine.h"

namespace testing_support {

// A headless engine stepped with a fixed frame time, for tests of anything built on it.
class TestEngine {
public:
    explicit TestEngine(float frameTime = engine::HeadlessBackend::defaultFrameTime)
        : backend(engine, frameTime), pointer(engine.input()) {}

    engine::Scene& scene() { return engine.scene(); }
    engine::SceneObject& create(std::string name, engine::SceneObject* parent = nullptr) {
        return engine.scene().create(std::move(name), parent);
    }
    void step(int frames = 1) { backend.step(frames); }
    int64_t frame() const { return engine.clock().frameCount(); }

    engine::Engine engine;
    engine::HeadlessBackend backend;
    // Scripted touches, mouse and keys; they take effect at the next step().
    engine::HeadlessPointer pointer;
};

}  // namespace testing_support
