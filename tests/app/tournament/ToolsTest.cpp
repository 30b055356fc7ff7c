#include "app/tournament/Tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <deque>
#include <map>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/tourney/MatchInfo.h"
#include "tests/app/tournament/BridgeFixture.h"

using app::Tools;
using Random = app::MultiplayerModel::Random;
using Calls = std::vector<std::string>;

namespace {

// Cards 0 to count - 1 in rising order, so a shuffled deck that sorts back to deck(count) has
// neither lost nor doubled a card.
std::vector<int> deck(int count) {
    std::vector<int> cards(static_cast<size_t>(count));
    std::iota(cards.begin(), cards.end(), 0);
    return cards;
}

// "randomRange 0 n" for n = count down to 2: the draws a forward shuffle must make, in order.
Calls drawsFor(int count) {
    Calls calls;
    for (int n = count; n >= 2; --n) calls.push_back("randomRange 0 " + std::to_string(n));
    return calls;
}

}  // namespace

class ToolsTest : public app::test::BridgeFixture {};

TEST_F(ToolsTest, AShuffleSettlesEachPlaceFromTheFrontWithOneDrawPerPlace) {
    struct Case {
        const char* what;
        std::string list;
        std::deque<int> draws;
        std::string shuffled;
    };
    // A draw is an offset from the place being settled, not an index into the list. With {3, 2,
    // 1}, "abcd" becomes "dbca", then "dacb", then "dabc".
    const Case cases[] = {
        {"empty", "", {}, ""},
        {"one element", "a", {}, "a"},
        {"two kept", "ab", {0}, "ab"},
        {"two swapped", "ab", {1}, "ba"},
        {"all zero", "abcd", {0, 0, 0}, "abcd"},
        // The largest draw each time moves the last element to the front.
        {"all largest", "abcd", {3, 2, 1}, "dabc"},
        // Place 0 takes c (k = 2), place 1 keeps b, place 2 takes d, place 3 takes e.
        {"mixed", "abcde", {2, 0, 1, 1}, "cbdea"},
    };
    for (const auto& c : cases) {
        installFreshPlatform();
        fake->scriptedRanges = c.draws;
        std::string list = c.list;
        Tools::ShuffleList(list);
        EXPECT_EQ(list, c.shuffled) << c.what;
        // For no element or one element drawsFor gives an empty list, so such a shuffle must not
        // draw at all.
        EXPECT_EQ(fake->calls(), drawsFor(static_cast<int>(c.list.size()))) << c.what;
        EXPECT_TRUE(fake->scriptedRanges.empty()) << c.what;
    }
}

TEST_F(ToolsTest, ADeckOfFiftyTwoTakesFiftyOneDrawsAndKeepsEveryCard) {
    auto cards = deck(52);
    Tools::ShuffleList(cards);
    EXPECT_EQ(fake->calls(), drawsFor(52));
    EXPECT_NE(cards, deck(52));
    std::sort(cards.begin(), cards.end());
    EXPECT_EQ(cards, deck(52));
}

TEST_F(ToolsTest, TwoPlayersOfOneMatchGetTheSameDeals) {
    platform::MatchInfo match;
    match.id = "klondike-cash";
    match.seed = 987654321;
    struct Deals {
        std::vector<int> first;
        std::vector<int> second;
    };
    // Each player's device: its own platform stand-in and its own engine generator, moved by
    // cosmetic draws (sound pitch, sparks) that never touch the shared sequence.
    auto play = [&](const platform::MatchInfo& m, uint64_t deviceSeed, int cosmeticDraws) {
        installFreshPlatform();
        fake->beginMatch(m);
        engine::Random::seedShared(deviceSeed);
        // Two decks are dealt from one sequence. The second comes out the same for both players
        // only if the cosmetic draws made in between did not move that sequence.
        Deals deals{deck(52), deck(24)};
        Tools::ShuffleList(deals.first);
        for (int i = 0; i < cosmeticDraws; ++i) engine::Random::shared().value();
        Tools::ShuffleList(deals.second);
        return deals;
    };
    const Deals one = play(match, 1, 0);
    const Deals two = play(match, 2, 17);
    EXPECT_EQ(one.first, two.first);
    EXPECT_EQ(one.second, two.second);

    platform::MatchInfo other = match;
    other.seed = 987654322;
    EXPECT_NE(play(other, 1, 0).first, one.first);

    // Solo, two runs deal differently.
    tourneyOn = false;
    // The match seed is the same in both runs, so only the device seeds 1 and 2 can make the deals
    // differ.
    EXPECT_NE(play(match, 1, 0).first, play(match, 2, 0).first);
}

