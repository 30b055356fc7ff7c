// The logic cost of the busiest TriPeaks frames: the deal (every card of the deck in flight to
// its stack or the stock) and the completion run (the stock's cards thrown off one by one while
// the earlier ones still fly). Target: median under 0.5 ms.
#include <benchmark/benchmark.h>

#include "bench/MedianFrame.h"
#include "cards/table/CardStack.h"
#include "cards/table/PlayingCard.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "games/tripeaks/TriPeaksScene.h"
#include "games/tripeaks/TriPeaksSolitaireGameController.h"

namespace {

using tripeaks::TriPeaksSolitaireGameController;

void openTable(engine::Engine& engine) {
    engine::Log::setStderrLevel(engine::LogLevel::Error);
    engine.device().setScreenSize(960, 540);
    // The help has been seen, so the deal starts a second after the scene opens.
    engine.store().setInt("FTUE_seen_TriPeaksSolitaire", 1);
    tripeaks::registerScenes(engine);
    engine.scenes().loadNow(tripeaks::triPeaksSceneName);
}

void BM_TriPeaksDealFrame(benchmark::State& state) {
    engine::Engine engine;
    openTable(engine);
    engine::HeadlessBackend backend(engine);
    backend.step(66);
    reportMedianFrame(state, "tripeaks deal frame", 0.5, [&] { backend.step(); });
    state.counters["stock"] =
        static_cast<double>(TriPeaksSolitaireGameController::instance->drawStack->numCards());
}

void BM_TriPeaksCompletionFrame(benchmark::State& state) {
    engine::Engine engine;
    openTable(engine);
    engine::HeadlessBackend backend(engine);
    backend.step(300);
    // The table cleared at once, so the run throws the whole stock.
    TriPeaksSolitaireGameController& game = *TriPeaksSolitaireGameController::instance;
    for (const auto& stack : game.tableStacks)
        while (cards::PlayingCard* card = stack->topCard(true)) game.doneStack->addCard(card, true, true);
    game.updateSolver();
    // The run waits a second before the first throw.
    backend.step(60);
    reportMedianFrame(state, "tripeaks completion frame", 0.5, [&] { backend.step(); });
    state.counters["stock"] = static_cast<double>(game.drawStack->numCards());
}

}  // namespace

// The deal takes about 2.6 s and the run about 2.3 s: 90 and 120 frames at 60 a second lie
// inside them.
BENCHMARK(BM_TriPeaksDealFrame)->Unit(benchmark::kMicrosecond)->Iterations(90)->Repetitions(5);
BENCHMARK(BM_TriPeaksCompletionFrame)->Unit(benchmark::kMicrosecond)->Iterations(120)->Repetitions(5);
BENCHMARK_MAIN();
