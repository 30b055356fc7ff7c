// The logic cost of one Cribbage frame while the deck flies into the draw pile and the first
// round is drawn, the busiest frames of the game. Target: median under 0.5 ms.
#include <benchmark/benchmark.h>

#include "bench/MedianFrame.h"
#include "cards/table/CardStack.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "games/cribbage/CribbageGameController.h"
#include "games/cribbage/CribbageScene.h"

namespace {

void BM_CribbageDealFrame(benchmark::State& state) {
    engine::Log::setStderrLevel(engine::LogLevel::Error);
    engine::Engine engine;
    engine.device().setScreenSize(540, 960);
    engine.store().setInt("FTUE_seen_Cribbage", 1);
    cribbage::registerScenes(engine);
    engine.scenes().loadNow(cribbage::cribbageSceneName);
    engine::HeadlessBackend backend(engine);
    // The deal starts a second after the scene opens.
    backend.step(62);
    reportMedianFrame(state, "cribbage deal frame", 0.5, [&] { backend.step(); });
    state.counters["drawPile"] =
        static_cast<double>(cribbage::CribbageGameController::instance->drawStack->numCards());
}

}  // namespace

// The deck takes about 0.9 s to reach the draw pile and the round's draw 2.6 s more: 180 frames
// at 60 a second lie inside them.
BENCHMARK(BM_CribbageDealFrame)->Unit(benchmark::kMicrosecond)->Iterations(180)->Repetitions(5);
BENCHMARK_MAIN();
