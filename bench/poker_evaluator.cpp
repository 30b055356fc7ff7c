// The poker solitaire's hand evaluator: one stage's scoring asks for four best-of-seven hands
// (a table stack of two with the five shared cards) and one optimal-hand search (the shared
// cards with at most two of the eight placed), all inside one frame of the scoring sequence.
// Target: a whole stage well under 1 ms. Random stages from a fixed seed, so every run measures
// the same tables; items per second of the best-of-seven line is evaluations per second.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "cards/model/Card.h"
#include "games/poker/PokerSolitaireSolver.h"

namespace {

using cards::Card;
using poker::PokerSolitaireSolver;
using CardList = PokerSolitaireSolver::CardList;

struct Stage {
    CardList shared;
    std::array<CardList, 4> stacks;
    CardList placed;
};

const std::vector<Card>& deck() {
    static const std::vector<Card> cards = [] {
        std::vector<Card> d;
        for (int s = 0; s < 4; ++s)
            for (int v = 1; v <= 13; ++v)
                d.emplace_back(static_cast<Card::Value>(v), static_cast<Card::Suit>(s));
        return d;
    }();
    return cards;
}

std::vector<Stage> stages() {
    std::mt19937 rng(7);
    std::vector<Stage> out(256);
    for (Stage& stage : out) {
        std::array<int, 52> order{};
        for (int i = 0; i < 52; ++i) order[static_cast<size_t>(i)] = i;
        for (int i = 0; i < 13; ++i) {
            const int j = i + static_cast<int>(rng() % static_cast<uint32_t>(52 - i));
            std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(j)]);
        }
        auto card = [&](int i) { return &deck()[static_cast<size_t>(order[static_cast<size_t>(i)])]; };
        for (int i = 0; i < 5; ++i) stage.shared.push_back(card(i));
        for (int s = 0; s < 4; ++s) {
            stage.stacks[static_cast<size_t>(s)] = {card(5 + 2 * s), card(6 + 2 * s)};
            stage.placed.push_back(card(5 + 2 * s));
            stage.placed.push_back(card(6 + 2 * s));
        }
    }
    return out;
}

// The random stages, one solver and its output list, and the next stage to evaluate.
struct Bench {
    std::vector<Stage> tables = stages();
    PokerSolitaireSolver solver;
    CardList models;
    size_t next = 0;
    PokerSolitaireSolver::HandType type = PokerSolitaireSolver::HandType::HighCard;
    Card::Value high = Card::Value::Two;

    Bench() { solver.setupStacks({}); }
    const Stage& stage() { return tables[next++ % tables.size()]; }
    void best(const CardList& stack, const CardList& shared) {
        models.clear();
        solver.getBestHand(stack, shared, type, high, models);
        benchmark::DoNotOptimize(high);
    }
    void optimal(const Stage& s) {
        models.clear();
        solver.getOptimalHand(s.shared, s.placed, type, high, models);
        benchmark::DoNotOptimize(high);
    }
};

void BM_PokerBestOfSeven(benchmark::State& state) {
    Bench b;
    for (auto _ : state) {
        const Stage& s = b.stage();
        b.best(s.stacks[b.next % 4], s.shared);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PokerBestOfSeven);

void BM_PokerOptimalHand(benchmark::State& state) {
    Bench b;
    for (auto _ : state) b.optimal(b.stage());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PokerOptimalHand);

// What the scoring of one stage asks of the solver.
void BM_PokerStageScoring(benchmark::State& state) {
    Bench b;
    for (auto _ : state) {
        const Stage& s = b.stage();
        b.optimal(s);
        for (const CardList& stack : s.stacks) b.best(stack, s.shared);
    }
}
BENCHMARK(BM_PokerStageScoring)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
