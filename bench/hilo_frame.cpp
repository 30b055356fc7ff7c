// The logic cost of one Hi-Lo frame while the deck is dealt onto the stock, the busiest frames
// of the game (every card of the deck in flight). Target: median under 0.5 ms.
#include <benchmark/benchmark.h>

#include "bench/MedianFrame.h"
#include "cards/table/CardStack.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "games/hilo/HiloGameController.h"
#include "games/hilo/HiloScene.h"

namespace {

void BM_HiloDealFrame(benchmark::State& state) {
    engine::Log::setStderrLevel(engine::LogLevel::Error);
    engine::Engine engine;
    engine.device().setScreenSize(540, 960);
    hilo::registerScenes(engine);
    engine.scenes().loadNow(hilo::hiloSceneName);
    engine::HeadlessBackend backend(engine);
    // The deal starts a second after the scene opens.
    backend.step(66);
    reportMedianFrame(state, "hilo deal frame", 0.5, [&] { backend.step(); });
    state.counters["stock"] = static_cast<double>(hilo::HiloGameController::instance->drawStack->numCards());
}

}  // namespace

// The deal takes about 2.6 s: 90 frames at 60 a second lie inside it.
BENCHMARK(BM_HiloDealFrame)->Unit(benchmark::kMicrosecond)->Iterations(90)->Repetitions(5);
BENCHMARK_MAIN();
