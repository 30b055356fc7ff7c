/*
 * Checks that whatever finishes late, be it a moving run, a deal or a closing dialog, does not
 * restart a game that something else has stopped. Each test sets up two overlapping events and
 * then looks at input, the clock or the score.
 */
#include <gtest/gtest.h>

#include "app/screens/AlertDialog.h"
#include "app/screens/CommonSettingsDialog.h"
#include "cards/table/CardStack.h"
#include "cards/table/PlayingCard.h"
#include "engine/math/Mathf.h"
#include "foundation/util/Formatter.h"
#include "tests/games/freecell/FreecellTable.h"

using namespace freecell_testing;

namespace {

class FreecellStopsTest : public FreecellTable {};

}  // namespace

TEST_F(FreecellStopsTest, ARunLandingAfterTimeUpThatCompletesTheBoardStartsNoFinish) {
    start();
    // The run's column is the one that does not fall in value: once the run has left it, every
    // column falls and the board is complete.
    arrange({"2S 7H 6S 5H 4S 3H", "8C", "QC AC", "AD", "AH", "KC", "KD", "KH"});
    drag(grab(card("7H")), screenOf(card("8C")));
    // With no buffer and 0.05 seconds left, time runs out within the next 0.1 seconds, while the
    // five cards are still on their way.
    game->timeBuffer = 0.0f;
    game->timeNow = 0.05f;
    run(0.1f);
    ASSERT_TRUE(game->timedOut());
    // Taken after time-up but before the landing, so points paid for the landing would show as a
    // difference.
    const float atTimeUp = score();
    run(2.0f);
    EXPECT_EQ(names(table(1)), "8C 7H 6S 5H 4S 3H") << "the run still lands";
    EXPECT_FALSE(game->gameSolved) << "no automatic finish after time-up";
    run(2.0f);
    ASSERT_TRUE(summary()->isVisible);
    EXPECT_EQ(text(summary()->windowTitle), "Time's Up");
    EXPECT_FLOAT_EQ(score(), atTimeUp) << "the landing scores nothing";
    run(6.0f);
    EXPECT_EQ(text(summary()->finalValue), foundation::Formatter::commaSep(engine::Mathf::roundToInt(atTimeUp)));
}

TEST_F(FreecellStopsTest, ADealThatEndsBehindTheSettingsDialogLeavesPlayToItsClose) {
    load();
    // start() would not do here, because the trip has to fall in the middle of the deal.
    run(1.5f);  // the deal is under way
    trip();
    ASSERT_TRUE(game->settingsDialog->IsVisible()) << "every return waits in the settings dialog";
    run(5.0f);
    ASSERT_EQ(game->dealStack->numCards(), 0) << "the deal has ended";
    EXPECT_FALSE(game->isInputActive()) << "nothing opens behind the dialog";
    EXPECT_FALSE(game->timeFlowing);
    // Closes the settings dialog, and with the deal over this is what opens input and starts the
    // clock.
    game->cancelEndGame();
    run(0.5f);
    EXPECT_TRUE(game->isInputActive());
    EXPECT_TRUE(game->timeFlowing);
}

TEST_F(FreecellStopsTest, ClosingTheSettingsUnderThePauseDialogLeavesTheClockToItsResume) {
    start();
    game->registerFirstInput();
    // The pause comes before the trip, so two dialogs hold the game and closing one must not
    // release it.
    game->pauseGame();
    ASSERT_TRUE(game->pauseGameDialog->shown);
    trip();
    ASSERT_TRUE(game->settingsDialog->IsVisible()) << "every return waits in the settings dialog";
    game->cancelEndGame();
    run(1.0f);
    EXPECT_FALSE(game->timeFlowing) << "no clock behind \"Paused\"";
    EXPECT_FALSE(game->isInputActive());
    game->unpauseGame();
    run(0.5f);
    EXPECT_TRUE(game->timeFlowing);
    EXPECT_TRUE(game->isInputActive());
}
