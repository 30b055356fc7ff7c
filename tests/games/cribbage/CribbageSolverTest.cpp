/*
 * Checks the counting of hands and cribs and the scoring of pegging, mostly by comparing the
 * solver with slow, plain counts written here. Counter prepares a group of five cards and then
 * either lists what was missed or selects cards by their index in the sorted group. PeggingTable
 * does the same for cards played one after another on a shared session. Random and exhaustive runs
 * cover the breadth, while tables of named hands fix points, order and edge cases. A group must be
 * prepared before it is selected from, and selections change what is still missed.
 */
#include "games/cribbage/CribbageSolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <cstdint>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <tuple>
#include <vector>

#include "cards/table/CardStack.h"
#include "cards/table/PlayingCard.h"
#include "engine/base/Log.h"
#include "tests/games/cribbage/CribbageCards.h"
#include "tests/support/TestEngine.h"

namespace {

using cards::Card;
using cribbage::CribbageGameSession;
using cribbage::CribbageSolver;
using cribbage_testing::parseCards;
using CribType = CribbageGameSession::CribScoreType;
using PlayType = CribbageGameSession::PlayScoreType;
using Value = Card::Value;
using Models = std::vector<std::shared_ptr<Card>>;

// A combination as the test writes it: kind, count and the sorted group's indices.
using Combo = std::tuple<CribType, int, std::vector<int>>;

// A small deterministic generator, the same on every build.
struct Lcg {
    uint32_t state;
    // bound must not be zero. The multiplication wraps at 32 bits, which unsigned arithmetic
    // defines, so a seed gives the same sequence on every platform.
    uint32_t next(uint32_t bound) {
        state = state * 1664525u + 1013904223u;
        // The lowest bits of such a generator repeat quickly; here bit 0 simply alternates, as
        // multiplier and increment are both odd. Dropping eight bits keeps next(4) from falling
        // into that pattern.
        return (state >> 8) % bound;
    }
};

std::shared_ptr<CribbageGameSession> freshSession() {
    auto s = std::make_shared<CribbageGameSession>();
    s->setDefaultParams();
    s->resetScore();
    return s;
}

struct Counter {
    // The session is shared with the solver through setupStacks, so pointsFor in total() works
    // with the same parameters the solver was given.
    std::shared_ptr<CribbageGameSession> session = freshSession();
    CribbageSolver solver;
    Counter() { solver.setupStacks(session); }

