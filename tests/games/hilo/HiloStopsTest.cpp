/*
 * Checks the clock, the pause and the streak at points where play stops or changes. The pause test
 * lets a row finish its move behind the dialog, where the state may become Ready while input and
 * time stay held.
 */
#include <gtest/gtest.h>

#include "app/screens/AlertDialog.h"
#include "cards/game/GameTimerView.h"
#include "engine/ui/TextLabel.h"
#include "tests/games/hilo/HiloTable.h"

using namespace hilo_testing;

namespace {

class HiloStopsTest : public HiloTable {};

class HiloMatchStopsTest : public HiloTable {
protected:
    HiloMatchStopsTest() { tourney = true; }
};

}  // namespace

TEST_F(HiloStopsTest, TheClockShowsTheThreeMinuteRoundFromTheFirstFrame) {
    loadGame(hilo::hiloSceneName);
    ASSERT_TRUE(game);
    t.step();
    EXPECT_FLOAT_EQ(game->timeMax, 180.0f);
    // Uses whichever label the timer view has, preferring tm_timer.
    const auto& clock = game->timerView->tm_timer ? game->timerView->tm_timer : game->timerView->timer;
    EXPECT_EQ(text(clock), "3:00") << "not the base's 5:00 until the deal starts";
}

TEST_F(HiloStopsTest, ARowThatEndsItsMoveBehindThePauseDialogLeavesPlayToTheResume) {
    start();
    answerStage();
    ASSERT_EQ(game->state, State::AdvancingCards);
    trip();
    ASSERT_TRUE(game->pauseGameDialog->shown);
    // Waits at most five seconds, so a stuck row fails the next check instead of hanging.
    for (const float end = now() + 5.0f; game->state != State::Ready && now() < end;) t.step();
    ASSERT_EQ(game->state, State::Ready) << "the row has moved on";
    const float held = game->timeNow;
    run(3.0f);
    EXPECT_FALSE(game->isInputActive()) << "the row's end opens nothing behind the dialog";
    EXPECT_FLOAT_EQ(game->timeNow, held) << "no time is lost behind \"Paused\"";
    game->unpauseGame();
    t.step();
    EXPECT_TRUE(game->isInputActive());
    EXPECT_TRUE(game->timeFlowing);
}

TEST_F(HiloStopsTest, RightAnswersScoreTheStreakAWrongOneEndsItAndOnlyAPerfectGameEarnsItsBonus) {
    start();
    answerStage();  // the first stage: one answer, level 0
    ASSERT_TRUE(waitReady());
    answerStage();  // two more right: levels 1 and 2
    ASSERT_TRUE(waitReady());
    EXPECT_EQ(game->game->streak, 3);
    // Three answers score 0, 250 and 500.
    EXPECT_FLOAT_EQ(game->game->score, 250.0f + 500.0f);
    // This is stage 3, so two stacks stay open and the row does not move before the checks.
    answer(0, !rightAnswer(0));
    EXPECT_EQ(game->game->streak, 0) << "a wrong answer ends the streak";
    EXPECT_FLOAT_EQ(game->game->score, 750.0f) << "and scores nothing";
    EXPECT_EQ(game->game->streakMax, 3);
    EXPECT_FALSE(game->game->perfectGame());
}
