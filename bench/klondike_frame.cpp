// The logic cost of one Klondike frame while the automatic finish throws the cards from the
// foundations to the done pile, with the summary staging its rows over the table. Target:
// median under 0.5 ms.
#include <benchmark/benchmark.h>

#include <functional>

#include "bench/MedianFrame.h"
#include "cards/table/CardStack.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "games/klondike/KlondikeScene.h"
#include "games/klondike/SolitaireGameController.h"
#include "tests/games/klondike/KnownDeals.h"

namespace {

using klondike::SolitaireGameController;

void stepUntil(engine::HeadlessBackend& backend, const std::function<bool()>& done, int limit = 2000) {
    for (int i = 0; i < limit && !done(); ++i) backend.step();
}

// Plays the known deal to its finish: every column home, then the whole stock turned over.
void playToFinish(engine::HeadlessBackend& backend, SolitaireGameController& game) {
    for (bool moved = true; moved;) {
        moved = false;
        for (const auto& pile : game.tableStacks) {
            cards::PlayingCard* top = pile->topCard();
            if (top && top->faceUp && game.tapCard(top)) {
                moved = true;
                backend.step(3);
            }
        }
    }
    while (game.drawStack->numCards() > 0) {
        game.requestDrawCards(0);
        stepUntil(backend, [&] { return game.isInputActive(); });
    }
}

void BM_KlondikeCelebrationFrame(benchmark::State& state) {
    engine::Log::setStderrLevel(engine::LogLevel::Error);
    engine::Engine engine;
    engine.device().setScreenSize(540, 960);
    engine.store().setInt("FTUE_seen", 1);
    klondike::registerScenes(engine);
    engine.scenes().loadNow(klondike::solitaireSceneName);
    SolitaireGameController& game = *SolitaireGameController::instance;
    game.deck->cards = klondike_testing::winningDeck();
    engine::HeadlessBackend backend(engine);
    stepUntil(backend, [&] { return game.isInputActive(); });
    backend.step(30);
    playToFinish(backend, game);
    // The finish sends the last cards home, then the throws begin.
    stepUntil(backend, [&] { return game.gameDone; });

    reportMedianFrame(state, "klondike celebration frame", 0.5, [&] { backend.step(); });
    state.counters["thrown"] = static_cast<double>(game.doneStack->numCards());
}

}  // namespace

// The 52 throws take about 1.6 s: 90 frames at 60 a second lie inside them.
BENCHMARK(BM_KlondikeCelebrationFrame)->Unit(benchmark::kMicrosecond)->Iterations(90)->Repetitions(5);
BENCHMARK_MAIN();