    // "hand | starter".
    void prepare(const std::string& text, bool crib) {
        // The bar is required. Without it find returns npos, bar + 1 wraps to 0, and both halves
        // would be the whole text.
        const auto bar = text.find('|');
        const Models counted = parseCards(text.substr(0, bar));
        const Models starter = parseCards(text.substr(bar + 1));
        solver.prepareHandCounting(counted, starter.at(0), crib);
    }
    // Copies the solver's results into plain tuples, so they can be sorted and compared with the
    // brute-force list. The indices refer to the sorted group, not to the order in which the cards
    // were written.
    std::vector<Combo> missed() {
        solver.checkMissed();
        std::vector<Combo> out;
        for (const auto& r : solver.cribResults) {
            out.emplace_back(r.type, r.count, std::vector<int>(r.cardIndices().begin(), r.cardIndices().end()));
        }
        return out;
    }
    // Every combination's points, from a fresh prepare.
    float total() {
        // Nothing has been selected after a fresh prepare, so the missed list holds every
        // combination. After a selection the sum would leave out what was already found.
        solver.checkMissed();
        float sum = 0;
        for (const auto& r : solver.cribResults) sum += session->pointsFor(r);
        return sum;
    }
    // Selecting has a lasting effect: combinations found here count in foundScores and are gone
    // from later missed lists. Only kind and count are returned, since the caller already knows
    // the cards.
    std::vector<std::pair<CribType, int>> select(std::vector<int> indices) {
        solver.checkSelectedIndices(indices);
        std::vector<std::pair<CribType, int>> out;
        for (const auto& r : solver.cribResults) out.emplace_back(r.type, r.count);
        return out;
    }
};

// --- the brute-force count: every subset of the sorted group, by the rules of the game ---

std::vector<Combo> oracleCount(const Models& sorted, int starter, bool crib) {
    // Expects the group sorted by rank, with starter as an index into it. Each combination is
    // listed with ascending indices, the form in which the solver's results are compared.
    std::vector<Combo> out;
    const int n = static_cast<int>(sorted.size());
    auto rank = [&](int i) { return static_cast<int>(sorted[static_cast<std::size_t>(i)]->val); };
    auto indicesOf = [&](unsigned mask) {
        std::vector<int> v;
        for (int i = 0; i < n; ++i) {
            if (mask & (1u << i)) v.push_back(i);
        }
        return v;
    };
    // Demands strictly consecutive ranks, so two cards of one rank never share a run. A double run
    // therefore appears as two sets: 7 8 8 9 gives {0, 1, 3} and {0, 2, 3}.
    auto isRun = [&](unsigned mask) {
        const auto v = indicesOf(mask);
        if (v.size() < 3) return false;
        std::vector<int> ranks;
        for (int i : v) ranks.push_back(rank(i));
        std::ranges::sort(ranks);
        for (std::size_t i = 1; i < ranks.size(); ++i) {
            if (ranks[i] != ranks[i - 1] + 1) return false;
        }
        return true;
    };
    const unsigned all = (1u << n) - 1;
    // Each mask is one subset, bit i standing for card i; five cards give the masks 1 to 31, and
    // the empty set is left out.
    for (unsigned mask = 1; mask <= all; ++mask) {
        int sum = 0;
        for (int i : indicesOf(mask)) sum += sorted[static_cast<std::size_t>(i)]->CribbageValue();
        if (sum == 15) out.emplace_back(CribType::Crib15, 0, indicesOf(mask));
        if (!isRun(mask)) continue;
        // Only the longest runs count. In 3 4 5 6 the set 3 4 5 is dropped because adding the 6
        // still makes a run. Trying one extra card is enough, as any longer run around this one
        // includes a card of a neighbouring rank.
        bool grows = false;
        for (int i = 0; i < n; ++i) {
            if (!(mask & (1u << i)) && isRun(mask | (1u << i))) grows = true;
        }
        if (!grows) out.emplace_back(CribType::CribRun, std::popcount(mask), indicesOf(mask));
    }
    // Equal ranks are neighbours in the sorted group, so each rank is taken as one block. Three of
    // a rank are listed once as a triple and not as three pairs as well.
    for (int i = 0; i < n;) {
        int j = i;
        while (j < n && rank(j) == rank(i)) ++j;
        std::vector<int> group(static_cast<std::size_t>(j - i));
        std::iota(group.begin(), group.end(), i);
        if (j - i == 2) out.emplace_back(CribType::CribPair, 0, group);
        if (j - i == 3) out.emplace_back(CribType::CribTrip, 0, group);
        if (j - i == 4) out.emplace_back(CribType::CribQuad, 0, group);
        i = j;
    }
    std::vector<int> counted;
    for (int i = 0; i < n; ++i) {
        if (i != starter) counted.push_back(i);
    }
    const Card& start = *sorted[static_cast<std::size_t>(starter)];
    // The starter is left out here, because four suited cards in the hand can be a flush without
    // it.
    const bool countedSuited = std::ranges::all_of(
        counted, [&](int i) { return sorted[static_cast<std::size_t>(i)]->suit == sorted[static_cast<std::size_t>(counted[0])]->suit; });
    const bool allSuited = countedSuited && sorted[static_cast<std::size_t>(counted[0])]->suit == start.suit;
    // A five-card flush replaces the four-card one and counts in hand and crib alike. Four suited
    // cards count in the hand only.
    if (allSuited) {
        out.emplace_back(CribType::CribFlush, 5, std::vector<int>{0, 1, 2, 3, 4});
    } else if (countedSuited && !crib) {
        out.emplace_back(CribType::CribFlush, 4, counted);
    }
    for (int i : counted) {
        const Card& c = *sorted[static_cast<std::size_t>(i)];
        // Nobs needs a jack among the four counted cards; a jack as the starter is handled below
        // as nibs.
        if (c.val == Value::Jack && c.suit == start.suit && start.val != Value::Jack) {
            out.emplace_back(CribType::CribNobs, 0, std::vector<int>{i});
        }
    }
    if (start.val == Value::Jack && !crib) out.emplace_back(CribType::CribNibs, 0, std::vector<int>{starter});
    return out;
}

// The suits of a group: each card's wish, moved on to the next free suit of its rank.
Models dealGroup(const std::vector<int>& ranks, const std::vector<int>& wishes) {
    // ranks may hold a rank at most four times, otherwise the search for a free suit would never
    // end. With the wish 2 for all cards, four of a rank receive the suits 2, 3, 0 and 1, so no
    // card appears twice.
    Models out;
    std::map<int, unsigned> taken;
    for (std::size_t i = 0; i < ranks.size(); ++i) {
        int suit = wishes[i];
        while (taken[ranks[i]] & (1u << suit)) suit = (suit + 1) % 4;
        taken[ranks[i]] |= 1u << suit;
        out.push_back(std::make_shared<Card>(static_cast<Value>(ranks[i]), static_cast<Card::Suit>(suit)));
    }
    return out;
}

// Every multiset of five ranks that one deck can hold.
void forEachRankMultiset(const std::function<void(const std::vector<int>&)>& visit) {
    std::vector<int> ranks;
    // Held in a std::function so that the lambda can call itself. Every call adds a rank no lower
    // than the last one, so each multiset is visited once and arrives already sorted.
    std::function<void(int)> grow = [&](int from) {
        if (ranks.size() == 5) {
            visit(ranks);
            return;
        }
        for (int r = from; r <= 13; ++r) {
            // Five of one rank cannot come from one deck. Five picks out of 13 ranks with repeats
            // give 6,188 multisets, and leaving out these 13 gives the 6,175 the test expects.
            if (std::ranges::count(ranks, r) == 4) continue;
            ranks.push_back(r);
            grow(r);
            ranks.pop_back();
        }
    };
    grow(1);
}

}  // namespace

