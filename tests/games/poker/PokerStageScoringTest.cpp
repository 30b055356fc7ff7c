#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/math/Mathf.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/TextLabel.h"
#include "games/poker/PokerBestHandKeys.h"
#include "games/poker/PokerBestHandStore.h"
#include "tests/games/poker/PokerTable.h"

using namespace poker_testing;
using poker::PokerBestHand;
using poker::PokerBestHandKeys;

namespace {

constexpr Suit c = Suit::Clubs;
constexpr Suit d = Suit::Diamonds;
constexpr Suit h = Suit::Hearts;
constexpr Suit s = Suit::Spades;

// One stage about to be scored: hand 0 is the hand under test; hands 1 and 2 and hand 3 (whose
// second card is the one waiting) pair nothing and make no better hand.
struct KickerRow {
    const char* name;
    std::vector<Card> shared;
    std::vector<Card> hand0;
    int points;
    HandType type;
    // The game's best hand after the stage: its cards, the kicker last when it has one.
    std::string kicker;
    int size;
};

const std::vector<KickerRow>& kickerRows() {
    static const std::vector<KickerRow> rows{
        {"PairOfKingsTakesTheAceOfTheSharedCards",
         {C(Value::Ace, d), C(Value::Seven, c), C(Value::Four, s), C(Value::Nine, h), C(Value::Two, d)},
         {C(Value::King, s), C(Value::King, h)}, 75 + 70 + 14, HandType::OnePair, "Ad", 3},
        {"BetweenKickersOfOneValueTheHandsCardWins",
         {C(Value::King, c), C(Value::Queen, s), C(Value::Queen, d), C(Value::Four, s), C(Value::Two, c)},
         {C(Value::Four, h), C(Value::King, h)}, 175 + 70 + 4, HandType::TwoPair, "4h", 5},
        {"BetweenSharedKickersTheEarlierStackWins",
         {C(Value::Five, c), C(Value::Five, d), C(Value::Queen, s), C(Value::Queen, c), C(Value::Two, s)},
         {C(Value::Five, h), C(Value::Five, s)}, 2000 + 30 + 12, HandType::FourOfAKind, "Qs", 5},
        {"TwoPairTakesAKicker",
         {C(Value::King, c), C(Value::Four, s), C(Value::Ace, d), C(Value::Nine, h), C(Value::Two, c)},
         {C(Value::King, h), C(Value::Four, d)}, 175 + 70 + 14, HandType::TwoPair, "Ad", 5},
        {"AStraightHasNoKicker",
         {C(Value::Jack, c), C(Value::Queen, d), C(Value::King, s), C(Value::Two, c), C(Value::Three, d)},
         {C(Value::Nine, h), C(Value::Ten, h)}, 500 + 70, HandType::Straight, "", 5},
        {"AHighCardHasNoKicker",
         {C(Value::Seven, c), C(Value::Nine, d), C(Value::Queen, s), C(Value::King, c), C(Value::Three, s)},
         {C(Value::Two, h), C(Value::Four, d)}, 70, HandType::HighCard, "", -1},
    };
    return rows;
}

// Cards that pair with nothing of any row's shared cards or hand 0 and stay below every row's
// hand: the other three hands.
const std::vector<std::vector<Card>> otherHands{
    {C(Value::Six, h), C(Value::Eight, s)}, {C(Value::Six, s), C(Value::Ten, c)}, {C(Value::Eight, c)}};
const Card waiting = C(Value::Ten, d);

class PokerStageScoringTest : public PokerTable {
protected:
    // Lays the stage, places the waiting card on hand 3 and waits out the scoring.
    void scoreStage(const std::vector<Card>& sharedCards, const std::vector<Card>& hand0,
                    std::vector<std::vector<Card>> others = otherHands) {
        std::vector<std::vector<Card>> hands{hand0};
        for (auto& other : others) hands.push_back(other);
        arrangeLastPlacement(sharedCards, hands, waiting);
        tapHand(3);
        for (int frame = 0; frame < 120 && !game->scoringStage; ++frame) t.step();
        ASSERT_TRUE(game->scoringStage) << "the eighth placement scores the stage";
    }
    void awaitScored() {
        for (int frame = 0; frame < 60 * 12 && game->scoringStage; ++frame) t.step();
        ASSERT_FALSE(game->scoringStage);
    }
};

class PokerKickerTest : public PokerStageScoringTest, public ::testing::WithParamInterface<KickerRow> {};

}  // namespace

