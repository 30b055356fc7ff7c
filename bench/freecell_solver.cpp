// FreeCell's checks that run inside one frame, and its busiest frames. The move planner works a
// long run through one free cell and two spare columns on the model of the table (the test and
// the plan a drop makes); the end-of-play tests and the column rescan run after every move on
// the scene's piles; the deal's frames lay 52 cards out one by one. Headless. Targets: the
// planner and the checks well inside a frame (median under 0.1 ms), the deal's frames under
// 0.5 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/config/AppModel.h"
#include "app/config/VarnexBuildConfig.h"
#include "app/tournament/AppStartup.h"
#include "bench/MedianFrame.h"
#include "cards/model/Card.h"
#include "cards/model/SimCard.h"
#include "engine/base/Log.h"
#include "games/freecell/FreecellMovePlanner.h"
#include "games/freecell/FreecellScene.h"
#include "games/freecell/FreecellSolitaireGameController.h"
#include "tests/support/TestEngine.h"

namespace {

using cards::Card;
using cards::SimCard;
using Freecell::FreecellMovePlanner;

// Eight columns and four cells: a seven-card run on column 0 and a target that takes it, one
// empty cell, two spare columns, and fillers that take no card of the run.
struct ModelTable {
    std::vector<std::unique_ptr<SimCard>> owned;
    std::vector<FreecellMovePlanner::Pile> piles;

    ModelTable() {
        const std::vector<std::string> columns = {
            "KS 8S 7H 6S 5H 4S 3H 2S", "9D", "AC", "AD", "KC", "KH", "", ""};
        const std::vector<std::string> cells = {"9C", "8D", "7C", ""};
        for (const auto& text : columns) add(FreecellMovePlanner::PileKind::Table, text);
        for (const auto& text : cells) add(FreecellMovePlanner::PileKind::Free, text);
    }
    void add(FreecellMovePlanner::PileKind kind, const std::string& text) {
        FreecellMovePlanner::Pile pile;
        pile.kind = kind;
        pile.stack.rule = kind == FreecellMovePlanner::PileKind::Table ? cards::StackRule::AlternatingColors
                                                                       : cards::StackRule::OnlyOne;
        for (size_t i = 0; i + 1 < text.size(); i += 3) {
            auto card = std::make_unique<SimCard>();
            card->copy(Card(Card::StringToVal(text[i]), Card::StringToSuit(text[i + 1])));
            card->faceUp = true;
            pile.stack.cards.push_back(card.get());
            owned.push_back(std::move(card));
        }
        piles.push_back(std::move(pile));
    }
};

void BM_FreecellMovePlan(benchmark::State& state) {
    ModelTable table;
    int steps = 0;
    reportMedianFrame(state, "freecell move test and plan, a run of 7 through 1 cell and 2 columns", 0.1,
                      [&] {
                          FreecellMovePlanner planner(table.piles);
                          if (planner.canMoveStack(0, 1, 1).allowed)
                              steps = static_cast<int>(planner.plan(0, 1, 1).steps.size());
                          benchmark::DoNotOptimize(steps);
                      });
    state.counters["steps"] = steps;
}

// The FreeCell scene of the product with the help seen, dealt and waiting for the player.
struct FreecellScene {
    testing_support::TestEngine t;
    Freecell::FreecellSolitaireGameController* game = nullptr;

    FreecellScene() {
        app::VarnexBuildConfig::Instance().TourneyEnabled = false;
        app::VarnexBuildConfig::Instance().ActiveConfig = app::AppModel::GameConfig::Freecell;
        t.engine.device().setScreenSize(540, 960);
        t.engine.store().setInt("FTUE_seen", 1);
        Freecell::registerScenes(t.engine);
        t.engine.scenes().loadNow(Freecell::freecellSceneName);
        game = Freecell::FreecellSolitaireGameController::instance.get();
        waitForDeal();
    }
    void waitForDeal() {
        for (int i = 0; i < 600 && !game->isInputActive(); ++i) t.step();
    }
};

void BM_FreecellChecksAfterAMove(benchmark::State& state) {
    engine::LogCapture quiet;
    FreecellScene scene;
    bool answers = false;
    reportMedianFrame(state, "freecell column rescan and end-of-play tests", 0.1, [&] {
        scene.game->updateCardColors();
        answers = scene.game->solver.checkGameComplete() || scene.game->solver.checkGameLocked();
        benchmark::DoNotOptimize(answers);
    });
}

void BM_FreecellDealFrame(benchmark::State& state) {
    engine::LogCapture quiet;
    FreecellScene scene;
    scene.game->startNewGame();
    reportMedianFrame(state, "freecell frame during the deal", 0.5, [&] {
        if (scene.game->isInputActive()) scene.game->startNewGame();
        scene.t.step();
    });
}

}  // namespace

BENCHMARK(BM_FreecellMovePlan)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_FreecellChecksAfterAMove)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_FreecellDealFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_MAIN();
