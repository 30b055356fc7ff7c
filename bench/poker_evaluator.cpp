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

void BM_PokerBestOfSeven(benchmark::State& state) {
    const auto tables = stages();
    PokerSolitaireSolver solver;
    solver.setupStacks({});
    CardList models;
    size_t i = 0;
    for (auto _ : state) {
        const Stage& stage = tables[i++ % tables.size()];
        auto type = PokerSolitaireSolver::HandType::HighCard;
        auto high = Card::Value::Two;
        models.clear();
        solver.getBestHand(stage.stacks[i % 4], stage.shared, type, high, models);
        benchmark::DoNotOptimize(type);
        benchmark::DoNotOptimize(high);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PokerBestOfSeven);

void BM_PokerOptimalHand(benchmark::State& state) {
    const auto tables = stages();
    PokerSolitaireSolver solver;
    solver.setupStacks({});
    CardList models;
    size_t i = 0;
    for (auto _ : state) {
        const Stage& stage = tables[i++ % tables.size()];
        auto type = PokerSolitaireSolver::HandType::HighCard;
        auto high = Card::Value::Two;
        models.clear();
        solver.getOptimalHand(stage.shared, stage.placed, type, high, models);
        benchmark::DoNotOptimize(type);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PokerOptimalHand);

// What the scoring of one stage asks of the solver.
void BM_PokerStageScoring(benchmark::State& state) {
    const auto tables = stages();
    PokerSolitaireSolver solver;
    solver.setupStacks({});
    CardList models;
    size_t i = 0;
    for (auto _ : state) {
        const Stage& stage = tables[i++ % tables.size()];
        auto type = PokerSolitaireSolver::HandType::HighCard;
        auto high = Card::Value::Two;
        models.clear();
        solver.getOptimalHand(stage.shared, stage.placed, type, high, models);
        for (const CardList& stack : stage.stacks) {
            models.clear();
            solver.getBestHand(stack, stage.shared, type, high, models);
            benchmark::DoNotOptimize(type);
        }
    }
}
BENCHMARK(BM_PokerStageScoring)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
