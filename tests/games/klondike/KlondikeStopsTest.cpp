#include <gtest/gtest.h>

#include "app/screens/AlertDialog.h"
#include "app/sound/AudioPanel.h"
#include "app/sound/SolitaireAudioModel.h"
#include "cards/game/GameTimerView.h"
#include "games/klondike/SolitaireGameController.h"
#include "games/klondike/SolitairePauseView.h"
#include "tests/games/klondike/KlondikeTable.h"

using namespace klondike_testing;
using State = PlayingCard::CardState;

namespace {

// What becomes of a card the player holds, and of play, when something stops it.
class KlondikeStopsTest : public KlondikeTable {
protected:
    // An Ace on the first column, the foundations empty; the Ace is held over the first one.
    PlayingCard* holdAceOverHome() {
        arrange({{up(Value::Ace, Suit::Spades)}, {up(Value::King, Suit::Hearts)}}, {}, {{}, {}, {}, {}});
        PlayingCard* ace = card(Value::Ace, Suit::Spades);
        hold(grab(ace), screenOf(home(0)));
        EXPECT_EQ(ace->state, State::Dragging);
        EXPECT_TRUE(game->isDraggingCard());
        return ace;
    }
    void expectBackOnItsColumn(PlayingCard* ace) {
        EXPECT_NE(ace->state, State::Dragging) << "the held card goes back at once";
        EXPECT_FALSE(game->isDraggingCard()) << "the drag pile is emptied";
        EXPECT_EQ(ace->parentStack.get(), table(0));
    }
};

class KlondikeMatchStopsTest : public KlondikeStopsTest {
protected:
    KlondikeMatchStopsTest() { tourney = true; }
};

}  // namespace

TEST_F(KlondikeStopsTest, ACardHeldAtTimeUpGoesBackAndItsReleaseOverAFoundationScoresNothing) {
    start();
    PlayingCard* ace = holdAceOverHome();
    const float before = game->game->score;
    game->timeNow = 0.2f;
    run(0.3f);
    ASSERT_TRUE(game->timedOut());
    expectBackOnItsColumn(ace);
    release(screenOf(home(0)));
    run(0.6f);
    EXPECT_EQ(homeCount(), 0) << "no move after time-up";
    EXPECT_FLOAT_EQ(game->game->score, before);
    run(2.5f);
    ASSERT_TRUE(summary()->isVisible);
    EXPECT_EQ(text(summary()->windowTitle), "Time's Up");
    EXPECT_FLOAT_EQ(game->game->score, before) << "the summary shows the score the clock stopped at";
}

TEST_F(KlondikeStopsTest, ACardHeldWhenTheBackKeyOpensTheEndPanelGoesBackAndItsReleaseMovesNothing) {
    start();
    PlayingCard* ace = holdAceOverHome();
    backKey();
    ASSERT_TRUE(game->endPanel->alertDialog->shown);
    expectBackOnItsColumn(ace);
    release(screenOf(home(0)));
    run(0.6f);
    EXPECT_EQ(homeCount(), 0) << "nothing moves behind the panel";
    EXPECT_FALSE(game->timeFlowing);

    game->cancelEndGame();
    run(0.5f);
    EXPECT_TRUE(game->isInputActive());
    EXPECT_TRUE(game->timeFlowing);
    drag(grab(ace), screenOf(home(0)));
    run(0.6f);
    EXPECT_EQ(homeCount(), 1) << "and once it has closed every drag works again";
}

TEST_F(KlondikeStopsTest, TheBackKeyClosesTheSoundWindowOverTheEndPanelAndLeavesThePanelUp) {
    start();
    backKey();
    ASSERT_TRUE(game->endPanel->alertDialog->shown);
    game->audioPanel->show();
    ASSERT_TRUE(game->audioPanel->sceneObject().activeSelf());
    backKey();
    run(0.5f);
    EXPECT_FALSE(game->audioPanel->sceneObject().activeSelf()) << "the window on top closes first";
    EXPECT_TRUE(game->endPanel->alertDialog->shown) << "the panel under it stays";
    EXPECT_FALSE(game->timeFlowing);
    EXPECT_FALSE(game->isInputActive());
    backKey();
    run(0.5f);
    EXPECT_FALSE(game->endPanel->alertDialog->shown);
    EXPECT_TRUE(game->timeFlowing);
}

TEST_F(KlondikeMatchStopsTest, ResumeAfterATripDuringTheAutomaticFinishLeavesTheFinishToEndTheGame) {
    start();
    std::vector<Pile> homes(4);
    std::vector<Pile> columns(7);
    for (Suit s : {Suit::Clubs, Suit::Diamonds, Suit::Hearts, Suit::Spades}) {
        for (int v = 1; v <= 4; ++v) homes[static_cast<size_t>(s)].push_back(up(static_cast<Value>(v), s));
        for (int v = 13; v >= 5; --v) columns[static_cast<size_t>(s)].push_back(up(static_cast<Value>(v), s));
    }
    arrange(columns, {}, homes);
    game->updateSolver();
    ASSERT_TRUE(game->gameSolving);
    run(0.2f);
    trip();
    ASSERT_TRUE(game->pauseGameDialog->shown);
    game->unpauseGame();
    t.step();
    EXPECT_FALSE(game->isInputActive()) << "the finish keeps play shut";
    EXPECT_FALSE(game->timeFlowing);
    tap(card(Value::King, Suit::Hearts));
    run(6.0f);
    ASSERT_TRUE(summary()->isVisible);
    EXPECT_EQ(text(summary()->windowTitle), "Game Complete");
    EXPECT_EQ(homeCount() + game->doneStack->numCards(), 52);
    EXPECT_GT(game->game->scoreFromTime, 0.0f) << "the completion earns its time bonus";
}

TEST_F(KlondikeMatchStopsTest, ATripWithTheEndPanelUpAddsNoPauseDialogAndKeepPlayingRunsTheClock) {
    start();
    tap(card(Value::Ace, Suit::Clubs));
    backKey();
    ASSERT_TRUE(game->endPanel->alertDialog->shown);
    trip();
    EXPECT_FALSE(game->pauseGameDialog->shown) << "the panel already holds play";
    const float held = game->timeNow;
    game->cancelEndGame();
    run(1.0f);
    EXPECT_TRUE(game->isInputActive());
    EXPECT_LT(game->timeNow, held) << "play runs with nothing over the table";
}