// Goes through every rank multiset with three suit patterns, each as hand and as crib. A failed
// ASSERT leaves only the lambda, so the walk goes on with the next multiset.
TEST(CribbageSolverTest, EveryGroupOfFiveIsCountedAsTheBruteForceCountsIt) {
    Lcg rng{12345};
    int groups = 0;
    int multisets = 0;
    // One Counter serves all groups, so each prepare must also clear what the group before it had
    // found. The check of foundScores against cribScores would fail otherwise.
    Counter c;
    forEachRankMultiset([&](const std::vector<int>& ranks) {
        ++multisets;
        // Keeps the first index of each rank, so the starter is chosen among ranks and not among
        // equal cards: 5 5 5 6 7 gives {0, 3, 4}.
        std::vector<std::size_t> distinct;
        for (std::size_t i = 0; i < ranks.size(); ++i) {
            if (i == 0 || ranks[i] != ranks[i - 1]) distinct.push_back(i);
        }
        // Three suit patterns, each with another card of the group as the starter: all one suit
        // (five-card flush, nobs), the counted cards of one suit (four-card flush), and random.
        for (std::size_t pattern = 0; pattern < 3; ++pattern) {
            // The choice moves on with both the multiset and the pattern. For the first multiset,
            // A A A A 2, distinct is {0, 4}, and the three patterns take the cards 4, 0 and 4.
            const std::size_t starterAt = distinct[(static_cast<std::size_t>(multisets) + pattern) % distinct.size()];
            // These are only wishes. A repeated rank pushes its second card to another suit, so a
            // five-card flush appears only where all five ranks differ.
            std::vector<int> wishes(5, 2);
            if (pattern == 1) wishes[starterAt] = 0;
            if (pattern == 2) {
                for (int& suit : wishes) suit = static_cast<int>(rng.next(4));
            }
            {
                const Models group = dealGroup(ranks, wishes);
                Models counted = group;
                const auto starter = counted[starterAt];
                counted.erase(counted.begin() + static_cast<std::ptrdiff_t>(starterAt));
                // Any order in; the solver sorts.
                std::ranges::reverse(counted);
                for (const bool crib : {false, true}) {
                    ++groups;
                    c.solver.prepareHandCounting(counted, starter, crib);
                    const Models& sorted = c.solver.getCribModels();
                    // Only the ranks must be in order. How cards of equal rank are arranged is
                    // left to the solver, which is why the brute force below works on the solver's
                    // own sorted group.
                    ASSERT_TRUE(std::ranges::is_sorted(sorted, {}, [](const auto& m) { return static_cast<int>(m->val); }));
                    // Compares pointers, so the index must lead to the very card that was passed
                    // as the starter and not just to one of the same rank.
                    ASSERT_EQ(sorted[static_cast<std::size_t>(c.solver.sharedCardIndex)], starter);

                    std::vector<Combo> expected = oracleCount(sorted, c.solver.sharedCardIndex, crib);
                    std::vector<Combo> got = c.missed();
                    // Read only when an assertion fails.
                    auto where = [&] {
                        std::string s = crib ? "crib " : "hand ";
                        for (const auto& m : sorted) s += m->ToString() + m->SuitString() + " ";
                        return s + "starter " + starter->ToString() + starter->SuitString();
                    };
                    ASSERT_EQ(c.solver.cribScores, static_cast<int>(expected.size())) << where();
                    // Both lists are sorted because order does not matter here; the order of the
                    // solver's lists has its own tests below.
                    std::ranges::sort(expected);
                    std::ranges::sort(got);
                    ASSERT_EQ(got, expected) << where();

                    // Selecting each card set scores exactly the combinations it is, once.
                    std::map<std::vector<int>, std::vector<std::pair<CribType, int>>> bySet;
                    // One set of cards can be several combinations: 4 5 6 is a fifteen and a run,
                    // and selecting it must score both at once.
                    for (const auto& [type, count, cards] : expected) bySet[cards].emplace_back(type, count);
                    for (auto& [cards, kinds] : bySet) {
                        auto scored = c.select(cards);
                        std::ranges::sort(scored);
                        std::ranges::sort(kinds);
                        ASSERT_EQ(scored, kinds) << where();
                        ASSERT_TRUE(c.select(cards).empty()) << "a second selection scores nothing: " << where();
                    }
                    // Each set has now been selected, so everything is found and the missed list
                    // must come back empty.
                    ASSERT_EQ(c.solver.foundScores, c.solver.cribScores) << where();
                    ASSERT_FALSE(c.solver.checkMissed()) << where();
                    ASSERT_TRUE(c.solver.cribResults.empty()) << where();
                }
            }
        }
    });
    EXPECT_EQ(multisets, 6175);
    EXPECT_EQ(groups, 6175 * 6);
}

