#include "cards/model/CardDeck.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "platform/tourney/SharedRandom.h"

using cards::Card;
using cards::CardDeck;

namespace {

// A shared source that answers from a script (then with `otherwise`) and records every bound
// asked; its seeded side is an engine generator of its own.
struct ScriptedSource {
    std::vector<int> sharedBounds;
    std::deque<int> answers;
    std::function<int(int bound)> otherwise = [](int) { return 0; };
    std::vector<int> seeds;
    engine::Random seeded;

    CardDeck::RandomSource source() {
        return {
            [this](int n) {
                sharedBounds.push_back(n);
                if (answers.empty()) return otherwise(n);
                const int k = answers.front();
                answers.pop_front();
                return k;
            },
            [this](int seed) {
                seeds.push_back(seed);
                seeded.setSeed(static_cast<uint64_t>(seed));
            },
            [this](int n) { return seeded.range(0, n); },
        };
    }
};

std::string text(const Card& card) { return card.ToString() + card.SuitString(); }

std::string order(const CardDeck& deck) {
    std::string out;
    for (const auto& c : deck.cards) out += (out.empty() ? "" : " ") + text(*c);
    return out;
}

std::vector<std::string> texts(const CardDeck& deck) {
    std::vector<std::string> out;
    for (const auto& c : deck.cards) out.push_back(text(*c));
    return out;
}

std::vector<int> countdown(int from, int to) {
    std::vector<int> bounds;
    for (int n = from; n >= to; --n) bounds.push_back(n);
    return bounds;
}

std::vector<std::string> buildOrder() {
    std::vector<std::string> out;
    for (const char* suit : {"C", "D", "H", "S"})
        for (const char* v : {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"})
            out.push_back(std::string(v) + suit);
    return out;
}

}  // namespace

TEST(CardDeckTest, ANewDeckBuildsOneStandardDeckOnItsFirstShuffle) {
    ScriptedSource random;
    CardDeck deck(random.source());
    EXPECT_EQ(deck.numCards(), 0);
    EXPECT_EQ(deck.decks, 0);
    EXPECT_EQ(deck.dealt, 0);
    deck.shuffle(1, -1);
    EXPECT_EQ(deck.decks, 1);
    EXPECT_EQ(texts(deck), buildOrder()) << "every draw 0 leaves the build order";
    EXPECT_EQ(random.sharedBounds, countdown(52, 2)) << "51 draws, bounds 52 down to 2";

    std::set<std::string> seen;
    for (int i = 0; i < 52; ++i) {
        auto card = deck.deal();
        ASSERT_TRUE(card);
        EXPECT_EQ(card, deck.cardAt(i)) << "the same object, in list order";
        seen.insert(text(*card));
    }
    EXPECT_EQ(seen.size(), 52u);
    EXPECT_FALSE(deck.deal());
    EXPECT_EQ(deck.dealt, 52) << "unchanged past the end";
}

TEST(CardDeckTest, TheForwardShuffleExchangesPositionIWithIPlusTheDraw) {
    struct Case {
        const char* name;
        std::function<int(int)> draw;
        std::vector<std::string> expected;
    };
    auto build = buildOrder();
    std::vector<std::string> oneStepFront(build.begin() + 1, build.end());
    oneStepFront.push_back(build.front());
    std::vector<std::string> lastFirst = {build.back()};
    lastFirst.insert(lastFirst.end(), build.begin(), build.end() - 1);
    const Case cases[] = {
        {"every draw 0", [](int) { return 0; }, build},
        {"every draw 1", [](int) { return 1; }, oneStepFront},
        {"every draw the largest", [](int n) { return n - 1; }, lastFirst},
    };
    for (const auto& c : cases) {
        ScriptedSource random;
        random.otherwise = c.draw;
        CardDeck deck(random.source());
        deck.shuffle(1, -1);
        EXPECT_EQ(texts(deck), c.expected) << c.name;
        EXPECT_EQ(random.sharedBounds.size(), 51u) << c.name;
    }

    ScriptedSource random;
    random.answers = {3, 0, 1};
    CardDeck deck(random.source());
    deck.shuffle(1, -1);
    EXPECT_EQ(order(deck).substr(0, 12), "4C 2C AC 3C ") << "0<->3, then 1 stays, then 2<->3";
}

TEST(CardDeckTest, AReshuffleStartsFromThePreviousShuffledOrder) {
    ScriptedSource random;
    random.otherwise = [](int) { return 1; };
    CardDeck deck(random.source());
    deck.shuffle(1, -1);
    deck.deal();
    deck.shuffle(1, -1);
    EXPECT_EQ(deck.dealt, 0);
    EXPECT_EQ(random.sharedBounds.size(), 102u);
    auto build = buildOrder();
    EXPECT_EQ(text(*deck.cardAt(0)), build[2]);
    EXPECT_EQ(text(*deck.cardAt(50)), build[0]);
    EXPECT_EQ(text(*deck.cardAt(51)), build[1]);
}

TEST(CardDeckTest, SpiderSuitsStayUntilADeckCountAsksForAStandardDeck) {
    ScriptedSource random;
    CardDeck empty(random.source());
    empty.shuffle(0, -1);
    EXPECT_EQ(empty.numCards(), 0);
    EXPECT_TRUE(random.sharedBounds.empty()) << "no draws for an empty list";

    CardDeck spider(random.source());
    for (int i = 0; i < 6; ++i) spider.addSuit(Card::Suit::Spades);
    EXPECT_EQ(spider.decks, 0);
    EXPECT_EQ(order(spider).substr(0, 6), "AS 2S ");
    spider.shuffle(0, -1);
    EXPECT_EQ(spider.numCards(), 78);
    EXPECT_EQ(random.sharedBounds, countdown(78, 2));
    spider.shuffle(1, -1);
    EXPECT_EQ(texts(spider), buildOrder());
}

TEST(CardDeckTest, TheQuintanDeckKeepsItsTwentyTwoCards) {
    ScriptedSource random;
    CardDeck deck(random.source());
    deck.addQuintanDeck();
    EXPECT_EQ(deck.decks, 1);
    EXPECT_EQ(order(deck), "H S 10C JC QC KC AC 10D JD QD KD AD 10H JH QH KH AH 10S JS QS KS AS");
    EXPECT_EQ(deck.cardAt(0)->val, Card::Value::Joker);
    EXPECT_EQ(deck.cardAt(1)->suit, Card::Suit::Spades);
    random.otherwise = [](int n) { return n / 2; };
    deck.shuffle(1, -1);
    EXPECT_EQ(deck.numCards(), 22);
    EXPECT_EQ(random.sharedBounds, countdown(22, 2));
    int jokers = 0;
    for (const auto& c : deck.cards) jokers += c->val == Card::Value::Joker;
    EXPECT_EQ(jokers, 2);
}

TEST(CardDeckTest, ASeededShuffleRepeatsAndLeavesTheSharedSourceAlone) {
    ScriptedSource first;
    ScriptedSource second;
    CardDeck a(first.source());
    CardDeck b(second.source());
    a.shuffle(1, 7);
    b.shuffle(1, 7);
    EXPECT_EQ(texts(a), texts(b));
    EXPECT_NE(texts(a), buildOrder());
    EXPECT_TRUE(first.sharedBounds.empty());
    EXPECT_EQ(first.seeds, std::vector<int>{7});
    b.shuffle(1, 8);
    EXPECT_NE(texts(a), texts(b));
}

TEST(CardDeckTest, TwoPlayersOfOneMatchGetTheSameDeals) {
    auto player = [](uint32_t seed) {
        auto shared = std::make_shared<platform::SharedRandom>(seed);
        auto deck = std::make_unique<CardDeck>(CardDeck::RandomSource{
            [shared](int n) { return shared->range(0, n); }, [](int) {}, [](int) { return 0; }});
        std::vector<std::vector<std::string>> deals;
        for (int i = 0; i < 3; ++i) {
            deck->shuffle(1, -1);
            deals.push_back(texts(*deck));
        }
        return deals;
    };
    const auto alice = player(424242);
    const auto bob = player(424242);
    EXPECT_EQ(alice, bob);
    EXPECT_NE(alice[0], alice[1]) << "each deal differs from the one before";
    EXPECT_NE(player(424243), alice);
}

TEST(CardDeckTest, IndexesOutsideTheListReadNothing) {
    ScriptedSource random;
    CardDeck deck(random.source());
    deck.shuffleInOrder();
    EXPECT_EQ(deck.dealt, 0);
    EXPECT_FALSE(deck.cardAt(deck.numCards()));
    EXPECT_FALSE(deck.cardAt(-1));
    EXPECT_TRUE(deck.cardAt(51));

    deck.swapCards(0, 51);
    EXPECT_EQ(text(*deck.cardAt(0)), "KS");
    const auto before = texts(deck);
    deck.swapCards(-1, 3);
    deck.swapCards(3, 52);
    deck.exchange(0, 1);
    deck.forcePerfect();
    deck.forceStreak();
    deck.forceStreakWildFive();
    EXPECT_EQ(texts(deck), before);

    deck.dealt = -3;
    EXPECT_FALSE(deck.deal());
    EXPECT_EQ(deck.dealt, -3);
}

TEST(CardDeckTest, ADrawOutsideItsBoundIsRefused) {
    ScriptedSource random;
    random.answers = {52};
    CardDeck deck(random.source());
    EXPECT_THROW(deck.shuffle(1, -1), std::out_of_range);
    random.answers = {-1};
    EXPECT_THROW(deck.shuffle(1, -1), std::out_of_range);
}
