// The logic cost of one Flenz21 frame while the deal flies the 52 cards onto the draw pile, the
// busiest frames of the game. Target: median under 0.5 ms.
#include <benchmark/benchmark.h>

#include "bench/MedianFrame.h"
#include "cards/table/CardStack.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "games/flenz21/Flenz21GameController.h"
#include "games/flenz21/Flenz21Scene.h"

namespace {

void BM_Flenz21DealFrame(benchmark::State& state) {
    engine::Log::setStderrLevel(engine::LogLevel::Error);
    engine::Engine engine;
    engine.device().setScreenSize(540, 960);
    engine.store().setInt("FTUE_seen_Flenz21", 1);
    flenz21::registerScenes(engine);
    engine.scenes().loadNow(flenz21::flenz21SceneName);
    engine::HeadlessBackend backend(engine);
    // The deal starts a second after the scene opens.
    backend.step(62);
    reportMedianFrame(state, "flenz21 deal frame", 0.5, [&] { backend.step(); });
    state.counters["drawPile"] =
        static_cast<double>(flenz21::Flenz21GameController::instance->drawStack->numCards());
}

}  // namespace

// The deal takes about 2.6 s: 150 frames at 60 a second lie inside it.
BENCHMARK(BM_Flenz21DealFrame)->Unit(benchmark::kMicrosecond)->Iterations(150)->Repetitions(5);
BENCHMARK_MAIN();
