/*
 * Checks the scoring and match rules that Golf's session takes from its base, with no scene or
 * controller. A test makes a session with the defaults of its mode, may lay match rules over them,
 * then plays cards and reads the counters and points. Defaults, match values and running score are
 * separate: rules replace match values, a reset clears only the score and its counters, and
 * setting the defaults again drops the rules.
 */
#include "games/golf/GolfGameSessionBase.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <string>

#include "games/golf/GolfSolitaireGameSession.h"

using golf::GolfGameSessionBase;
using golf::GolfSolitaireGameSession;

// The shared rules through Golf's session; TriPeaks' tests cover what it sets differently.
namespace {

using Rules = std::map<std::string, std::string>;

// A new session for each call, so rules or points from one case cannot reach the next.
std::unique_ptr<GolfSolitaireGameSession> session(bool tourneyMode) {
    auto s = std::make_unique<GolfSolitaireGameSession>();
    s->setDefaultParams(tourneyMode);
    return s;
}

// Adds the card points and raises the streak and solved counters. Streak points come from
// scoreStreak alone, so 40 cards here are worth exactly 2000.
void playCards(GolfGameSessionBase& s, int count) {
    for (int i = 0; i < count; ++i) s.scoreCard();
}

}  // namespace

// Golf and the base class share one slot. Golf's reader has to check the kind of session held
// there and give null for a plain one, not treat it as Golf's.
TEST(GolfGameSessionBaseTest, TheActiveSlotReadsAsGolfsOnlyWhileItHoldsAGolfSession) {
    auto golfSession = std::make_shared<GolfSolitaireGameSession>();
    GolfSolitaireGameSession::setActiveGame(golfSession);
    EXPECT_EQ(GolfSolitaireGameSession::ActiveGame(), golfSession);
    cards::GameSession::setActiveGame(std::make_shared<cards::GameSession>());
    EXPECT_EQ(GolfSolitaireGameSession::ActiveGame(), nullptr);
    // The slot outlives the test, so it is emptied for the next one.
    cards::GameSession::setActiveGame(nullptr);
}

TEST(GolfGameSessionBaseTest, RoundTimeByModeAndDefaultsUndoAnEarlierMatch) {
    EXPECT_EQ(session(false)->roundTime, 600.0f);
    EXPECT_EQ(session(false)->roundTimeDefault, 600.0f);
    EXPECT_EQ(session(true)->roundTime, 180.0f);
    EXPECT_EQ(session(true)->roundTimeDefault, 180.0f);

    auto s = session(true);
    // Three values are changed so that the second setDefaultParams has something to undo, as when
    // one session serves two matches.
    s->addSolitaireParams(Rules{{"DrawCards", "3"}, {"RoundTime", "120"}, {"ScoreStackBase", "0"}});
    s->setDefaultParams(true);
    EXPECT_EQ(s->drawCards, 1);
    EXPECT_EQ(s->roundTime, 180.0f);
    EXPECT_EQ(s->scorePtsStackBase, 100.0f);
}