// The points come from the session's own table. The 29 is made of eight fifteens (16), four of a
// kind (12) and nobs (1); 7 7 8 8 9 is four fifteens (8), two pairs (4) and four runs of three
// (12).
TEST(CribbageSolverTest, TheWellKnownHandsScoreWhatThisGameGivesThem) {
    struct Row {
        const char* name;
        const char* group;
        bool crib;
        float points;
    };
    const Row rows[] = {
        {"29: three fives and the jack of the starter's suit on a five", "5H 5D 5S JC | 5C", false, 29},
        {"29 in the crib too: nobs counts there", "5H 5D 5S JC | 5C", true, 29},
        {"28: the jack of another suit", "5H 5D 5S JH | 5C", false, 28},
        {"four fives on a jack starter: 28 and nibs in the hand", "5H 5D 5S 5C | JH", false, 30},
        {"four fives on a jack starter in the crib: no nibs", "5H 5D 5S 5C | JH", true, 28},
        {"24: a double double run", "7H 7D 8S 8C | 9H", false, 24},
        {"double run of three", "7H 8D 8S 9C | KH", false, 12},
        {"double run of four", "3H 4D 5S 5C | 6H", false, 14},
        {"triple run", "5H 5D 5S 6C | 7H", false, 17},
        {"four-card flush in the hand", "2H 4H 8H QH | KC", false, 4},
        {"four-card flush in the crib is nothing", "2H 4H 8H QH | KC", true, 0},
        {"five-card flush in the hand", "2H 4H 8H QH | KH", false, 5},
        {"five-card flush in the crib", "2H 4H 8H QH | KH", true, 5},
        {"nobs alone", "2H 4D 8S JC | KC", false, 1},
        {"a jack of the starter's suit as the starter's pair is no nobs", "2H 4D 8S JC | JH", false, 4},
        {"nineteen: nothing at all", "2H 4D 8S TC | KH", false, 0},
    };
    for (const Row& row : rows) {
        Counter c;
        c.prepare(row.group, row.crib);
        // An exact comparison of floats is fine, as these sums are small whole numbers.
        EXPECT_EQ(c.total(), row.points) << row.name;
    }
}

