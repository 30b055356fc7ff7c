// The logic cost of one Golf frame while the deal flies the 40 table cards and the stock out,
// the busiest frames of the game. Target: median under 0.5 ms.
#include <benchmark/benchmark.h>

#include "bench/MedianFrame.h"
#include "cards/table/CardStack.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "games/golf/GolfScene.h"
#include "games/golf/GolfSolitaireGameController.h"

namespace {

void BM_GolfDealFrame(benchmark::State& state) {
    engine::Log::setStderrLevel(engine::LogLevel::Error);
    engine::Engine engine;
    engine.device().setScreenSize(540, 960);
    engine.store().setInt("FTUE_seen_GolfSolitaire", 1);
    golf::registerScenes(engine);
    engine.scenes().loadNow(golf::golfSceneName);
    engine::HeadlessBackend backend(engine);
    // The deal starts a second after the scene opens.
    backend.step(62);
    reportMedianFrame(state, "golf deal frame", 0.5, [&] { backend.step(); });
    state.counters["stock"] =
        static_cast<double>(golf::GolfSolitaireGameController::instance->drawStack->numCards());
}

}  // namespace

// The deal takes about 2.6 s: 150 frames at 60 a second lie inside it.
BENCHMARK(BM_GolfDealFrame)->Unit(benchmark::kMicrosecond)->Iterations(150)->Repetitions(5);
BENCHMARK_MAIN();
