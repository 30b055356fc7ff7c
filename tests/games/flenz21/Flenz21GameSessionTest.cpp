/*
 * Checks how a session takes its scoring rules and turns play into points. Rules arrive in two
 * steps: setDefaultParams picks the round of the mode (180 s for true, 600 s for false) with the
 * table of points, then addSolitaireParams lays a match's values over it, from a key map or by
 * position, and a refused value leaves the default standing. The clear and end-bonus methods
 * return what they add and also raise the running score, so a total depends on the calls before
 * it. The last tests cover the reset and the slot that holds the active session.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "games/flenz21/Flenz21GameSession.h"

namespace {

using flenz21::Flenz21GameSession;
using ClearType = Flenz21GameSession::StackClearType;
using Rules = app::MultiplayerModel::MatchRules;

// The defaults go in first because the rules are laid over them. With true the round starts at 180
// s, which is what a refused RoundTime has to leave behind.
std::unique_ptr<Flenz21GameSession> sessionWith(const Rules& rules) {
    auto s = std::make_unique<Flenz21GameSession>();
    s->setDefaultParams(true);
    s->addSolitaireParams(rules);
    return s;
}

}  // namespace

TEST(Flenz21GameSessionTest, DefaultsAreTheTableOfPointsWithTheRoundByMode) {
    Flenz21GameSession s;
    s.setDefaultParams(true);
    EXPECT_FLOAT_EQ(s.roundTime, 180.0f);
    EXPECT_FLOAT_EQ(s.roundTimeDefault, 180.0f);
    EXPECT_FLOAT_EQ(s.scorePtsTimeRemain, 10.0f);
    EXPECT_FLOAT_EQ(s.scorePtsStackExact, 400.0f);
    EXPECT_FLOAT_EQ(s.scorePtsStackWild, 200.0f);
    EXPECT_FLOAT_EQ(s.scorePtsStackFull, 600.0f);
    EXPECT_FLOAT_EQ(s.scorePts777, 100.0f);
    EXPECT_FLOAT_EQ(s.scorePtsNoBust, 100.0f);
    EXPECT_FLOAT_EQ(s.scorePtsPerfect, 1000.0f);
    EXPECT_FLOAT_EQ(s.scorePtsStreakStep, 250.0f);
    EXPECT_EQ(s.strikeMax, 3);
    EXPECT_FALSE(s.allowLucky7);
    // A second call on the same session replaces the round set by the first, so the mode can
    // change without a new object.
    s.setDefaultParams(false);
    EXPECT_FLOAT_EQ(s.roundTime, 600.0f);
    EXPECT_FLOAT_EQ(s.roundTimeDefault, 600.0f);
}

// Each of the eleven keys alone, as the match would send it.
TEST(Flenz21GameSessionTest, MatchRulesAreTakenKeptOrRefusedKeyByKey) {
    struct Row {
        const char* why;
        Rules rules;
        // A pointer to member lets one loop read a different field for each row, so a new float
        // rule needs a row and no new code.
        float Flenz21GameSession::*field;
        float expected;
    };
    // Zero is judged by key: it is refused for the round, which stays at 180, but accepted for
    // ScoreStackJack, where it turns the points off. Refused values fall back to the number
    // setDefaultParams put there, so the expected 180, 200 and 600 must follow the table of points
    // if that changes.
    const std::vector<Row> rows = {
        {"a round of 90 s", {{"RoundTime", "90"}}, &Flenz21GameSession::roundTime, 90.0f},
        {"a round of 0 keeps 180", {{"RoundTime", "0"}}, &Flenz21GameSession::roundTime, 180.0f},
        {"a round over a day keeps 180", {{"RoundTime", "90000"}}, &Flenz21GameSession::roundTime, 180.0f},
        {"a round that is text keeps 180", {{"RoundTime", "long"}}, &Flenz21GameSession::roundTime, 180.0f},
        {"time rate", {{"ScoreTimeRemain", "3"}}, &Flenz21GameSession::scorePtsTimeRemain, 3.0f},
        {"exact", {{"ScoreStackExact", "500"}}, &Flenz21GameSession::scorePtsStackExact, 500.0f},
        {"a jack clear off", {{"ScoreStackJack", "0"}}, &Flenz21GameSession::scorePtsStackWild, 0.0f},
        {"a negative jack clear keeps 200", {{"ScoreStackJack", "-5"}}, &Flenz21GameSession::scorePtsStackWild, 200.0f},
        {"a jack clear of text keeps 200", {{"ScoreStackJack", "x"}}, &Flenz21GameSession::scorePtsStackWild, 200.0f},
        {"not a finite number keeps it", {{"ScoreStackJack", "inf"}}, &Flenz21GameSession::scorePtsStackWild, 200.0f},
        {"beyond any point value keeps it", {{"ScoreStackFull", "1e9"}}, &Flenz21GameSession::scorePtsStackFull, 600.0f},
        {"full", {{"ScoreStackFull", "650"}}, &Flenz21GameSession::scorePtsStackFull, 650.0f},
        {"perfect", {{"ScorePerfect", "2000"}}, &Flenz21GameSession::scorePtsPerfect, 2000.0f},
        {"sevens", {{"Score777", "77"}}, &Flenz21GameSession::scorePts777, 77.0f},
        {"no bust", {{"ScoreNoBust", "150"}}, &Flenz21GameSession::scorePtsNoBust, 150.0f},
        {"streak step", {{"ScoreStreakStep", "100"}}, &Flenz21GameSession::scorePtsStreakStep, 100.0f},
    };
    for (const Row& row : rows) {
        // A fresh session for each row keeps a value taken by one row from passing for a default
        // in the next.
        const auto s = sessionWith(row.rules);
        EXPECT_FLOAT_EQ((*s).*row.field, row.expected) << row.why;
    }
}

TEST(Flenz21GameSessionTest, StrikeLimitAndLuckySevensSwitchReadTheirOwnWay) {
    struct Row {
        Rules rules;
        int strikeMax;
        bool lucky;
    };
    // A strike limit of 0 is taken as it stands, while -2 and 2.5 both leave 3; the fraction is
    // not cut down to 2. For the sevens switch 1 turns it on, and 2 does not count as on.
    const std::vector<Row> rows = {
        {{}, 3, false},
        {{{"StrikeMax", "0"}}, 0, false},
        {{{"StrikeMax", "5"}}, 5, false},
        {{{"StrikeMax", "-2"}}, 3, false},
        {{{"StrikeMax", "2.5"}}, 3, false},
        {{{"ScoreAllowLucky7", "1"}}, 3, true},
        {{{"ScoreAllowLucky7", "2"}}, 3, false},
        {{{"ScoreAllowLucky7", "0"}}, 3, false},
        {{{"ScoreAllowLucky7", "-1"}}, 3, false},
    };
    for (const Row& row : rows) {
        const auto s = sessionWith(row.rules);
        EXPECT_EQ(s->strikeMax, row.strikeMax);
        EXPECT_EQ(s->allowLucky7, row.lucky);
    }
    Flenz21GameSession s;
    // In the rows above the default is false, so a kept default and a plain "off" look the same.
    // Starting from true tells them apart: -1 has to leave true.
    s.allowLucky7Default = true;
    s.setDefaultParams(true);
    s.addSolitaireParams(Rules{{"ScoreAllowLucky7", "-1"}});
    EXPECT_TRUE(s.allowLucky7) << "a negative value keeps the default";
}

// The positional reader takes its arguments in the order of the match-rule keys; a match's round
// falls back to the round of the mode the defaults were set for, whatever the default says then.
TEST(Flenz21GameSessionTest, ThePositionalReaderTakesItsValuesInOrderWithTheModesRound) {
    Flenz21GameSession fresh;
    EXPECT_FLOAT_EQ(fresh.roundTime, 600.0f);
    EXPECT_FLOAT_EQ(fresh.roundTimeDefault, 600.0f);
    EXPECT_FLOAT_EQ(fresh.scorePtsStreakStepDefault, 250.0f);
    EXPECT_EQ(fresh.strikeMaxDefault, 3);
    // Called without setDefaultParams, so the round has to come from the state the constructor
    // left, which is 600 s.
    fresh.addSolitaireParams(Rules{});
    EXPECT_FLOAT_EQ(fresh.roundTime, 600.0f) << "no defaults set yet: the solo round";

    Flenz21GameSession s;
    s.setDefaultParams(true);
    // A planted wrong default. If the reader fell back on this field the round would come out as
    // 999; it must be 180 from the mode, and the field itself is put back to 180 as well.
    s.roundTimeDefault = 999.0f;
    // The round of 0 is refused. The next eight values are 1 to 8, all different, so two swapped
    // arguments show up at their index in the loop below; the final 2 and 1 are the strike limit
    // and the sevens switch.
    s.addSolitaireParams(0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 2, 1);
    EXPECT_FLOAT_EQ(s.roundTime, 180.0f);
    EXPECT_FLOAT_EQ(s.roundTimeDefault, 180.0f);
    const float taken[] = {s.scorePtsTimeRemain, s.scorePtsStackExact, s.scorePtsStackWild,
                           s.scorePtsStackFull,  s.scorePtsPerfect,    s.scorePts777,
                           s.scorePtsNoBust,     s.scorePtsStreakStep};
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(taken[i], static_cast<float>(i + 1)) << i;
    EXPECT_EQ(s.strikeMax, 2);
    EXPECT_TRUE(s.allowLucky7);
    EXPECT_FLOAT_EQ(s.scorePtsStackExactDefault, 400.0f) << "a match never changes a default";

    s.setDefaultParams(false);
    s.roundTimeDefault = 999.0f;
    // Here the values are refused at both ends: -1 is below the range and 10001 is just past the
    // upper limit for points. The switch gets a plain 0, which is a valid "off".
    s.addSolitaireParams(-1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f, 10001.0f, -1, 0);
    EXPECT_FLOAT_EQ(s.roundTime, 600.0f);
    EXPECT_FLOAT_EQ(s.roundTimeDefault, 600.0f);
    EXPECT_FLOAT_EQ(s.scorePtsStackExact, 400.0f);
    EXPECT_FLOAT_EQ(s.scorePtsStreakStep, 250.0f) << "past the point limit keeps the default";
    EXPECT_EQ(s.strikeMax, 3);
    EXPECT_FALSE(s.allowLucky7);
}

TEST(Flenz21GameSessionTest, ClearsStreaksAndEndBonusesAddTheirPoints) {
    Flenz21GameSession s;
    s.setDefaultParams(false);
    EXPECT_FLOAT_EQ(s.scoreStackClear(ClearType::ExactValue), 400.0f);
    EXPECT_FLOAT_EQ(s.scoreStackClear(ClearType::Wild), 200.0f);
    EXPECT_FLOAT_EQ(s.scoreStackClear(ClearType::FullCount), 600.0f);
    EXPECT_FLOAT_EQ(s.scoreStackClear(ClearType::AllSevens), 100.0f);
    // The four clears above add up: 400 + 200 + 600 + 100 = 1300. The two end bonuses then bring
    // it to 1300 + 100 + 1000 = 2400.
    EXPECT_FLOAT_EQ(s.score, 1300.0f);
    EXPECT_FLOAT_EQ(s.scoreNoBustGame(), 100.0f);
    EXPECT_FLOAT_EQ(s.scorePerfectGame(), 1000.0f);
    EXPECT_FLOAT_EQ(s.score, 2400.0f);

    // Clears in a row: the first adds nothing, the second 250, the fifth 1000.
    s.resetScore();
    // The bonus is the level times the step of 250, and the level is the number of clears already
    // in the streak: the third clear has level 2 and pays 500.
    const float expected[] = {0.0f, 250.0f, 500.0f, 750.0f, 1000.0f};
    for (int n = 0; n < 5; ++n) {
        // Both out-parameters start at -1, a value the call should not produce, so the first clear
        // has to write its zeros and cannot pass by leaving them alone.
        float delta = -1.0f;
        int level = -1;
        s.scoreStreak(delta, level);
        EXPECT_EQ(level, n);
        EXPECT_FLOAT_EQ(delta, expected[n]);
    }
    EXPECT_EQ(s.streak, 5);
    EXPECT_EQ(s.streakMax, 5);
    s.resetStreak();
    float delta = 0.0f;
    int level = 0;
    // After the reset the running streak counts from 1 again, while streakMax must hold the 5
    // reached before.
    s.scoreStreak(delta, level);
    EXPECT_EQ(s.streak, 1);
    EXPECT_EQ(s.streakMax, 5) << "the longest streak stays";
    s.scoreStrike();
    EXPECT_EQ(s.strikes, 1);
}

TEST(Flenz21GameSessionTest, TimeBonusScalesBySecondsLeftAndTheShareOfTheDeckTurned) {
    Flenz21GameSession s;
    s.setDefaultParams(false);
    // 30 s left times 40/52 of the deck times 10 points gives 230.77. The call also adds this to
    // the score and stores the 40 in solvedCards, which the next checks rely on.
    EXPECT_NEAR(s.scoreBonusTime(40, 30.0f, 600.0f), 30.0f * 40.0f / 52.0f * 10.0f, 1e-3f);
    EXPECT_NEAR(s.score, 230.77f, 0.01f);
    EXPECT_EQ(s.solvedCards, 40);
    // Uses the 40 cards stored by the call above: 60 x 40/52 x 10 = 461.54. The maximum is passed
    // as 1 s, far below the 60 s left, so a formula that used it would give another result.
    EXPECT_FLOAT_EQ(s.computeTimeBonus(60.0f, 1.0f), 60.0f * 40.0f / 52.0f * 10.0f) << "timeMax plays no part";
    // The share is held between 0 and 1: 60 of 52 cards would be about 1.15 and must give 1, and
    // -3 must give 0 so that the bonus cannot turn negative.
    s.solvedCards = 60;
    EXPECT_FLOAT_EQ(s.computeSolvedCardScale(), 1.0f);
    s.solvedCards = -3;
    EXPECT_FLOAT_EQ(s.computeSolvedCardScale(), 0.0f);
    // With the full deck the share is 1, so the zeros below come from the time alone.
    s.solvedCards = 52;
    EXPECT_FLOAT_EQ(s.computeTimeBonus(0.0f, 600.0f), 0.0f) << "a timeout adds nothing";
    EXPECT_FLOAT_EQ(s.computeTimeBonus(-2.0f, 600.0f), 0.0f);
    // NaN fails every ordered comparison, so a guard written only as "time <= 0" would let it
    // through and spoil the score.
    EXPECT_FLOAT_EQ(s.computeTimeBonus(std::numeric_limits<float>::quiet_NaN(), 600.0f), 0.0f);
}

TEST(Flenz21GameSessionTest, ResetClearsEveryCounterButTheRemainingCount) {
    Flenz21GameSession s;
    // Every field starts away from zero, otherwise a counter the reset forgot would still pass.
    s.score = 10.0f;
    s.scoreFromTime = 1.0f;
    s.streak = s.streakMax = s.solvedCards = s.solvedStacks = s.discards = 2;
    s.bustedCards = s.bustedStacks = s.strikes = 3;
    s.remaining = 17;
    s.resetScore();
    EXPECT_FLOAT_EQ(s.score, 0.0f);
    EXPECT_FLOAT_EQ(s.scoreFromTime, 0.0f);
    for (int counter : {s.streak, s.streakMax, s.solvedCards, s.solvedStacks, s.discards, s.bustedCards,
                        s.bustedStacks, s.strikes})
        EXPECT_EQ(counter, 0);
    EXPECT_EQ(s.remaining, 17);
}

TEST(Flenz21GameSessionTest, TheActiveSlotGivesASessionOnlyOfItsOwnKind) {
    auto mine = std::make_shared<Flenz21GameSession>();
    Flenz21GameSession::setActiveGame(mine);
    EXPECT_EQ(Flenz21GameSession::ActiveGame(), mine);
    // The slot is shared with the base class. Once it holds a plain cards::GameSession, the typed
    // getter must return null and not hand out an object of the wrong kind.
    cards::GameSession::setActiveGame(std::make_shared<cards::GameSession>());
    EXPECT_EQ(Flenz21GameSession::ActiveGame(), nullptr);
    // The slot is static and outlives the test, so it is emptied here to keep the session from
    // reaching later tests.
    cards::GameSession::setActiveGame(nullptr);
}
