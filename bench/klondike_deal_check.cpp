// The cost of judging one shuffled Klondike deck before the deal: the greedy play-out (up to 512
// searches) and the dead-opening test, on the reused model. A deal may judge several decks in
// one frame. Target: median under 50 us per deck.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/MedianFrame.h"
#include "cards/model/CardDeck.h"
#include "engine/base/Log.h"
#include "games/klondike/KlondikeDealCheck.h"

namespace {

void BM_KlondikeDealCheck(benchmark::State& state) {
    // Its log lines are part of the cost; printing them is not.
    engine::Log::setStderrEnabled(false);
    std::vector<cards::CardDeck> decks(256);
    for (int i = 0; i < static_cast<int>(decks.size()); ++i) decks[static_cast<size_t>(i)].shuffle(1, i);
    klondike::KlondikeDealCheck check;
    size_t next = 0;
    int accepted = 0;
    const double medianMs = reportMedianFrame(state, "klondike deal check", 0.05, [&] {
        int moves = 0;
        int solved = 0;
        const auto verdict = check.checkDeck(decks[next], 3, 0, 0, moves, solved);
        benchmark::DoNotOptimize(moves);
        if (verdict == klondike::KlondikeDealCheck::Verdict::Accepted) ++accepted;
        next = (next + 1) % decks.size();
    });
    state.counters["median_us"] = medianMs * 1000.0;
    state.counters["accepted_share"] =
        static_cast<double>(accepted) / static_cast<double>(state.iterations());
    engine::Log::setStderrEnabled(true);
}

}  // namespace

BENCHMARK(BM_KlondikeDealCheck)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK_MAIN();
