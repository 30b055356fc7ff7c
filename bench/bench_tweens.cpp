// The frame cost of a table in motion: 5,000 tweens running at once on 1,000 objects (moves,
// scales, rotations, group fades and color tweens of 0.25 to 1 s, each started again when it
// ends, as cards and pop-ups do). Target: median frame under 0.5 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/MedianFrame.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/loop/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "foundation/tween/Anims.h"

using namespace foundation;

namespace {

using Modes = Anims::Modes;

constexpr int objectCount = 1000;
constexpr int tweensPerObject = 5;

// Keeps five tweens of its object running, each started again as soon as it ends.
class Animated : public engine::Component {
public:
    int seed = 0;

protected:
    void onFirstFrame() override {
        for (int k = 0; k < tweensPerObject; ++k) startSequence(loop(k));
    }

private:
    engine::Sequence loop(int kind) {
        const float length = 0.25f + 0.75f * static_cast<float>((seed * 7 + kind * 3) % 10) / 10.0f;
        const Modes mode = static_cast<Modes>(1 + (seed + kind) % 12);
        auto* image = getComponent<engine::Image>();
        for (int round = 0;; ++round) {
            const float dir = round % 2 ? -1.0f : 1.0f;
            switch (kind) {
                case 0:
                    co_await Anims::move(&transform(), {0, 0, 0}, {dir * 100, 50, 0}, length, 0, mode);
                    break;
                case 1:
                    co_await Anims::scale(&transform(), 0.5f, 1.2f, length, 0, mode);
                    break;
                case 2:
                    co_await Anims::rotate(&transform(), {0, 0, 0}, {0, 0, dir * 180}, length, 0, mode);
                    break;
                case 3:
                    // Not a conditional inside co_await: g++ 12 destroys such a temporary twice.
                    if (round % 2)
                        co_await Anims::fadeOut(&sceneObject(), length, 0, mode);
                    else
                        co_await Anims::fadeIn(&sceneObject(), length, 0, mode);
                    break;
                default:
                    co_await Anims::color(image, engine::Color::red(), engine::Color::blue(), length, 0.05f,
                                          mode);
                    break;
            }
        }
    }
};

void buildTable(engine::Scene& scene) {
    engine::Scene::Batch batch(scene);
    for (int r = 0; r < 20; ++r) {
        auto& row = scene.createRect("row");
        for (int i = 0; i < objectCount / 20; ++i) {
            auto& card = scene.createRect("card", &row);
            card.addComponent<engine::Image>();
            card.addComponent<engine::CanvasGroup>();
            card.addComponent<Animated>().seed = r * 50 + i;
        }
    }
}

void BM_TweenFrame(benchmark::State& state) {
    engine::Engine engine;
    engine.scenes().add("bench", buildTable);
    engine.scenes().loadNow("bench");
    engine::HeadlessBackend backend(engine);
    backend.step(10);  // past first frames

    reportMedianFrame(state, "tween frame", 0.5, [&] { backend.step(); });
    state.counters["tweens"] = static_cast<double>(engine.sequences().runningCount());
}

}  // namespace

BENCHMARK(BM_TweenFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK_MAIN();
