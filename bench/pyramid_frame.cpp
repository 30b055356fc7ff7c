// The logic cost of Pyramid's busiest frames: a frame of the deal, which flies 28 cards from the
// stock onto the pyramid turning each face up, and a frame of the clear-out once the pyramid is
// empty, which throws the 24 cards left over to the done pile with a floating score each.
// Target: median under 0.5 ms.
#include <benchmark/benchmark.h>

#include <functional>

#include "bench/MedianFrame.h"
#include "cards/table/CardStack.h"
#include "cards/table/PlayingCard.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "games/pyramid/PyramidGameController.h"
#include "games/pyramid/PyramidScene.h"

namespace {

using pyramid::PyramidGameController;

void stepUntil(engine::HeadlessBackend& backend, const std::function<bool()>& done, int limit = 2000) {
    for (int i = 0; i < limit && !done(); ++i) backend.step();
}

struct PyramidTable {
    PyramidTable() {
        engine::Log::setStderrLevel(engine::LogLevel::Error);
        engine.device().setScreenSize(540, 960);
        engine.store().setInt("FTUE_seen_pyramid", 1);
        pyramid::registerScenes(engine);
        engine.scenes().loadNow(pyramid::pyramidSceneName);
        game = PyramidGameController::instance.get();
    }
    engine::Engine engine;
    engine::HeadlessBackend backend{engine};
    PyramidGameController* game = nullptr;
};

void BM_PyramidDealFrame(benchmark::State& state) {
    PyramidTable table;
    // The first frame stocks the 52 cards; the deal starts a second later.
    stepUntil(table.backend, [&] { return table.game->drawStack->numCards() == 52; });
    stepUntil(table.backend, [&] { return table.game->drawStack->numCards() < 52; });
    reportMedianFrame(state, "pyramid deal frame", 0.5, [&] { table.backend.step(); });
    state.counters["stock"] = static_cast<double>(table.game->drawStack->numCards());
}

void BM_PyramidClearOutFrame(benchmark::State& state) {
    PyramidTable table;
    PyramidGameController& game = *table.game;
    stepUntil(table.backend, [&] { return game.isInputActive(); });
    table.backend.step(30);
    // The pyramid emptied at a stroke: the next check of the table starts the clear-out.
    for (const auto& pile : game.tableStacks) {
        cards::PlayingCard* card = pile->topCard(true);
        game.doneStack->addCard(card, true, true);
        card->drop(game.doneStack.get(), false, 0.0f, nullptr, false, false);
    }
    game.updateCardsMoved();
    reportMedianFrame(state, "pyramid clear-out frame", 0.5, [&] { table.backend.step(); });
    state.counters["left"] = static_cast<double>(game.drawStack->numCards());
}

}  // namespace

// The deal takes 1.4 s: 84 frames at 60 a second lie inside it.
BENCHMARK(BM_PyramidDealFrame)->Unit(benchmark::kMicrosecond)->Iterations(84)->Repetitions(5);
// The clear-out throws a card every 0.1 s: 144 frames for the 24 cards.
BENCHMARK(BM_PyramidClearOutFrame)->Unit(benchmark::kMicrosecond)->Iterations(144)->Repetitions(5);
BENCHMARK_MAIN();
