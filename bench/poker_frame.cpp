// The logic cost of the poker game's busiest frames: the deal flying all 52 cards to the stock,
// and a stage's scoring, with its spotlights, bubbles and thrown cards. Target: median under 0.5 ms.
#include <benchmark/benchmark.h>

#include "bench/MedianFrame.h"
#include "cards/table/CardStack.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "games/poker/PokerGameController.h"
#include "games/poker/PokerScene.h"

namespace {

struct PokerTableRun {
    engine::Engine engine;
    engine::HeadlessBackend backend{engine};

    PokerTableRun() {
        engine::Log::setStderrLevel(engine::LogLevel::Error);
        engine.device().setScreenSize(540, 960);
        engine.store().setInt("FTUE_seen_Poker", 1);
        poker::registerScenes(engine);
        engine.scenes().loadNow(poker::pokerSceneName);
    }
    poker::PokerGameController& game() const { return *poker::PokerGameController::instance; }
};

void BM_PokerDealFrame(benchmark::State& state) {
    PokerTableRun run;
    // The deal starts a second after the scene opens.
    run.backend.step(62);
    reportMedianFrame(state, "poker deal frame", 0.5, [&] { run.backend.step(); });
    state.counters["stock"] = static_cast<double>(run.game().drawStack->numCards());
}

void BM_PokerScoringFrame(benchmark::State& state) {
    PokerTableRun run;
    auto& game = run.game();
    for (int frame = 0; frame < 600 && !game.inputOpen(); ++frame) run.backend.step();
    // Seven placements by the game's own taps, each waited out, then the eighth: the scoring
    // follows the last shared card's turn.
    for (int placed = 0; placed < 8; ++placed) {
        game.tapStack(placed % 4);
        for (int frame = 0; frame < 120 && !game.scoringStage && !game.inputOpen(); ++frame) run.backend.step();
        if (placed < 7)
            for (int frame = 0; frame < 120 && !game.inputOpen(); ++frame) run.backend.step();
    }
    for (int frame = 0; frame < 60 && !game.scoringStage; ++frame) run.backend.step();
    reportMedianFrame(state, "poker scoring frame", 0.5, [&] { run.backend.step(); });
    state.counters["done"] = static_cast<double>(game.doneStack->numCards());
}

}  // namespace

// The deal takes 2.6 s and a stage's scoring 4.4 s and more: 150 frames lie inside each.
BENCHMARK(BM_PokerDealFrame)->Unit(benchmark::kMicrosecond)->Iterations(150)->Repetitions(5);
BENCHMARK(BM_PokerScoringFrame)->Unit(benchmark::kMicrosecond)->Iterations(150)->Repetitions(5);
BENCHMARK_MAIN();
