// The solver against the plain oracle: every five-card hand, random sevens, and random stages
// for the optimal search.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "games/poker/PokerSolitaireSolver.h"
#include "tests/games/poker/PokerHandOracle.h"

using cards::Card;
using poker::PokerSolitaireSolver;
using poker_test::HandType;
using poker_test::Rank;
using CardList = PokerSolitaireSolver::CardList;

namespace {

// Built once and never changed, so pointers to its cards stay valid for the whole run and two
// pointers are equal only for the same card. The order is suit by suit with the ace first: index
// 14 is the two of suit 1.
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

std::string text(const CardList& cards) {
    std::string out;
    for (const Card* c : cards) out += Card::ToString(c->val) + c->SuitString() + " ";
    return out;
}

// Brings the solver's answer into the oracle's form. The outputs are reset on each call because
// the tests reuse one models list over many hands. The high value is converted to poker order,
// where an ace counts 14, or it couldn't be compared with Rank::high.
Rank solved(PokerSolitaireSolver& solver, const CardList& stack, const CardList& shared, CardList& models) {
    HandType type = HandType::HighCard;
    Card::Value high = Card::Value::Two;
    models.clear();
    solver.getBestHand(stack, shared, type, high, models);
    return {type, Card::GetPokerValue(high)};
}

// A seeded draw of n distinct cards; the same on every build.
CardList draw(std::mt19937& rng, int n) {
    std::array<int, 52> order{};
    for (int i = 0; i < 52; ++i) order[static_cast<size_t>(i)] = i;
    for (int i = 0; i < n; ++i) {
        // Shuffles only the first n places: place i swaps with one from i to 51, so no card is
        // drawn twice; for i = 3 that is 3 + rng() % 49. The plain remainder is deliberate: the
        // standard fixes the numbers mt19937 yields, but not those of its distributions.
        const int j = i + static_cast<int>(rng() % static_cast<uint32_t>(52 - i));
        std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(j)]);
    }
    CardList out;
    for (int i = 0; i < n; ++i) out.push_back(&deck()[static_cast<size_t>(order[static_cast<size_t>(i)])]);
    return out;
}

}  // namespace

// Tests the oracle itself, since the tests below take its word as the truth. The counts are the
// well-known ones and add up to 2,598,960.
TEST(PokerHandOracleTest, EveryFiveCardHandFallsIntoItsKnownCount) {
    std::map<HandType, int> counts;
    std::array<const Card*, 5> hand{};
    const auto& d = deck();
    for (int a = 0; a < 52; ++a)
        for (int b = a + 1; b < 52; ++b)
            for (int c = b + 1; c < 52; ++c)
                for (int e = c + 1; e < 52; ++e)
                    for (int f = e + 1; f < 52; ++f) {
                        // The indices strictly rise, so each set of five cards comes up once and
                        // in one order only.
                        hand = {&d[a], &d[b], &d[c], &d[e], &d[f]};
                        counts[poker_test::rankFive(hand).type] += 1;
                    }
    const std::map<HandType, int> known = {
        {HandType::HighCard, 1302540},   {HandType::OnePair, 1098240}, {HandType::TwoPair, 123552},
        {HandType::ThreeOfAKind, 54912}, {HandType::Straight, 10200},  {HandType::Flush, 5108},
        {HandType::FullHouse, 3744},     {HandType::FourOfAKind, 624}, {HandType::StraightFlush, 36},
        {HandType::RoyalFlush, 4},
    };
    // Comparing whole maps also catches a type that never came up.
    EXPECT_EQ(counts, known);
}

// All 2,598,960 hands, split by their first card so that the shards run side by side: the
// solver names the oracle's type and high value, and the hand's cards are its own.
class EveryFiveCardHand : public ::testing::TestWithParam<int> {};

TEST_P(EveryFiveCardHand, TheSolverAgreesWithTheOracle) {
    PokerSolitaireSolver solver;
    solver.setupStacks({});
    const auto& d = deck();
    const int a = GetParam();
    CardList stack(2), shared(3), models;
    std::array<const Card*, 5> hand{};
    int mismatches = 0;
    for (int b = a + 1; b < 52; ++b)
        for (int c = b + 1; c < 52; ++c)
            for (int e = c + 1; e < 52; ++e)
                for (int f = e + 1; f < 52; ++f) {
                    // Each hand is split in one way only: its two lowest deck indices are the
                    // stack and the other three are shared.
                    stack = {&d[a], &d[b]};
                    shared = {&d[c], &d[e], &d[f]};
                    hand = {&d[a], &d[b], &d[c], &d[e], &d[f]};
                    const Rank want = poker_test::rankFive(hand);
                    const Rank got = solved(solver, stack, shared, models);
                    bool ok = got == want;
                    for (const Card* m : models)
                        ok = ok && std::find(hand.begin(), hand.end(), m) != hand.end();
                    // The counter rises for each wrong hand, but only the first five are printed,
                    // so a broken solver doesn't flood the log.
                    if (!ok && ++mismatches <= 5) {
                        ADD_FAILURE()
                            << text(stack) << text(shared) << "got " << static_cast<int>(got.type) << "/"
                            << got.high << ", want " << static_cast<int>(want.type) << "/" << want.high;
                    }
                }
    EXPECT_EQ(mismatches, 0);
}