// A value that fails its test is dropped and the default stays; it is not clamped to the nearest
// limit. Draw cards must be a whole number from 1 up, a round must be above zero and no longer
// than a day (90000 s is over 86400), and points may be zero but not negative, huge or non-finite.
TEST(GolfGameSessionBaseTest, MatchRulesAreTakenOnlyWhenTheyPassTheirTest) {
    struct Case {
        const char* name;
        bool tourneyMode;
        Rules rules;
        int drawCards;
        float roundTime;
        float wastePoints;
    };
    const Case cases[] = {
        {"absent keys keep the defaults", true, {}, 1, 180.0f, 50.0f},
        {"absent round outside a tournament keeps 600", false, {}, 1, 600.0f, 50.0f},
        {"zero draw cards keeps 1", true, {{"DrawCards", "0"}}, 1, 180.0f, 50.0f},
        {"negative draw cards keeps 1", true, {{"DrawCards", "-3"}}, 1, 180.0f, 50.0f},
        {"three draw cards are taken", true, {{"DrawCards", "3"}}, 3, 180.0f, 50.0f},
        {"draw cards with a fraction keep 1", true, {{"DrawCards", "2.5"}}, 1, 180.0f, 50.0f},
        {"a round is taken", true, {{"RoundTime", "120"}}, 1, 120.0f, 50.0f},
        {"a zero round keeps 180", true, {{"RoundTime", "0"}}, 1, 180.0f, 50.0f},
        {"a negative round keeps 180", true, {{"RoundTime", "-60"}}, 1, 180.0f, 50.0f},
        {"a round over a day keeps 180", true, {{"RoundTime", "90000"}}, 1, 180.0f, 50.0f},
        {"an unparsable round keeps 180", true, {{"RoundTime", "soon"}}, 1, 180.0f, 50.0f},
        {"a non-finite round keeps 180", true, {{"RoundTime", "inf"}}, 1, 180.0f, 50.0f},
        {"zero card points are taken", true, {{"ScorePairWaste", "0"}}, 1, 180.0f, 0.0f},
        {"minus one keeps 50", true, {{"ScorePairWaste", "-1"}}, 1, 180.0f, 50.0f},
        {"huge points keep 50", true, {{"ScorePairWaste", "1e12"}}, 1, 180.0f, 50.0f},
        {"not-a-number points keep 50", true, {{"ScorePairWaste", "nan"}}, 1, 180.0f, 50.0f},
        {"card points are taken", true, {{"ScorePairWaste", "75.5"}}, 1, 180.0f, 75.5f},
    };
    for (const Case& c : cases) {
        // The defaults depend on the mode, so an absent round gives 180 in a tournament and 600
        // outside one.
        auto s = session(c.tourneyMode);
        s->addSolitaireParams(c.rules);
        EXPECT_EQ(s->drawCards, c.drawCards) << c.name;
        EXPECT_EQ(s->roundTime, c.roundTime) << c.name;
        EXPECT_EQ(s->scorePtsScoreWaste, c.wastePoints) << c.name;
    }
    // NaN makes every ordered comparison false, so a check that only rejects values below a limit
    // would let it through. The numeric overload gets it directly, without the text parsing of the
    // cases above.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto s = session(false);
    s->addSolitaireParams(2, nan, nan, nan, nan, nan, nan, nan, nan, nan);
    EXPECT_EQ(s->roundTime, 600.0f) << "values that are not numbers keep their defaults";
    EXPECT_EQ(s->scorePtsStreakStep, 10.0f);
    EXPECT_EQ(s->scorePtsStackFinal, 125.0f);
}

// The eight score keys get 1 to 8, all different, so two keys crossed over would show up as a
// wrong value.
TEST(GolfGameSessionBaseTest, EachKeyReachesItsOwnValue) {
    auto s = session(true);
    s->addSolitaireParams(Rules{{"DrawCards", "2"},
                                {"RoundTime", "90"},
                                {"ScoreGameDone", "1"},
                                {"ScorePairWaste", "2"},
                                {"ScoreTimeRemain", "3"},
                                {"ScoreCardsRemain", "4"},
                                {"ScoreStackBase", "5"},
                                {"ScoreStackEach", "6"},
                                {"ScoreStackFinal", "7"},
                                {"ScoreStreakStep", "8"}});
    EXPECT_EQ(s->drawCards, 2);
    EXPECT_EQ(s->roundTime, 90.0f);
    EXPECT_EQ(s->scorePtsGameDone, 1.0f);
    EXPECT_EQ(s->scorePtsScoreWaste, 2.0f);
    EXPECT_EQ(s->scorePtsTimeRemain, 3.0f);
    EXPECT_EQ(s->scorePtsCardsRemain, 4.0f);
    EXPECT_EQ(s->scorePtsStackBase, 5.0f);
    EXPECT_EQ(s->scorePtsStackEach, 6.0f);
    EXPECT_EQ(s->scorePtsStackFinal, 7.0f);
    EXPECT_EQ(s->scorePtsStreakStep, 8.0f);
    // The default fields are what a refused rule falls back on, so accepted rules must not write
    // to them.
    EXPECT_EQ(s->scorePtsGameDoneDefault, 0.0f) << "the defaults never change";
    EXPECT_EQ(s->scorePtsStackBaseDefault, 100.0f);
}

TEST(GolfGameSessionBaseTest, ACardPlayedRaisesTheCountersAndItsUndoLowersThemButNotTheScore) {
    auto s = session(false);
    EXPECT_EQ(s->scoreCard(), 50.0f);
    EXPECT_EQ(s->scoreCard(), 50.0f);
    EXPECT_EQ(s->score, 100.0f);
    EXPECT_EQ(s->streak, 2);
    EXPECT_EQ(s->solvedCards, 2);
    s->undoScoreCard();
    EXPECT_EQ(s->streak, 1);
    EXPECT_EQ(s->solvedCards, 1);
    EXPECT_EQ(s->score, 100.0f) << "the controller restores the score from its undo record";
    // One card is left to undo, so the second call meets counters already at zero and must leave
    // them there.
    s->undoScoreCard();
    s->undoScoreCard();
    EXPECT_EQ(s->streak, 0) << "never below zero";
    EXPECT_EQ(s->solvedCards, 0);
    s->undoStackClear();
    EXPECT_EQ(s->solvedStacks, 0);
}

