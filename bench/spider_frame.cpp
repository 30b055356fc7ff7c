// The logic cost of Spider's busiest frames: a frame of the deal, which flies 78 cards from the
// deal pile to the table and the stock, and the bookkeeping that runs after every change of the
// table (the moveable runs of eight piles, the completed-run, cleared-game and automatic-finish
// checks, and the finish's next move). Target: median under 0.5 ms.
#include <benchmark/benchmark.h>

#include <functional>

#include "bench/MedianFrame.h"
#include "cards/table/CardStack.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "games/spider/SpiderScene.h"
#include "games/spider/SpiderSolitaireGameController.h"

namespace {

using spider::SpiderSolitaireGameController;

void stepUntil(engine::HeadlessBackend& backend, const std::function<bool()>& done, int limit = 2000) {
    for (int i = 0; i < limit && !done(); ++i) backend.step();
}

struct SpiderTable {
    SpiderTable() {
        engine::Log::setStderrLevel(engine::LogLevel::Error);
        engine.device().setScreenSize(540, 960);
        engine.store().setInt("FTUE_seen_spider", 1);
        spider::registerScenes(engine);
        engine.scenes().loadNow(spider::spiderSceneName);
        game = SpiderSolitaireGameController::instance.get();
    }
    engine::Engine engine;
    engine::HeadlessBackend backend{engine};
    SpiderSolitaireGameController* game = nullptr;
};

void BM_SpiderDealFrame(benchmark::State& state) {
    SpiderTable table;
    // The deal starts a second after the first frame.
    stepUntil(table.backend, [&] { return table.game->dealStack->numCards() < 78; });
    reportMedianFrame(state, "spider deal frame", 0.5, [&] { table.backend.step(); });
    state.counters["dealt"] = static_cast<double>(78 - table.game->dealStack->numCards());
}

void BM_SpiderTableBookkeeping(benchmark::State& state) {
    SpiderTable table;
    stepUntil(table.backend, [&] { return table.game->isInputActive(); });
    table.backend.step(30);
    reportMedianFrame(state, "spider bookkeeping after a change", 0.5, [&] {
        table.game->updateCardColors();
        table.game->updateSolver();
        benchmark::DoNotOptimize(table.game->solver.nextAutoMove());
    });
}

}  // namespace

// The deal takes 3.9 s: 200 frames at 60 a second lie inside it.
BENCHMARK(BM_SpiderDealFrame)->Unit(benchmark::kMicrosecond)->Iterations(200)->Repetitions(5);
BENCHMARK(BM_SpiderTableBookkeeping)->Unit(benchmark::kMicrosecond)->Iterations(2000)->Repetitions(5);
BENCHMARK_MAIN();
