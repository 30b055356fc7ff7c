// The cost of one engine frame for a busy scene: 1,000 objects in a hierarchy, 200 running
// step sequences and 500 transforms changing every frame. Target: median under 0.25 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/MedianFrame.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Transform.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"

namespace {

// Adds the elapsed time to phase and derives both position and rotation from it, so the transform
// keeps changing: at phase 2 the position is (2, -2, 0) and the z angle 20.
class Mover : public engine::Component {
public:
    float phase = 0.0f;

protected:
    void onFrame() override {
        phase += engine::Time::deltaTime();
        transform().setLocalPosition({phase, -phase, 0.0f});
        transform().setLocalEulerAngles({0.0f, 0.0f, phase * 10.0f});
    }
};

class Stepper : public engine::Component {
public:
    int steps = 0;

protected:
    void onFirstFrame() override { startSequence(run()); }

private:
    engine::Sequence run() {
        // Never ends, so the sequence stays among the running ones. The awaits hand control back
        // to the engine; without them this loop would hang the frame.
        for (;;) {
            ++steps;
            co_await engine::nextFrame();
            co_await engine::waitSeconds(0.05f);
        }
    }
};

// Each root brings 1 + 9 * (1 + 10) = 100 objects, so the ten roots make 1,000.
void buildScene(engine::Scene& scene) {
    int objects = 0, movers = 0, steppers = 0;
    auto decorate = [&](engine::SceneObject& o) {
        ++objects;
        // The count is raised before this test, so objects 2, 4, ... 1,000 give exactly 500
        // movers, and the multiples of five below exactly 200 steppers. Every tenth object carries
        // both.
        if (movers < 500 && objects % 2 == 0) {
            o.addComponent<Mover>();
            ++movers;
        }
        if (steppers < 200 && objects % 5 == 0) {
            o.addComponent<Stepper>();
            ++steppers;
        }
    };
    for (int r = 0; r < 10; ++r) {
        auto& root = scene.create("root");
        decorate(root);
        for (int c = 0; c < 9; ++c) {
            auto& child = scene.create("child", &root);
            decorate(child);
            for (int l = 0; l < 10; ++l) decorate(scene.create("leaf", &child));
        }
    }
}

void BM_EngineFrame(benchmark::State& state) {
    engine::Engine engine;
    engine.scenes().add("bench", buildScene);
    engine.scenes().loadNow("bench");
    engine::HeadlessBackend backend(engine);
    backend.step(10);  // past first frames

    reportMedianFrame(state, "engine frame", 0.25, [&] { backend.step(); });
    // Read after the measured frames, these show whether the load was still the intended 1,000
    // objects and 200 sequences.
    state.counters["objects"] = static_cast<double>(engine.scene().objectCount());
    state.counters["sequences"] = static_cast<double>(engine.sequences().runningCount());
}

}  // namespace

BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK_MAIN();