// Three cards in a row make a level, and a draw starts the count again. The first three earn 10,
// the two after the reset earn nothing, and the third earns 10 once more: six cards at 50 and two
// awards make 320.
TEST(GolfGameSessionBaseTest, ADrawRestartsTheStreakSoThreeMoreCardsEarnTheFirstLevelAgain) {
    auto s = session(false);
    float delta = 0.0f;
    int level = 0;
    playCards(*s, 3);
    s->scoreStreak(delta, level);
    EXPECT_EQ(level, 1);
    s->resetStreak();
    playCards(*s, 2);
    // Both results still hold values from the first call, so scoreStreak must write zeros when no
    // level is reached.
    s->scoreStreak(delta, level);
    EXPECT_EQ(level, 0);
    EXPECT_EQ(delta, 0.0f);
    s->scoreCard();
    s->scoreStreak(delta, level);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(delta, 10.0f);
    EXPECT_EQ(s->score, 6 * 50.0f + 2 * 10.0f);
}

// The bonus is seconds left times 4 times the share of the 40 table cards played: 20 cards and 30
// s give 30 * 4 * 0.5 = 60. A clock below zero or not finite gives 0, so the bonus can neither
// lower the score nor make it infinite.
TEST(GolfGameSessionBaseTest, TimeBonusScalesSecondsLeftByTheSharePlayed) {
    struct Case {
        const char* name;
        int played;
        float secondsLeft;
        float bonus;
    };
    const Case cases[] = {
        {"half the table with 30 s left", 20, 30.0f, 60.0f},
        {"the whole table with 30 s left", 40, 30.0f, 120.0f},
        {"nothing played", 0, 30.0f, 0.0f},
        {"time up", 40, 0.0f, 0.0f},
        {"a clock past zero is no penalty", 40, -2.0f, 0.0f},
        {"a clock that is no number gives nothing", 40, std::numeric_limits<float>::infinity(), 0.0f},
    };
    for (const Case& c : cases) {
        auto s = session(false);
        playCards(*s, c.played);
        const float before = s->score;
        EXPECT_EQ(s->computeTimeBonus(c.secondsLeft, 600.0f), c.bonus) << c.name;
        EXPECT_EQ(s->score, before) << c.name << ": computing adds nothing";
        // The second argument is 1 here and 600 above, yet the same bonus is expected, so it must
        // not affect these results.
        EXPECT_EQ(s->scoreBonusTime(c.secondsLeft, 1.0f), c.bonus) << c.name;
        EXPECT_EQ(s->scoreFromTime, c.bonus) << c.name;
        EXPECT_EQ(s->score, before + c.bonus) << c.name;
    }
}

TEST(GolfGameSessionBaseTest, LeftoverStockCardsAndTheGameDonePointsGoIntoTheScoreOnly) {
    auto s = session(true);
    // The game-done points default to 0, so a rule is needed to make them visible: 50 + 50 + 300 =
    // 400.
    s->addSolitaireParams(Rules{{"ScoreGameDone", "300"}});
    EXPECT_EQ(s->scoreCardRemain(), 50.0f);
    EXPECT_EQ(s->scoreCardRemain(), 50.0f);
    EXPECT_EQ(s->scoreGameDone(), 300.0f);
    EXPECT_EQ(s->score, 400.0f);
    EXPECT_EQ(s->scoreFromCards, 0.0f) << "the summary's cards bonus stays 0";
}

TEST(GolfGameSessionBaseTest, ResetScoreClearsTheCountersAndKeepsTheMatchValues) {
    auto s = session(true);
    s->addSolitaireParams(Rules{{"DrawCards", "3"}, {"ScorePairWaste", "20"}, {"RoundTime", "100"}});
    playCards(*s, 5);
    s->scoreStackClear();
    // Five of 40 cards and 10 s left give a bonus of 5, so the reset has a time bonus to clear.
    s->scoreBonusTime(10.0f, 100.0f);
    // Set by hand, as scoring leftover cards leaves this field at 0 and the reset would have
    // nothing to show.
    s->scoreFromCards = 7.0f;
    s->resetScore();
    EXPECT_EQ(s->score, 0.0f);
    EXPECT_EQ(s->streak, 0);
    EXPECT_EQ(s->solvedCards, 0);
    EXPECT_EQ(s->solvedStacks, 0);
    EXPECT_EQ(s->scoreFromTime, 0.0f);
    EXPECT_EQ(s->scoreFromCards, 0.0f);
    EXPECT_EQ(s->drawCards, 3);
    EXPECT_EQ(s->scorePtsScoreWaste, 20.0f);
    EXPECT_EQ(s->roundTime, 100.0f);
}
