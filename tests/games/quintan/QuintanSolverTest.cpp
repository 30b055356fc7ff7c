/*
 * Checks the solver's row decisions against an independent brute-force oracle over every five-card
 * hand of the Quintan deck. The oracle replaces jokers with each possible natural card, reads the
 * rows off the resulting hands and merges them into a bit mask, which is compared with
 * doesHandCount row by row. Smaller tests cover the spending mode and the counts the solver keeps.
 * The solver is set up once, then given a hand with setupCards before it is asked anything.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "cards/model/CardDeck.h"
#include "games/quintan/QuintanSolver.h"
#include "tests/games/quintan/QuintanHands.h"

namespace {

using cards::Card;
using quintan_testing::hand;
using quintan::HandType;
using quintan::QuintanSolver;
using Value = Card::Value;
using Suit = Card::Suit;


// --- the oracle: what the rows mean on five natural cards, and a joker as any card at all ---

constexpr std::array<Value, 5> ranks{Value::Ten, Value::Jack, Value::Queen, Value::King, Value::Ace};
// Together with ranks, this gives the 20 cards a joker may stand for.
constexpr std::array<Suit, 4> suits{Suit::Clubs, Suit::Diamonds, Suit::Hearts, Suit::Spades};

// The rows (bit t for HandType t) that five natural cards qualify for, read off the rows' meaning.
unsigned naturalRows(const std::vector<Card>& cards) {
    // Jokers must be replaced before this point: find would return the end for one, giving index
    // 5, past the last count.
    std::array<int, 5> counts{};  // by rank, Ten first
    std::array<int, 4> bySuit{};
    for (const Card& c : cards) {
        const auto rank = std::find(ranks.begin(), ranks.end(), c.val) - ranks.begin();
        ++counts[static_cast<size_t>(rank)];
        ++bySuit[static_cast<size_t>(c.suit)];
    }
    // Five cards of two values split either 4 + 1 or 3 + 2, so a full house also needs most to be
    // exactly 3. Five of a kind has one value and does not count as a full house.
    const int most = *std::max_element(counts.begin(), counts.end());
    const int values = static_cast<int>(std::count_if(counts.begin(), counts.end(), [](int n) { return n > 0; }));
    const int suitsUsed = static_cast<int>(std::count_if(bySuit.begin(), bySuit.end(), [](int n) { return n > 0; }));
    // Both ends are included, as positions in ranks: has(1, 4) asks for Jack, Queen, King and Ace.
    auto has = [&](int from, int to) {
        for (int r = from; r <= to; ++r)
            if (counts[static_cast<size_t>(r)] == 0) return false;
        return true;
    };
    unsigned rows = 0;
    auto set = [&rows](HandType type, bool on) {
        if (on) rows |= 1u << static_cast<int>(type);
    };
    set(HandType::CardsT, counts[0] > 0);
    set(HandType::CardsJ, counts[1] > 0);
    set(HandType::CardsQ, counts[2] > 0);
    set(HandType::CardsK, counts[3] > 0);
    set(HandType::CardsA, counts[4] > 0);
    set(HandType::Hand3x, most >= 3);
    set(HandType::Hand4x, most >= 4);
    set(HandType::Hand5x, most >= 5);
    set(HandType::HandFullHouse, values == 2 && most == 3);
    // Ten to King, or Jack to Ace: the Ace counts only above the King.
    set(HandType::HandStraightSm, has(0, 3) || has(1, 4));
    set(HandType::HandStraightLg, has(0, 4));
    set(HandType::HandRoyalFlush, suitsUsed == 1 && values == 5);
    set(HandType::HandRandom, true);
    return rows;
}

// The rows some card in place of each joker makes the hand qualify for.
unsigned oracleRows(std::vector<Card> cards, size_t from = 0) {
    // Replaces the first joker left and lets the recursion handle those after it, so two jokers
    // try 20 x 20 = 400 hands. The results are ORed, since one working choice is enough for a row.
    // A joker may repeat a card already held; without that, five of a kind could not occur with
    // four suits.
    for (size_t i = from; i < cards.size(); ++i) {
        if (cards[i].val != Value::Joker) continue;
        unsigned rows = 0;
        for (Value v : ranks)
            for (Suit s : suits) {
                cards[i] = Card(v, s);
                rows |= oracleRows(cards, i + 1);
            }
        return rows;
    }
    return naturalRows(cards);
}

}  // namespace

TEST(QuintanSolverTest, EveryHandOfTheDeckQualifiesForEveryRowExactlyWhenSomeJokerChoiceMakesItSo) {
    cards::CardDeck deck;
    deck.addQuintanDeck();
    ASSERT_EQ(deck.numCards(), 22);
    std::vector<Card> all;
    for (const auto& c : deck.cards) all.push_back(*c);
    QuintanSolver solver;
    solver.setup();
    int hands = 0;
    std::vector<Card> cards(5);
    // Each level picks only from cards after the previous pick, so a hand is visited once whatever
    // its order. It is a std::function because the lambda has to call itself.
    std::function<void(size_t, size_t)> pick = [&](size_t start, size_t depth) {
        if (depth == 5) {
            ++hands;
            // One solver serves all hands, so counts left over from the previous hand would show
            // up as a mismatch here.
            solver.setupCards(cards);
            const unsigned expected = oracleRows(cards);
            for (int t = 0; t <= 14; ++t) {
                const auto type = static_cast<HandType>(t);
                ASSERT_EQ(solver.doesHandCount(type, true), ((expected >> t) & 1u) != 0)
                    << "row " << t << " of the hand dealt as number " << hands;
            }
            return;
        }
        for (size_t i = start; i < all.size(); ++i) {
            cards[depth] = all[i];
            pick(i + 1, depth + 1);
            // A failed ASSERT leaves only the current call of the lambda; this check unwinds the
            // outer levels too, instead of reporting thousands more hands.
            if (::testing::Test::HasFatalFailure()) return;
        }
    };
    pick(0, 0);
    // 22 x 21 x 20 x 19 x 18 / 120 = 26334, which proves the walk skipped no hand.
    EXPECT_EQ(hands, 26334) << "every five of the 22 cards";
}

TEST(QuintanSolverTest, TheSpendingTestTakesEveryHandOnAnUpperRowAndNoneOnADisplayRow) {
    QuintanSolver solver;
    solver.setup();
    // No Ten and no joker, so the two modes must disagree on the Tens row.
    solver.setupCards(hand("JC JD QH QS KC"));
    EXPECT_FALSE(solver.doesHandCount(HandType::CardsT, true)) << "the preview asks for a Ten";
    EXPECT_TRUE(solver.doesHandCount(HandType::CardsT, false)) << "a tap takes the hand, for 0";
    EXPECT_FALSE(solver.doesHandCount(HandType::BonusUpper, false));
    EXPECT_FALSE(solver.doesHandCount(HandType::BonusLower, false));
    EXPECT_FALSE(solver.doesHandCount(static_cast<HandType>(99), false));
}

TEST(QuintanSolverTest, TheSnapshotCountsNaturalsByQuintanValueAndSuitAndJokersApart) {
    QuintanSolver solver;
    solver.setup();
    solver.setupCards(hand("AS TH X KH X"));
    EXPECT_EQ(solver.wildCount, 2);
    // The solver's index order differs from ranks above: counted Ten first and Ace last, this hand
    // would give {1, 0, 0, 1, 1}.
    EXPECT_EQ(solver.cardCounts, (std::array<int, 5>{1, 1, 0, 0, 1}));
    // hand() makes a bare X a Hearts joker, so counting jokers by suit would give 4 Hearts instead
    // of 2.
    EXPECT_EQ(solver.suitCounts, (std::array<int, 4>{0, 0, 2, 1})) << "no joker counts for its suit";
    solver.resetCards();
    EXPECT_EQ(solver.wildCount, 0);
    EXPECT_EQ(solver.cardCounts, (std::array<int, 5>{}));
}