TEST(CribbageSolverTest, CombinationListsInTheirWalkOrder) {
    struct Row {
        const char* group;
        std::vector<std::vector<int>> runs;
    };
    // With repeated ranks the lower cards change fastest: 5 5 6 6 7 goes through both fives with
    // the first six before it moves on to the second.
    const Row rows[] = {
        {"3H 4D 5S 9C | KH", {{0, 1, 2}}},
        {"7H 8D 8S 9C | KH", {{0, 1, 3}, {0, 2, 3}}},
        {"5H 5D 5S 6C | 7H", {{0, 3, 4}, {1, 3, 4}, {2, 3, 4}}},
        {"5H 5D 6S 6C | 7H", {{0, 2, 4}, {1, 2, 4}, {0, 3, 4}, {1, 3, 4}}},
        {"4H 5D 5S 6C | 6H", {{0, 1, 3}, {0, 2, 3}, {0, 1, 4}, {0, 2, 4}}},
        {"3H 4D 5S 5C | 6H", {{0, 1, 2, 4}, {0, 1, 3, 4}}},
        {"AH 2D 3S 4C | 5H", {{0, 1, 2, 3, 4}}},
    };
    for (const Row& row : rows) {
        Counter c;
        c.prepare(row.group, false);
        EXPECT_EQ(c.solver.cribRuns, row.runs) << row.group;
    }
    // The missed fifteens are shown in the order of the depth-first walk.
    Counter c;
    c.prepare("4H 5D 5S 6C | 6H", false);
    // The fifteens run in another order than the runs: the second five, index 2, comes before the
    // first. Each set is 4 + 5 + 6.
    EXPECT_EQ(c.solver.crib15s, (std::vector<std::vector<int>>{{0, 2, 3}, {0, 2, 4}, {0, 1, 3}, {0, 1, 4}}));
    EXPECT_EQ(c.solver.cribScores, 10) << "4 fifteens, 2 pairs, 4 runs";
}

TEST(CribbageSolverTest, TheMissedListComesInItsOrderWithItsCards) {
    Counter c;
    c.prepare("JC 4H 5D 6C | 5C", false);
    // Sorted 4H 5C 5D 6C JC: starter at 1; nobs is the jack of clubs at 4.
    ASSERT_EQ(c.solver.sharedCardIndex, 1);
    // The pair is selected first so that the missed list has something to leave out; the seven
    // combinations expected below do not include it.
    EXPECT_TRUE(c.select({1, 2}) == (std::vector<std::pair<CribType, int>>{{CribType::CribPair, 0}}));
    const std::vector<Combo> expected = {
        {CribType::CribNobs, 0, {4}},      {CribType::Crib15, 0, {2, 4}},  {CribType::Crib15, 0, {1, 4}},
        {CribType::Crib15, 0, {0, 2, 3}},  {CribType::Crib15, 0, {0, 1, 3}}, {CribType::CribRun, 3, {0, 1, 3}},
        {CribType::CribRun, 3, {0, 2, 3}},
    };
    EXPECT_EQ(c.missed(), expected);
    // Listing the missed combinations does not mark them as found, so a second call still reports
    // some.
    EXPECT_TRUE(c.solver.checkMissed());

    Counter flush;
    flush.prepare("2H 4H 8H QH | KC", false);
    EXPECT_EQ(flush.missed(), (std::vector<Combo>{{CribType::CribFlush, 4, {0, 1, 2, 3}}}));
    Counter nibs;
    // Sorted, the group is 2 4 8 J Q, so the starter stands at index 3 and nibs names that card
    // alone.
    nibs.prepare("2H 4D 8S QC | JH", false);
    EXPECT_EQ(nibs.missed(), (std::vector<Combo>{{CribType::CribNibs, 0, {3}}}));
}