// The range stops before 48 because four higher cards must follow the first: 47 leaves just 48 to
// 51. The shards are uneven, from 249,900 hands for card 0 down to a single one for card 47.
INSTANTIATE_TEST_SUITE_P(ByFirstCard, EveryFiveCardHand, ::testing::Range(0, 48));

TEST(PokerSolitaireSolverPropertyTest, TheBestFiveOfRandomSevensAgreeWithTheOracle) {
    PokerSolitaireSolver solver;
    solver.setupStacks({});
    // The seed is fixed, so a failing hand comes up again on the next run.
    std::mt19937 rng(20261228);
    CardList models;
    int mismatches = 0;
    std::map<HandType, int> seen;
    for (int round = 0; round < 100000; ++round) {
        const CardList seven = draw(rng, 7);
        const CardList stack(seven.begin(), seven.begin() + 2), shared(seven.begin() + 2, seven.end());
        const Rank want = poker_test::rankBest(seven);
        const Rank got = solved(solver, stack, shared, models);
        seen[got.type] += 1;
        // Cards that make up each hand, indexed by type. Kickers aren't counted: a high card is 1
        // card, one pair 2, two pair 4, three of a kind 3 and four of a kind 4.
        const std::array<size_t, 10> handSize = {1, 2, 4, 3, 5, 5, 5, 4, 5, 5};
        const bool ok = got == want && models.size() == handSize[static_cast<size_t>(got.type)];
        if (!ok && ++mismatches <= 5)
            ADD_FAILURE() << text(seven) << "got " << static_cast<int>(got.type) << "/" << got.high
                          << ", want " << static_cast<int>(want.type) << "/" << want.high;
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GE(seen.size(), 9u) << "the draws reach all hands but the rarest";
}

// The optimal search against the best of the shared cards with every pair of placed cards.
// Where they differ it is one of the search's two kept answers: its straight flush is the
// first pair of placed cards that makes one (so it may be lower than the best), and its high
// card is the highest shared card (a placed card may be higher). Anything else fails.
TEST(PokerSolitaireSolverPropertyTest, TheOptimalHandAgreesWithTheOracleButForItsTwoKeptAnswers) {
    PokerSolitaireSolver solver;
    solver.setupStacks({});
    std::mt19937 rng(31);
    CardList models;
    int lowerStraightFlushes = 0, sharedHighCards = 0, mismatches = 0;
    std::map<HandType, int> seen;
    for (int round = 0; round < 4000; ++round) {
        // The first five cards are the shared ones and the other eight the placed ones, all
        // distinct because they come from one draw.
        const CardList thirteen = draw(rng, 13);
        const CardList shared(thirteen.begin(), thirteen.begin() + 5),
            placed(thirteen.begin() + 5, thirteen.end());
        // Starts as a high card of value 0, below any real hand, so the first candidate replaces
        // it. Eight placed cards make 28 pairs, and each seven holds 21 fives, so a round looks at
        // 588 hands.
        Rank want;
        for (size_t i = 0; i < placed.size(); ++i)
            for (size_t j = i + 1; j < placed.size(); ++j) {
                CardList seven = shared;
                seven.push_back(placed[i]);
                seven.push_back(placed[j]);
                want = std::max(want, poker_test::rankBest(seven));
            }
        HandType type = HandType::HighCard;
        Card::Value high = Card::Value::Two;
        models.clear();
        solver.getOptimalHand(shared, placed, type, high, models);
        const Rank got{type, Card::GetPokerValue(high)};
        seen[type] += 1;
        if (got == want) continue;
        // Both types must be straight flushes, so one reported where a royal flush was possible
        // still counts as a mismatch. So does one higher than the oracle's best.
        if (got.type == HandType::StraightFlush && want.type == HandType::StraightFlush &&
            got.high < want.high) {
            ++lowerStraightFlushes;
        } else if (got.type == HandType::HighCard && want.type == HandType::HighCard) {
            // The lower answer is accepted only if it is exactly the top shared card: with a jack
            // on top there and an ace among the placed cards, 11 passes against the oracle's 14,
            // but 10 would fail.
            int topShared = 0;
            for (const Card* c : shared) topShared = std::max(topShared, c->PokerValue());
            EXPECT_EQ(got.high, topShared) << text(shared) << "| " << text(placed);
            ++sharedHighCards;
        } else if (++mismatches <= 5) {
            ADD_FAILURE() << text(shared) << "| " << text(placed) << "got " << static_cast<int>(got.type)
                          << "/" << got.high << ", want " << static_cast<int>(want.type) << "/" << want.high;
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GE(seen.size(), 8u);
    // Both counts go into the test report as information. No limit is set on them, so a change in
    // either doesn't fail the test.
    RecordProperty("lowerStraightFlushes", lowerStraightFlushes);
    RecordProperty("sharedHighCards", sharedHighCards);
}