TEST_F(ToolsTest, TheSeededShuffleReplaysAndTheMatchShuffleIgnoresTheSeed) {
    // Seeds with 7 straight before each shuffle, so two calls start from the same generator state
    // and any difference comes from the shuffle passed in.
    auto shuffled = [](void (*shuffle)(std::vector<int>&)) {
        auto cards = deck(52);
        Random::SetSeed(7);
        shuffle(cards);
        return cards;
    };
    for (bool on : {false, true}) {
        tourneyOn = on;
        fake->clearCalls();
        const auto seeded = shuffled(Tools::ShuffleListSeeded<std::vector<int>>);
        EXPECT_EQ(shuffled(Tools::ShuffleListSeeded<std::vector<int>>), seeded);
        EXPECT_TRUE(fake->calls().empty()) << "the seeded shuffle never draws the shared sequence";
        // Solo the plain shuffle draws the same engine values, so the same seed gives the same deal.
        const auto plain = shuffled(Tools::ShuffleList<std::vector<int>>);
        if (on) {
            EXPECT_NE(plain, seeded);
            EXPECT_EQ(fake->calls(), drawsFor(52));
        } else {
            EXPECT_EQ(plain, seeded);
        }
    }

    tourneyOn = true;
    fake->clearCalls();
    auto cards = deck(10);
    Random::SetSeed(7);
    Tools::ShuffleListSolo(cards);
    auto same = deck(10);
    engine::Random generator(7);
    // Repeats the algorithm by hand. i + n stays 10, so the swap partner stays inside the list:
    // place 0 draws from 0 to 9, and place 8, the last to draw, from 0 to 1.
    for (size_t i = 0, n = 10; n > 1; ++i, --n)
        std::swap(same[i], same[i + static_cast<size_t>(generator.range(0, static_cast<int>(n)))]);
    EXPECT_EQ(cards, same);
    EXPECT_TRUE(fake->calls().empty());
}

TEST_F(ToolsTest, ADrawPastTheEndStopsTheShuffleWithoutTouchingTheList) {
    // Three cards allow the offsets 0 to 2, so 3 would reach one past the end.
    fake->scriptedRanges = {3};
    std::string list = "abc";
    EXPECT_THROW(Tools::ShuffleList(list), std::out_of_range);
    EXPECT_EQ(list, "abc");

    // Claims one element more than an int can count and throws a different exception when indexed.
    // The expected length_error, with no new draw in the log, shows the size is refused before
    // anything else happens.
    struct Endless {
        size_t size() const { return static_cast<size_t>(INT_MAX) + 1; }
        int& operator[](size_t) { throw std::logic_error("indexed"); }
    } endless;
    EXPECT_THROW(Tools::ShuffleList(endless), std::length_error);
    EXPECT_EQ(fake->calls(), Calls{"randomRange 0 3"});
}

TEST_F(ToolsTest, TheFoundationsOperationsStayInReach) {
    std::vector<int> list{1, 2};
    Tools::Swap(list, 0, 1);
    EXPECT_EQ(list, (std::vector<int>{2, 1}));
    EXPECT_EQ(Tools::getInt("RoundTime", std::map<std::string, std::string>{{"RoundTime", "240"}}, 0), 240);
}
