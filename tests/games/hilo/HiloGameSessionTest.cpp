/*
 * Tests the session's bookkeeping without a table or an engine: the active slot, the default
 * values, the stage counters, the streak, the bonuses and the reset. The session keeps two kinds
 * of state, the running game, which resetScore() clears, and the mode and point values, which it
 * leaves alone. Stage counters live for one stage, while the streak and the score run on across
 * stages.
 */
#include "games/hilo/HiloGameSession.h"

#include <gtest/gtest.h>

#include <memory>

using hilo::HiloGameSession;

TEST(HiloGameSessionTest, TheActiveSlotReadsAsHiLosOnlyWhileItHoldsAHiLoSession) {
    auto session = std::make_shared<HiloGameSession>();
    HiloGameSession::setActiveGame(session);
    EXPECT_EQ(HiloGameSession::ActiveGame(), session);
    // The slot is shared with the base class, so a plain session put there replaces the Hi-Lo one.
    // The typed getter then gives null instead of a wrongly typed session.
    cards::GameSession::setActiveGame(std::make_shared<cards::GameSession>());
    EXPECT_EQ(HiloGameSession::ActiveGame(), nullptr);
    // The slot is static and outlives the test, so it is emptied for the tests that follow.
    cards::GameSession::setActiveGame(nullptr);
}

TEST(HiloGameSessionTest, DefaultsPutTheFixedRoundAndThePointValuesBack) {
    HiloGameSession session;
    // Values unlike the defaults come first; otherwise a setDefaultParams() that did nothing could
    // pass.
    session.roundTime = session.roundTimeDefault = 60.0f;
    session.scorePtsTimeRemain = 1.0f;
    session.scorePtsStreakStep = 2.0f;
    session.scorePtsPerfect = 3.0f;
    session.setDefaultParams();
    EXPECT_FLOAT_EQ(session.roundTime, 180.0f);
    EXPECT_FLOAT_EQ(session.roundTimeDefault, 180.0f);
    EXPECT_FLOAT_EQ(session.scorePtsTimeRemain, 10.0f);
    EXPECT_FLOAT_EQ(session.scorePtsStreakStep, 250.0f);
    EXPECT_FLOAT_EQ(session.scorePtsPerfect, 1000.0f);
}

TEST(HiloGameSessionTest, StageCountersCountAnswersAndClearAtEachStage) {
    HiloGameSession session;
    const bool answers[] = {true, false, true, true, false};
    for (bool right : answers) session.scoreStageTap(right);
    EXPECT_EQ(session.stageCardsTapped, 5);
    EXPECT_EQ(session.stageCardsRight, 3);
    EXPECT_EQ(session.stageCardsWrong, 2);
    EXPECT_EQ(session.stageCardsTapped, session.stageCardsRight + session.stageCardsWrong);
    session.stageCardsActive = 4;
    // Two calls show that the stage counts up by one at a time while the tap counters go back to
    // 0.
    session.nextStage();
    session.nextStage();
    EXPECT_EQ(session.stage, 2);
    EXPECT_EQ(session.stageCardsTapped, 0);
    EXPECT_EQ(session.stageCardsRight, 0);
    EXPECT_EQ(session.stageCardsWrong, 0);
    EXPECT_EQ(session.stageCardsActive, 4) << "the active count is the controller's";
}

TEST(HiloGameSessionTest, AStreakRisesByLevelsAndItsMaximumOutlivesAReset) {
    HiloGameSession session;
    struct Step {
        int level;
        float score;
    };
    const Step steps[] = {{0, 0.0f}, {1, 250.0f}, {2, 750.0f}};
    for (const Step& step : steps) {
        // The call returns the level before the streak grows, and adds 250 times that level: 0,
        // then 250, then 500, for a total of 750.
        EXPECT_EQ(session.scoreStreak(), step.level);
        EXPECT_FLOAT_EQ(session.score, step.score);
    }
    EXPECT_EQ(session.streakMax, 3);
    session.resetStreak();
    EXPECT_EQ(session.streak, 0);
    EXPECT_EQ(session.streakMax, 3);
    EXPECT_EQ(session.scoreStreak(), 0) << "a new streak starts at level 0";
    // The new streak is only 1 long, so the earlier maximum of 3 stands.
    EXPECT_EQ(session.streakMax, 3);
}

TEST(HiloGameSessionTest, TheTimeBonusIsTenPointsASecondLeft) {
    struct Case {
        float left;
        float bonus;
    };
    const Case cases[] = {{42.5f, 425.0f}, {30.0f, 300.0f}, {0.0f, 0.0f}, {180.0f, 1800.0f}};
    for (const Case& c : cases) {
        HiloGameSession session;
        // A starting score other than 0 tells adding the bonus from overwriting the score: with
        // 42.5 seconds left, 7 becomes 432.
        session.score = 7.0f;
        EXPECT_FLOAT_EQ(session.computeTimeBonus(c.left, 180.0f), c.bonus) << c.left;
        EXPECT_FLOAT_EQ(session.score, 7.0f) << "computing adds nothing";
        // The second argument changes from 180 to 999 and the bonus must stay the same.
        EXPECT_FLOAT_EQ(session.scoreBonusTime(c.left, 999.0f), c.bonus)
            << "the round's length plays no part";
        EXPECT_FLOAT_EQ(session.scoreFromTime, c.bonus);
        EXPECT_FLOAT_EQ(session.score, 7.0f + c.bonus);
    }
}

TEST(HiloGameSessionTest, ResetClearsTheGameButKeepsTheModeAndThePointValues) {
    HiloGameSession session;
    // What follows moves the fields away from their cleared values, so that the checks after
    // resetScore() can tell cleared fields from untouched ones.
    session.addSolitaireParams(4);
    session.scorePtsTimeRemain = 12.0f;
    session.scoreStreak();
    session.scoreStreak();
    session.scoreBonusTime(10.0f, 180.0f);
    session.scorePerfectGame();
    session.nextStage();
    session.stageCardsActive = 3;
    session.scoreStageTap(true);
    session.resetScore();
    EXPECT_FLOAT_EQ(session.score, 0.0f);
    EXPECT_FLOAT_EQ(session.scoreFromTime, 0.0f);
    EXPECT_EQ(session.streak, 0);
    EXPECT_EQ(session.streakMax, 0);
    EXPECT_EQ(session.stage, 0);
    EXPECT_EQ(session.stageCardsActive, 0);
    EXPECT_EQ(session.stageCardsTapped, 0);
    EXPECT_EQ(session.stageCardsRight, 0);
    EXPECT_EQ(session.stageCardsWrong, 0);
    EXPECT_EQ(session.gameMode, 4);
    EXPECT_FLOAT_EQ(session.scorePtsTimeRemain, 12.0f);
}

TEST(HiloGameSessionTest, APerfectGameAddsItsThousand) {
    HiloGameSession session;
    // The call adds the bonus by itself, even on a session with no answers; deciding whether the
    // game was perfect is left to the caller.
    session.scorePerfectGame();
    EXPECT_FLOAT_EQ(session.score, 1000.0f);
}
