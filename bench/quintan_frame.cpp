// The logic cost of Quintan's busiest frames: the frames of a round's deal (five cards in flight,
// each turned face up) and the frame a hand is spent on a row (the row scored, the bonuses
// checked, every open row previewed again, the cards sent back). Target: median under 0.5 ms.
// Also the hand scoring on its own: the snapshot, the thirteen rows' tests and their values, as
// one preview of the score card asks for them, for every five cards of the 22.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/MedianFrame.h"
#include "cards/model/CardDeck.h"
#include "cards/table/CardStack.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "games/quintan/QuintanGameController.h"
#include "games/quintan/QuintanGameSession.h"
#include "games/quintan/QuintanScene.h"
#include "games/quintan/QuintanScoreCard.h"
#include "games/quintan/QuintanScoreSlot.h"
#include "games/quintan/QuintanSolver.h"

namespace {

using quintan::HandType;
using quintan::QuintanGameController;
using State = QuintanGameController::State;

struct Table {
    engine::Engine engine;
    engine::HeadlessBackend backend{engine};
    Table() {
        engine::Log::setStderrLevel(engine::LogLevel::Error);
        engine.device().setScreenSize(540, 960);
        engine.store().setInt("QUINTAN_FTUE_seen", 1);
        quintan::registerScenes(engine);
        engine.scenes().loadNow(quintan::quintanSceneName);
    }
    QuintanGameController& game() const { return *QuintanGameController::instance; }
    void untilPlay() {
        for (int k = 0; k < 60 * 30; ++k) {
            backend.step();
            if (game().state == State::DiscardingHand && game().inputOpen()) return;
        }
    }
};

void BM_QuintanDealFrame(benchmark::State& state) {
    Table table;
    // The deal starts after the second's wait and the score card's intro (15 rows, 0.1 s apart).
    table.backend.step(60 + 90);
    reportMedianFrame(state, "quintan deal frame", 0.5, [&] { table.backend.step(); });
}

void BM_QuintanSpendFrame(benchmark::State& state) {
    Table table;
    table.untilPlay();
    std::vector<double> samples;
    for (auto _ : state) {
        quintan::QuintanScoreSlot* open = nullptr;
        for (const auto& slot : table.game().scoreCard->slots)
            if (!slot->slotUsed && !slot->isDisplayRow()) open = slot.get();
        if (!open) {
            state.SkipWithError("the card filled up");
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        open->tapSlot();
        table.backend.step();
        const auto end = std::chrono::steady_clock::now();
        samples.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        state.PauseTiming();
        table.untilPlay();
        state.ResumeTiming();
    }
    std::sort(samples.begin(), samples.end());
    const double median = samples.empty() ? 0.0 : samples[samples.size() / 2];
    state.counters["median_ms"] = median;
    std::printf("quintan spend frame: median %.4f ms over %zu hands (target < 0.5 ms)\n", median, samples.size());
}

void BM_QuintanHandScoring(benchmark::State& state) {
    cards::CardDeck deck;
    deck.addQuintanDeck();
    std::vector<std::vector<cards::Card>> hands;
    const int n = deck.numCards();
    for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b)
            for (int c = b + 1; c < n; ++c)
                for (int d = c + 1; d < n; ++d)
                    for (int e = d + 1; e < n; ++e)
                        hands.push_back({*deck.cards[a], *deck.cards[b], *deck.cards[c], *deck.cards[d], *deck.cards[e]});
    quintan::QuintanSolver solver;
    solver.setup();
    quintan::QuintanGameSession session;
    float total = 0.0f;
    for (auto _ : state) {
        for (const auto& hand : hands) {
            solver.setupCards(hand);
            session.setupScoreCards(hand);
            for (int t = 0; t < quintan::QuintanGameSession::handRows; ++t)
                if (solver.doesHandCount(static_cast<HandType>(t), true))
                    total += session.scoreHand(static_cast<HandType>(t), true);
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(hands.size()));
    state.counters["ns_per_hand"] = benchmark::Counter(static_cast<double>(hands.size()),
                                                       benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
    state.counters["hands"] = static_cast<double>(hands.size());
}

}  // namespace

// The deal takes 2.5 s: 150 frames at 60 a second lie inside it.
BENCHMARK(BM_QuintanDealFrame)->Unit(benchmark::kMicrosecond)->Iterations(140)->Repetitions(3);
// Twelve hands: the thirteenth would end the game.
BENCHMARK(BM_QuintanSpendFrame)->Unit(benchmark::kMicrosecond)->Iterations(12)->Repetitions(3);
BENCHMARK(BM_QuintanHandScoring)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
