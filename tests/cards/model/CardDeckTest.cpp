/*
 * Runs the deck against a fake platform that answers random draws from a queue and records the
 * calls it gets. A test queues its answers, shuffles, then compares both the card order and the
 * recorded draws, so a change in the number or bounds of the draws fails even where the order
 * still matches. Seeded and solo shuffles are recognised by leaving no draw on the platform. The
 * remaining tests cover when a shuffle rebuilds the list and how indexes outside it are handled.
 */
#include "cards/model/CardDeck.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/tourney/MatchInfo.h"
#include "tests/app/tournament/BridgeFixture.h"

using cards::Card;
using cards::CardDeck;

namespace {

// A joker's value text is empty, so it shows as its suit letter alone, like the "H S" at the start
// of the Quintan order.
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

// "randomRange 0 n" for n = count down to 2: the draws a forward shuffle of count cards makes.
std::vector<std::string> drawsFor(int count) {
    std::vector<std::string> calls;
    // Stops at 2 because the last card has nothing left to exchange with: 52 cards need 51 draws,
    // and a count of 0 or 1 needs none.
    for (int n = count; n >= 2; --n) calls.push_back("randomRange 0 " + std::to_string(n));
    return calls;
}

std::vector<std::string> buildOrder() {
    std::vector<std::string> out;
    // Index 0 is AC, 12 is KC and 51 is KS; the expected orders below are worked out from these
    // positions.
    for (const char* suit : {"C", "D", "H", "S"})
        for (const char* v : {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"})
            out.push_back(std::string(v) + suit);
    return out;
}

// The deck over the tournament bridge, with a recording platform as the shared source.
class CardDeckTest : public app::test::BridgeFixture {
protected:
    // The platform's random draws so far, in order.
    std::vector<std::string> draws() const {
        std::vector<std::string> out;
        // With a start position of 0, rfind can match only at the beginning of the call, which
        // makes this a prefix test.
        for (const auto& call : fake->calls())
            if (call.rfind("random", 0) == 0) out.push_back(call);
        return out;
    }
    // Every draw of a shuffle of `count` cards answered by `draw(bound)`.
    void script(int count, const std::function<int(int)>& draw) {
        // Answers are appended, so calling this twice queues two shuffles one after the other.
        for (int n = count; n >= 2; --n) fake->scriptedRanges.push_back(draw(n));
    }
};

}  // namespace

TEST_F(CardDeckTest, ANewDeckBuildsOneStandardDeckOnItsFirstShuffle) {
    CardDeck deck;
    EXPECT_EQ(deck.numCards(), 0);
    EXPECT_EQ(deck.decks, 0);
    EXPECT_EQ(deck.dealt, 0);
    script(52, [](int) { return 0; });
    // The count 1 makes the empty deck build its 52 cards first; the seed -1 means the draws come
    // from the shared source instead of a private sequence.
    deck.shuffle(1, -1);
    EXPECT_EQ(deck.decks, 1);
    EXPECT_EQ(texts(deck), buildOrder()) << "every draw 0 leaves the build order";
    EXPECT_EQ(draws(), drawsFor(52)) << "51 draws, bounds 52 down to 2";

    std::set<std::string> seen;
    for (int i = 0; i < 52; ++i) {
        auto card = deck.deal();
        ASSERT_TRUE(card);
        // Dealing moves the dealt index and leaves the list whole, so a dealt card can still be
        // found at its position.
        EXPECT_EQ(card, deck.cardAt(i)) << "the same object, in list order";
        seen.insert(text(*card));
    }
    EXPECT_EQ(seen.size(), 52u);
    EXPECT_FALSE(deck.deal());
    EXPECT_EQ(deck.dealt, 52) << "unchanged past the end";
}

TEST_F(CardDeckTest, TheForwardShuffleExchangesPositionIWithIPlusTheDraw) {
    struct Case {
        const char* name;
        std::function<int(int)> draw;
        std::vector<std::string> expected;
    };
    auto build = buildOrder();
    // With every draw 1, AC is passed one place back at each step and ends last. With the largest
    // draw, each position i is exchanged with index 51, since i + (51 - i) = 51; KS comes to the
    // front and the others move back one place.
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
        // Clears the draws recorded for the previous case, so draws() holds this shuffle alone.
        installFreshPlatform();
        script(52, c.draw);
        CardDeck deck;
        deck.shuffle(1, -1);
        EXPECT_EQ(texts(deck), c.expected) << c.name;
        EXPECT_EQ(draws(), drawsFor(52)) << c.name;
    }

    installFreshPlatform();
    fake->scriptedRanges = {3, 0, 1};
    // Three of the 51 answers are set by hand; this adds the other 48, for bounds 49 down to 2.
    script(49, [](int) { return 0; });
    CardDeck deck;
    deck.shuffle(1, -1);
    EXPECT_EQ(order(deck).substr(0, 12), "4C 2C AC 3C ") << "0<->3, then 1 stays, then 2<->3";
}

TEST_F(CardDeckTest, AReshuffleStartsFromThePreviousShuffledOrder) {
    script(52, [](int) { return 1; });
    script(52, [](int) { return 1; });
    CardDeck deck;
    deck.shuffle(1, -1);
    deck.deal();
    deck.shuffle(1, -1);
    EXPECT_EQ(deck.dealt, 0);
    EXPECT_EQ(draws().size(), 102u);
    auto build = buildOrder();
    // Each shuffle with draws of 1 rotates the list by one card, so two of them put build[2] in
    // front. Rebuilding before the second shuffle would leave build[1] there.
    EXPECT_EQ(text(*deck.cardAt(0)), build[2]);
    EXPECT_EQ(text(*deck.cardAt(50)), build[0]);
    EXPECT_EQ(text(*deck.cardAt(51)), build[1]);
}

TEST_F(CardDeckTest, SpiderSuitsStayUntilADeckCountAsksForAStandardDeck) {
    CardDeck empty;
    empty.shuffle(0, -1);
    EXPECT_EQ(empty.numCards(), 0);
    EXPECT_EQ(empty.dealt, 0);
    EXPECT_TRUE(draws().empty()) << "no draws for an empty list";

    CardDeck spider;
    for (int i = 0; i < 6; ++i) spider.addSuit(Card::Suit::Spades);
    EXPECT_EQ(spider.decks, 0);
    EXPECT_EQ(order(spider).substr(0, 6), "AS 2S ");
    spider.shuffle(0, -1);
    EXPECT_EQ(spider.numCards(), 78);
    EXPECT_EQ(spider.decks, 0);
    EXPECT_EQ(draws(), drawsFor(78));
    fake->clearCalls();
    script(52, [](int) { return 0; });
    // The list holds 78 cards while decks is 0, so asking for one deck replaces the spades with a
    // standard 52 before the draws are made.
    spider.shuffle(1, -1);
    EXPECT_EQ(texts(spider), buildOrder());
}

TEST_F(CardDeckTest, TheQuintanDeckKeepsItsTwentyTwoCards) {
    CardDeck deck;
    deck.addQuintanDeck();
    EXPECT_EQ(deck.decks, 1);
    EXPECT_EQ(order(deck), "H S 10C JC QC KC AC 10D JD QD KD AD 10H JH QH KH AH 10S JS QS KS AS");
    EXPECT_EQ(deck.cardAt(0)->val, Card::Value::Joker);
    EXPECT_EQ(deck.cardAt(1)->suit, Card::Suit::Spades);
    // Asks for the one deck that decks already reports, so the list is reordered and not rebuilt:
    // 2 jokers plus 5 values in 4 suits stay 22 cards.
    deck.shuffle(1, -1);
    EXPECT_EQ(deck.numCards(), 22);
    EXPECT_EQ(draws(), drawsFor(22));
    int jokers = 0;
    for (const auto& c : deck.cards) jokers += c->val == Card::Value::Joker;
    EXPECT_EQ(jokers, 2);
}

TEST_F(CardDeckTest, ASeededShuffleRepeatsAndLeavesTheSharedSourceAlone) {
    CardDeck a;
    CardDeck b;
    a.shuffle(1, 7);
    b.shuffle(1, 7);
    EXPECT_EQ(texts(a), texts(b));
    EXPECT_NE(texts(a), buildOrder());
    EXPECT_TRUE(draws().empty()) << "the shared sequence is not consumed";
    b.shuffle(1, 8);
    EXPECT_NE(texts(a), texts(b));
}

TEST_F(CardDeckTest, TwoPlayersOfOneMatchGetTheSameDeals) {
    // Each player on a platform of their own, in the same match; three deals each.
    auto player = [this](uint32_t seed) {
        installFreshPlatform();
        platform::MatchInfo match;
        match.id = "m1";
        match.seed = seed;
        // The match must begin before the first shuffle, because its seed determines the draws
        // that the platform hands out.
        fake->beginMatch(match);
        CardDeck deck;
        std::vector<std::vector<std::string>> deals;
        for (int i = 0; i < 3; ++i) {
            // One deck serves all three deals, so each shuffle starts from the order the last one
            // left and goes on along the same sequence.
            deck.shuffle(1, -1);
            deals.push_back(texts(deck));
        }
        return deals;
    };
    const auto alice = player(424242);
    const auto bob = player(424242);
    EXPECT_EQ(alice, bob);
    EXPECT_NE(alice[0], alice[1]) << "each deal differs from the one before";
    EXPECT_NE(player(424243), alice);
}

TEST_F(CardDeckTest, SoloDealsDrawFromTheEngineNotThePlatform) {
    tourneyOn = false;
    CardDeck deck;
    deck.shuffle(1, -1);
    EXPECT_TRUE(draws().empty());
    EXPECT_NE(texts(deck), buildOrder());
}

TEST_F(CardDeckTest, IndexesOutsideTheListReadNothing) {
    CardDeck deck;
    deck.shuffleInOrder();
    EXPECT_EQ(deck.dealt, 0);
    EXPECT_EQ(texts(deck), buildOrder());
    EXPECT_FALSE(deck.cardAt(deck.numCards()));
    EXPECT_FALSE(deck.cardAt(-1));
    EXPECT_TRUE(deck.cardAt(51));

    deck.swapCards(0, 51);
    EXPECT_EQ(text(*deck.cardAt(0)), "KS");
    const auto before = texts(deck);
    // One index outside 0 to 51 is enough for swapCards to do nothing, even when the other is
    // valid.
    deck.swapCards(-1, 3);
    deck.swapCards(3, 52);
    deck.exchange(0, 1);
    deck.forcePerfect();
    deck.forceStreak();
    deck.forceStreakWildFive();
    EXPECT_EQ(texts(deck), before);

    // The field is open to callers, so deal() has to cope with a negative position: it returns
    // nothing and does not advance.
    deck.dealt = -3;
    EXPECT_FALSE(deck.deal());
    EXPECT_EQ(deck.dealt, -3);
}

// The platform's answer indexes the list: one outside its bound must not be used.
TEST_F(CardDeckTest, ADrawOutsideItsBoundIsRefused) {
    // The first draw for 52 cards may answer 0 to 51, so 52 is the smallest answer that would
    // index past the last card.
    fake->scriptedRanges = {52};
    CardDeck deck;
    EXPECT_THROW(deck.shuffle(1, -1), std::out_of_range);
    fake->scriptedRanges = {-1};
    EXPECT_THROW(deck.shuffle(1, -1), std::out_of_range);
}