TEST(CribbageSolverTest, ASelectionScoresOnlyWhenItIsExactlyACombination) {
    using Scored = std::vector<std::pair<CribType, int>>;
    struct Row {
        const char* name;
        const char* group;
        bool crib;
        std::vector<int> selection;
        Scored scored;
    };
    // The indices count in the sorted group with the starter included. In the last rows the jack
    // stands at 3, after 2 4 8 and before the queen or king.
    const Row rows[] = {
        {"two fives of four are no pair", "5H 5D 5S JC | 5C", false, {0, 1}, {}},
        {"four fives are four of a kind", "5H 5D 5S JC | 5C", false, {0, 1, 2, 3}, {{CribType::CribQuad, 0}}},
        {"three fives are a fifteen and three of a kind", "5H 5D 5S TC | JS", false, {0, 1, 2},
         {{CribType::Crib15, 0}, {CribType::CribTrip, 0}}},
        {"two of three fives are no pair", "5H 5D 5S TC | JS", false, {0, 2}, {}},
        {"4 5 6 is a fifteen and a run", "4H 5D 6S TC | KS", false, {0, 1, 2},
         {{CribType::Crib15, 0}, {CribType::CribRun, 3}}},
        {"a fifteen with a card too many is nothing", "4H 5D 6S TC | KS", false, {0, 1, 2, 3}, {}},
        {"all five: a fifteen, a run of five and a flush", "AH 2H 3H 4H | 5H", false, {0, 1, 2, 3, 4},
         {{CribType::Crib15, 0}, {CribType::CribRun, 5}, {CribType::CribFlush, 5}}},
        {"four hearts with the starter are no flush", "2H 4H 8H QH | KC", false, {0, 1, 2, 3, 4}, {}},
        {"the four hearts are the hand's flush", "2H 4H 8H QH | KC", false, {0, 1, 2, 3},
         {{CribType::CribFlush, 4}}},
        {"the same four hearts in the crib are nothing", "2H 4H 8H QH | KC", true, {0, 1, 2, 3}, {}},
        {"the jack starter alone is nibs in the hand", "2H 4D 8S QC | JH", false, {3}, {{CribType::CribNibs, 0}}},
        {"never in the crib", "2H 4D 8S QC | JH", true, {3}, {}},
        {"the jack of the starter's suit alone is nobs", "2H 4D 8S JC | KC", false, {3}, {{CribType::CribNobs, 0}}},
        {"nobs in the crib as well", "2H 4D 8S JC | KC", true, {3}, {{CribType::CribNobs, 0}}},
        {"a jack of another suit is nothing", "2H 4D 8S JD | KC", false, {3}, {}},
    };
    for (const Row& row : rows) {
        // foundScores grows over the life of a group, so every row needs its own Counter to
        // compare it with the size of its own list.
        Counter c;
        c.prepare(row.group, row.crib);
        auto scored = c.select(row.selection);
        std::ranges::sort(scored);
        Scored want = row.scored;
        std::ranges::sort(want);
        EXPECT_EQ(scored, want) << row.name;
        EXPECT_EQ(c.solver.foundScores, static_cast<int>(want.size())) << row.name;
        // The second selection must return nothing and also leave foundScores as it was, so no
        // combination can be scored twice.
        EXPECT_TRUE(c.select(row.selection).empty()) << row.name << ": again";
        EXPECT_EQ(c.solver.foundScores, static_cast<int>(want.size())) << row.name << ": again";
    }
}

// --- pegging ---

namespace {

// The count's scores by brute force: the trailing equal ranks, and the longest tail of distinct
// consecutive ranks.
std::vector<CribbageGameSession::PlayResult> oraclePlay(const std::vector<Value>& played, int count) {
    // count is passed in rather than added up from played. The results are built as fifteen,
    // thirty-one, pair, run, and the tests compare them with the solver's in just this order.
    std::vector<CribbageGameSession::PlayResult> out;
    if (count == 15) out.emplace_back(PlayType::Play15);
    if (count == 31) out.emplace_back(PlayType::Play31);
    // Counts back from the last card, which is itself the first of the group. The result stands
    // for the whole group, so a third equal card gives 3 and not another 2.
    int same = 1;
    while (same < static_cast<int>(played.size()) && played[played.size() - 1 - same] == played.back()) ++same;
    if (same >= 2) out.emplace_back(PlayType::PlayPair, same);
    int best = 0;
    for (int k = 3; k <= static_cast<int>(played.size()); ++k) {
        std::vector<int> tail;
        for (auto it = played.end() - k; it != played.end(); ++it) tail.push_back(static_cast<int>(*it));
        std::ranges::sort(tail);
        // A repeated rank ends the search, since every longer tail would contain it too. A gap
        // does not: after 4 2 3 5 the last three cards are no run, but all four are.
        if (std::ranges::adjacent_find(tail) != tail.end()) break;
        // With all ranks distinct, a spread of k - 1 between lowest and highest means that none is
        // missing between them.
        if (tail.back() - tail.front() == k - 1) best = k;
    }
    if (best > 0) out.emplace_back(PlayType::PlayRun, best);
    return out;
}

struct PeggingTable {
    // Declared first so that it is destroyed last, after the solver and the session that work with
    // its cards.
    testing_support::TestEngine engine;
    std::shared_ptr<CribbageGameSession> session = freshSession();
    CribbageSolver solver;
    int made = 0;
    PeggingTable() { solver.setupStacks(session); }

    cards::PlayingCard& card(Value value, Card::Suit suit = Card::Suit::Hearts) {
        // The running number gives every card object its own name, even when rank and suit repeat.
        auto& obj = engine.create("card " + std::to_string(made++));
        auto& view = obj.addComponent<cards::PlayingCard>();
        view.model = std::make_shared<Card>(value, suit);
        return view;
    }
    void newCount() {
        // The cards and their sum are two separate fields of the session and must be reset
        // together, or the next card would be scored against a count that no longer matches the
        // pile.
        session->playedCards.clear();
        session->playedCardValue = 0;
    }
};

}  // namespace