TEST_P(PokerKickerTest, TheHandsPointsAndItsKicker) {
    const KickerRow& row = GetParam();
    start(orderedDeck());
    scoreStage(row.shared, row.hand0);
    awaitScored();
    const PokerBestHand& best = game->bestHandGame;
    EXPECT_EQ(best.score, row.points) << "the first of equal hands stays the game's best";
    EXPECT_EQ(best.type, row.type);
    if (row.size >= 0) {
        EXPECT_EQ(best.size, row.size);
    }
    if (!row.kicker.empty()) {
        ASSERT_FALSE(best.cards.empty());
        EXPECT_EQ(name(best.cards.back()), row.kicker);
    }
    EXPECT_EQ(session().scoredHands[static_cast<size_t>(row.type)] >= 1, true);
}

INSTANTIATE_TEST_SUITE_P(Rows, PokerKickerTest, ::testing::ValuesIn(kickerRows()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PokerStageScoringTest, AStageOfFourHighCardsTakesAbout4Point4Seconds) {
    start(orderedDeck());
    scoreStage(kickerRows().back().shared, kickerRows().back().hand0);
    const float began = now();
    awaitScored();
    EXPECT_NEAR(now() - began, 4.4f, 0.1f);
    EXPECT_EQ(session().scoredHands[0], 4);
    // Each hand thrown to the done stack in turn, its top card first; the next stage then clears
    // the shared cards.
    EXPECT_EQ(contents(done()).substr(0, 16), "4d2h8s6hTc6s8cTd");
}

TEST_F(PokerStageScoringTest, TheOptimalLabelHitsAfterTheFirstHandThatReachesIt) {
    start(orderedDeck());
    // Four aces: no two placed cards make anything better.
    scoreStage({C(Value::Ace, c), C(Value::Ace, d), C(Value::Ace, h), C(Value::Two, s), C(Value::Three, c)},
               {C(Value::Ace, s), C(Value::Seven, d)});
    ASSERT_TRUE(game->optimalHandParent->activeSelf());
    EXPECT_EQ(text(game->optimalHandText), "Quad As");
    run(0.15f);
    EXPECT_EQ(game->optimalHandTitle->color().r, game->optimalHandColorHit.r) << "hit after hand 0";
    EXPECT_TRUE(game->optimalHandHitParent->activeSelf());
    run(game->optimalHandDelay + game->optimalHandFadeTime + 0.1f);
    EXPECT_FALSE(game->optimalHandParent->activeSelf()) << "faded out 2 s later";
}

TEST_F(PokerStageScoringTest, TheOptimalLabelIsMissedWhenNoHandHoldsItsCards) {
    start(orderedDeck());
    // The two other fives lie in different hands: four fives were possible, three were made.
    scoreStage({C(Value::Five, c), C(Value::Five, d), C(Value::Nine, h), C(Value::Two, s), C(Value::Three, c)},
               {C(Value::Five, h), C(Value::King, d)},
               {{C(Value::Five, s), C(Value::Queen, d)}, {C(Value::Six, s), C(Value::Ten, c)}, {C(Value::Eight, c)}});
    EXPECT_EQ(text(game->optimalHandText), "Quad 5s");
    run(5.0f);
    EXPECT_FALSE(game->optimalHandHitParent->activeSelf());
    awaitScored();
    EXPECT_EQ(game->optimalHandTitle->color().r, game->optimalHandColorMissed.r) << "missed after hand 3";
    EXPECT_EQ(game->optimalHandTitle->color().g, game->optimalHandColorMissed.g);
}

// --- the records ---

namespace {

PokerBestHand handOf(int score, HandType type, std::vector<Card> cards) {
    PokerBestHand hand;
    hand.cards = std::move(cards);
    hand.score = score;
    hand.type = type;
    hand.size = static_cast<int>(hand.cards.size());
    return hand;
}

}  // namespace

TEST_F(PokerStageScoringTest, BestHandsAreReplacedOnlyWhenBeatenAndTodaysResetsOnANewDay) {
    start(orderedDeck());
    auto& store = t.engine.store();
    const PokerBestHand pair = handOf(159, HandType::OnePair, {C(Value::King, s), C(Value::King, h), C(Value::Ace, d)});
    const PokerBestHand flush = handOf(775, HandType::Flush, {C(Value::Ace, h), C(Value::Nine, h), C(Value::Seven, h),
                                                              C(Value::Four, h), C(Value::Two, h)});

    game->bestHandGame = flush;
    game->recordBestHands();
    EXPECT_EQ(store.getInt("Poker_TopHandScoreToday", 0), 775);
    EXPECT_EQ(store.getInt("Poker_TopHandScoreAlltime", 0), 775);
    EXPECT_EQ(store.getInt("Poker_TopHandSizeToday", 0), 5);
    EXPECT_EQ(store.getInt("Poker_TopHandToday_V0", 0), 1) << "the ace is stored as 1";
    EXPECT_EQ(store.getInt("Poker_TopHandToday_S0", 0), static_cast<int>(Suit::Hearts));
    EXPECT_EQ(store.getInt(PokerBestHandKeys::todayDay, -1), engine::WallClock::localDayOfYear());

    // The same day, a lower hand: both records stay, and are loaded for the summary.
    game->bestHandGame = pair;
    game->recordBestHands();
    EXPECT_EQ(game->bestHandToday.score, 775);
    EXPECT_EQ(name(game->bestHandToday.cards[4]), "2h");
    EXPECT_EQ(store.getInt("Poker_TopHandScoreToday", 0), 775);

    // The next day the same lower hand is today's best; all time keeps the flush.
    engine::WallClock::setFixed(engine::WallClock::TimePoint(std::chrono::hours(24 * 20501)));
    game->recordBestHands();
    EXPECT_EQ(game->bestHandToday.score, 159);
    EXPECT_EQ(game->bestHandToday.type, HandType::OnePair);
    EXPECT_EQ(store.getInt("Poker_TopHandScoreToday", 0), 159);
    EXPECT_EQ(store.getInt("Poker_TopHandSizeToday", 0), 3);
    EXPECT_EQ(game->bestHandAlltime.score, 775);
    EXPECT_EQ(store.getInt("Poker_TopHandScoreAlltime", 0), 775);

    // A game with nothing scored writes nothing and shows the stored hands.
    game->bestHandGame.clear();
    game->recordBestHands();
    EXPECT_EQ(game->bestHandToday.score, 159);
    EXPECT_EQ(game->bestHandAlltime.size, 5);
}

TEST_F(PokerStageScoringTest, AStoredSizeOutsideZeroToFiveIsHeldThere) {
    auto& store = t.engine.store();
    for (const auto& [stored, read] : std::vector<std::pair<int, int>>{{99, 5}, {-3, 0}, {5, 5}, {2, 2}}) {
        store.setInt("Poker_TopHandSizeAlltime", stored);
        PokerBestHand hand;
        poker::readBestHand(store, PokerBestHandKeys::alltime(), hand);
        EXPECT_EQ(hand.size, read) << stored;
        EXPECT_EQ(static_cast<int>(hand.cards.size()), read) << stored;
    }
    // A missing card reads as the Two of Clubs.
    store.setInt("Poker_TopHandSizeAlltime", 1);
    store.deleteKey("Poker_TopHandAlltime_V0");
    store.deleteKey("Poker_TopHandAlltime_S0");
    PokerBestHand hand;
    poker::readBestHand(store, PokerBestHandKeys::alltime(), hand);
    EXPECT_EQ(name(hand.cards.at(0)), "2c");
}
