// Counting one hand with its starter: every scoring combination of the five cards found (the
// fifteens, pairs, runs, flush, nobs and nibs), then listed as the missed list lists them.
// Target: under 10 us a hand.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "cards/model/Card.h"
#include "games/cribbage/CribbageGameSession.h"
#include "games/cribbage/CribbageSolver.h"

namespace {

using cards::Card;
using Value = Card::Value;
using Suit = Card::Suit;

// One hand to count: the held cards and the starter, kept behind shared pointers as the solver is
// given them.
struct Hand {
    std::vector<std::shared_ptr<Card>> counted;
    std::shared_ptr<Card> starter;
};

// Every card gets its own heap object, so copies of a Hand share their cards while Hands from
// separate calls share none.
Hand hand(std::array<Card, 4> counted, Card starter) {
    Hand h;
    for (const Card& c : counted) h.counted.push_back(std::make_shared<Card>(c));
    h.starter = std::make_shared<Card>(starter);
    return h;
}

// From the busiest count there is to a hand worth nothing.
std::vector<Hand> hands() {
    // By the standard rules the first hand is worth 29: eight fifteens make 16, six pairs of fives
    // 12, and the jack in the starter's suit 1. The fourth is worth 12: one fifteen of all five
    // cards, a run of five and a five-card flush.
    return {
        hand({Card(Value::Five, Suit::Hearts), Card(Value::Five, Suit::Diamonds), Card(Value::Five, Suit::Spades),
              Card(Value::Jack, Suit::Clubs)},
             Card(Value::Five, Suit::Clubs)),
        hand({Card(Value::Four, Suit::Hearts), Card(Value::Five, Suit::Diamonds), Card(Value::Five, Suit::Spades),
              Card(Value::Six, Suit::Clubs)},
             Card(Value::Six, Suit::Hearts)),
        hand({Card(Value::Seven, Suit::Hearts), Card(Value::Seven, Suit::Diamonds), Card(Value::Eight, Suit::Spades),
              Card(Value::Eight, Suit::Clubs)},
             Card(Value::Nine, Suit::Hearts)),
        hand({Card(Value::Ace, Suit::Hearts), Card(Value::Two, Suit::Hearts), Card(Value::Three, Suit::Hearts),
              Card(Value::Four, Suit::Hearts)},
             Card(Value::Five, Suit::Hearts)),
        hand({Card(Value::Two, Suit::Hearts), Card(Value::Four, Suit::Diamonds), Card(Value::Eight, Suit::Spades),
              Card(Value::Ten, Suit::Clubs)},
             Card(Value::Jack, Suit::Hearts)),
    };
}

void BM_CribbageCountHand(benchmark::State& state) {
    auto session = std::make_shared<cribbage::CribbageGameSession>();
    cribbage::CribbageSolver solver;
    solver.setupStacks(session);
    // Built before the timed loop, so allocating the cards is not counted.
    const std::vector<Hand> all = hands();
    std::size_t next = 0;
    for (auto _ : state) {
        const Hand& h = all[next];
        // Wraps 0, 1, 2, 3, 4, 0, so the reported time averages unlike hands.
        next = (next + 1) % all.size();
        // One solver serves all the hands, so this must run before checkMissed to give it the
        // current one.
        solver.prepareHandCounting(h.counted, h.starter, false);
        benchmark::DoNotOptimize(solver.checkMissed());
        benchmark::DoNotOptimize(solver.cribResults.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CribbageCountHand)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