// Keeps its own list of ranks and its own sum beside the session and compares both after every
// play. The fixed seed makes a failing play number repeatable.
TEST(CribbageSolverTest, PeggingScoresMatchTheBruteForceOverRandomCounts) {
    PeggingTable t;
    Lcg rng{777};
    std::vector<Value> played;
    int count = 0;
    int plays = 0;
    int scored = 0;
    while (plays < 3000) {
        // A card of a random rank that fits, as either side would play it; a new count when none fits.
        std::vector<int> fits;
        // Aces to kings are the ranks 1 to 13, while faces add 10 to the count. An ace fits up to
        // 30, so nothing fits only at exactly 31.
        for (int r = 1; r <= 13; ++r) {
            if (count + std::min(r, 10) <= 31) fits.push_back(r);
        }
        // One time in twelve a count is dropped early, so short counts are covered too. An empty
        // count is never dropped, which would only repeat the reset.
        if (fits.empty() || (count > 0 && rng.next(12) == 0)) {
            t.newCount();
            played.clear();
            count = 0;
            continue;
        }
        // Repeats are likelier than chance, so pairs and broken runs come up often.
        const Value value = !played.empty() && rng.next(4) == 0 && count + std::min(static_cast<int>(played.back()), 10) <= 31
                                ? played.back()
                                : static_cast<Value>(fits[rng.next(static_cast<uint32_t>(fits.size()))]);
        cards::PlayingCard& view = t.card(value);
        ASSERT_TRUE(t.solver.canPlay(view));
        played.push_back(value);
        count += std::min(static_cast<int>(value), 10);
        const bool any = t.solver.playCard(view);
        const auto expected = oraclePlay(played, count);
        // Also compares the order of the results, so a fifteen or thirty-one must come before a
        // pair or run made by the same card.
        ASSERT_EQ(t.solver.playResults, expected) << "play " << plays;
        ASSERT_EQ(any, !expected.empty());
        ASSERT_EQ(t.session->playedCardValue, count);
        ASSERT_EQ(t.session->playedCards.size(), played.size());
        scored += any ? 1 : 0;
        ++plays;
    }
    // Guards against a run in which hardly anything scores and the comparison would agree on empty
    // lists.
    EXPECT_GT(scored, 500);
}

TEST(CribbageSolverTest, PeggingByTheNamedCounts) {
    using R = CribbageGameSession::PlayResult;
    struct Row {
        const char* name;
        std::vector<Value> before;
        Value played;
        std::vector<R> results;
    };
    // The sums matter as well as the ranks: K Q 3 4 4 is 10 + 10 + 3 + 4 + 4 = 31. Where only a
    // run or pair is expected the count is neither 15 nor 31, as in 3 5 4 6, which makes 18.
    const Row rows[] = {
        {"A 2 3 is a run of three", {Value::Ace, Value::Two}, Value::Three, {R(PlayType::PlayRun, 3)}},
        {"then a 2 breaks it at the repeat", {Value::Ace, Value::Two, Value::Three}, Value::Two, {}},
        {"5 4 6 after a 3 is a run of four, and 18", {Value::Three, Value::Five, Value::Four}, Value::Six,
         {R(PlayType::PlayRun, 4)}},
        {"two of a rank are a pair", {Value::Nine}, Value::Nine, {R(PlayType::PlayPair, 2)}},
        {"a third is three of a kind", {Value::Four, Value::Four}, Value::Four, {R(PlayType::PlayPair, 3)}},
        {"a fourth is four of a kind", {Value::Two, Value::Two, Value::Two}, Value::Two, {R(PlayType::PlayPair, 4)}},
        {"three fives make fifteen and three of a kind", {Value::Five, Value::Five}, Value::Five,
         {R(PlayType::Play15), R(PlayType::PlayPair, 3)}},
        {"exactly 31 with a pair", {Value::King, Value::Queen, Value::Three, Value::Four}, Value::Four,
         {R(PlayType::Play31), R(PlayType::PlayPair, 2)}},
        {"faces count ten but rank apart: J Q K is a run", {Value::Jack, Value::Queen}, Value::King,
         {R(PlayType::PlayRun, 3)}},
        {"no wrap after the king", {Value::Queen, Value::King}, Value::Ace, {}},
    };
    for (const Row& row : rows) {
        PeggingTable t;
        // What these cards score is ignored; playResults must hold only the results of the last
        // play.
        for (Value v : row.before) t.solver.playCard(t.card(v));
        EXPECT_EQ(t.solver.playCard(t.card(row.played)), !row.results.empty()) << row.name;
        EXPECT_EQ(t.solver.playResults, row.results) << row.name;
    }
}

TEST(CribbageSolverTest, ACardThatWouldPassThirtyOneIsNotPlayable) {
    PeggingTable t;
    // 10 + 10 + 5 leaves exactly 6 to reach 31. A six is still allowed, while a seven would make
    // 32 and a jack 35.
    for (Value v : {Value::King, Value::Queen, Value::Five}) t.solver.playCard(t.card(v));
    ASSERT_EQ(t.session->playedCardValue, 25);
    EXPECT_TRUE(t.solver.canPlay(t.card(Value::Six)));
    EXPECT_FALSE(t.solver.canPlay(t.card(Value::Seven)));
    EXPECT_FALSE(t.solver.canPlay(t.card(Value::Jack)));
}

// --- the table's cards: selection read from the piles ---

namespace {

// Collects log texts while it lives. It adds itself once its list exists and removes itself before
// the list is destroyed, so the log never writes into a dead object.
class LogCapture : public engine::LogSink {
public:
    LogCapture() { engine::Log::addSink(this); }
    ~LogCapture() override { engine::Log::removeSink(this); }
    void write(const engine::LogEntry& entry) override { lines.push_back(entry.text); }
    std::vector<std::string> lines;
};

}  // namespace

TEST(CribbageSolverTest, TheSelectedCardsOfThePileAndTheStarterAreTheSelection) {
    PeggingTable t;
    auto& pileObj = t.engine.create("hand");
    auto& pile = pileObj.addComponent<cards::CardStack>();
    // Hand 5H 5D TC KS, starter JS: the jack is nibs; a five and a ten-card are fifteens.
    for (auto [v, s] : {std::pair{Value::Five, Card::Suit::Hearts}, std::pair{Value::Five, Card::Suit::Diamonds},
                        std::pair{Value::Ten, Card::Suit::Clubs}, std::pair{Value::King, Card::Suit::Spades}}) {
        pile.cards.emplace_back(t.card(v, s));
    }
    cards::PlayingCard& starter = t.card(Value::Jack, Card::Suit::Spades);
    // The starter is passed apart from the pile and is not one of its cards. The solver has to
    // remember it, because checkSelectedSet later receives only the pile.
    t.solver.prepareHandCounting(pile, starter, false);
    ASSERT_EQ(t.solver.getCribCards().size(), 5u);
    // Compares addresses, so the sorted list must hold the table's own card and not a copy of it.
    EXPECT_EQ(t.solver.getCribCards()[static_cast<std::size_t>(t.solver.sharedCardIndex)].get(), &starter);

    // The selection is the flag on each card's view, and the starter's flag counts along with
    // those of the pile.
    starter.selected = true;
    t.solver.checkSelectedSet(pile);
    ASSERT_EQ(t.solver.cribResults.size(), 1u);
    EXPECT_EQ(t.solver.cribResults[0].type, CribType::CribNibs);

    // The starter must be cleared first. Five, ten and jack together make 25, and a selection
    // scores only when it is exactly a combination.
    starter.selected = false;
    pile.cards[0]->selected = true;
    pile.cards[2]->selected = true;
    t.solver.checkSelectedSet(pile);
    ASSERT_EQ(t.solver.cribResults.size(), 1u);
    EXPECT_EQ(t.solver.cribResults[0].type, CribType::Crib15);

    // A card that is not in the group is said once and matches nothing.
    LogCapture log;
    // The two of clubs is not in the group, so the index is -1. The message lists the sorted
    // group, in which the ten is written as 10 although parseCards reads it as T.
    EXPECT_EQ(t.solver.getOriginalIndex(Card(Value::Two, Card::Suit::Clubs)), -1);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "ERROR: Failed to find card 2C in crib cards [5H, 5D, 10C, JS, KS]");
}

TEST(CribbageSolverTest, AGroupWithoutFourCardsAndAStarterCountsNothing) {
    // Captures from before the Counter is built, so the single line expected at the end also shows
    // that neither the setup nor the later calls log anything.
    LogCapture log;
    Counter c;
    const Models three = parseCards("5H 5D 5S");
    c.solver.prepareHandCounting(three, parseCards("5C")[0], false);
    EXPECT_EQ(c.solver.cribScores, 0);
    // After the refused count the solver must still accept calls, with no combinations to find or
    // to miss.
    EXPECT_TRUE(c.select({0, 1}).empty());
    EXPECT_FALSE(c.solver.checkMissed());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "Cribbage: a count needs four cards and a starter, got 3 and a starter");
}
