/*
 * Drives a running Freecell table with the global signals and the back key, then checks which
 * dialog is up, whether input is active and whether the clock runs. The signals go through
 * GlobalContext to the game built by the FreecellTable fixture, so a test brings the table up with
 * start() or load() before it invokes one. Trips to the background set the engine's paused flag
 * and step once. Mode and help history are set in fixture constructors, because the table must
 * know them before it loads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/screens/CommonEndGameDialog.h"
#include "app/screens/CommonSettingsDialog.h"
#include "app/screens/InstructionsView.h"
#include "app/sound/AudioPanel.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "foundation/signals/EndGameSignal.h"
#include "foundation/signals/GlobalContext.h"
#include "foundation/signals/RequestEndGameSignal.h"
#include "foundation/signals/RequestSettingsSignal.h"
#include "foundation/signals/ResumeGameSignal.h"
#include "foundation/util/Formatter.h"
#include "tests/games/freecell/FreecellTable.h"

using namespace freecell_testing;
using foundation::GlobalContext;

namespace {

class FreecellSignalsTest : public FreecellTable {
protected:
    bool endShown() const { return game->endDialog->IsVisible(); }
    bool settingsShown() const { return game->settingsDialog->IsVisible(); }
    // Setting the flag is only half of the trip: the step gives the engine a frame, so the checks
    // that follow see how the game reacted to it.
    void background() {
        t.engine.setAppPaused(true);
        t.step();
    }
    void foreground() {
        t.engine.setAppPaused(false);
        t.step();
    }
};

}  // namespace

TEST_F(FreecellSignalsTest, TheProductsContextIsRegisteredAndTheDialogsAnswerOnlyTheController) {
    start();
    ASSERT_TRUE(GlobalContext::IsSignalsRegistered());
    EXPECT_FALSE(endShown());
    EXPECT_FALSE(settingsShown());
    // With their own signal handling off, the dialogs leave the answer to the controller, which
    // can refuse a request while input is paused. A dialog that also listened could open in spite
    // of that refusal.
    EXPECT_FALSE(game->endDialog->signalsEnabled);
    EXPECT_FALSE(game->settingsDialog->signalsEnabled);
}

TEST_F(FreecellSignalsTest, AnEndRequestPausesAndShowsTheScoreAndResumePlaysOn) {
    start();
    // The half is exact in a float, so the label's 12,346 shows that the score is rounded rather
    // than cut off, and that thousands are grouped.
    game->solGame->score = 12345.5f;
    GlobalContext::Invoke<foundation::RequestEndGameSignal>();
    EXPECT_TRUE(endShown());
    EXPECT_FALSE(game->isInputActive());
    EXPECT_FALSE(game->timeFlowing);
    EXPECT_EQ(text(game->endDialog->ScoreValueLabel), "12,346");

    GlobalContext::Invoke<foundation::RequestSettingsSignal>();
    EXPECT_FALSE(settingsShown()) << "input is paused: the request is ignored";
    // A repeated end request must leave the dialog up; it does not work as a toggle.
    GlobalContext::Invoke<foundation::RequestEndGameSignal>();
    EXPECT_TRUE(endShown());

    GlobalContext::Invoke<foundation::ResumeGameSignal>();
    EXPECT_FALSE(endShown());
    EXPECT_TRUE(game->isInputActive());
    // Resume has to undo both halves of the pause, since input and the clock are separate states.
    EXPECT_TRUE(game->timeFlowing);
}

TEST_F(FreecellSignalsTest, TheBackKeyClosesTheSettingsAndThenAsksToEnd) {
    start();
    GlobalContext::Invoke<foundation::RequestSettingsSignal>();
    ASSERT_TRUE(settingsShown());
    GlobalContext::Invoke<foundation::RequestEndGameSignal>();
    EXPECT_FALSE(endShown()) << "input is paused while the settings are up";
    // The same key does three things in this test, depending on what is up: it closes the
    // settings, then with nothing open it asks to end, then it closes the end-game dialog and
    // hands input back.
    backKey();
    EXPECT_FALSE(settingsShown());
    EXPECT_TRUE(game->isInputActive());
    backKey();
    EXPECT_TRUE(endShown());
    backKey();
    EXPECT_FALSE(endShown());
    EXPECT_TRUE(game->isInputActive());
}

namespace {

// Solo and in tournament mode alike.
class FreecellBackgroundTest : public FreecellSignalsTest, public ::testing::WithParamInterface<bool> {
protected:
    // The parameter is already available during construction, so the mode is set before start()
    // sets up the round.
    FreecellBackgroundTest() { tourney = GetParam(); }
};

}  // namespace

TEST_P(FreecellBackgroundTest, EveryReturnFromTheBackgroundWaitsInTheSettings) {
    start();
    // The second trip proves that a resume restores the full state: the end request at the top of
    // the loop would be ignored if input were still paused.
    for (int trip = 0; trip < 2; ++trip) {
        SCOPED_TRACE(trip);
        // The end-game dialog is opened first so that the trip has something to replace; the
        // settings must end up as the one dialog showing.
        GlobalContext::Invoke<foundation::RequestEndGameSignal>();
        ASSERT_TRUE(endShown());
        background();
        EXPECT_FALSE(endShown()) << "the end-game dialog makes way";
        EXPECT_TRUE(settingsShown());
        foreground();
        EXPECT_FALSE(game->isInputActive());
        // Taken after the return, so the comparison covers time spent waiting in front of the
        // settings and not the trip itself.
        const float clock = game->timeNow;
        run(1.0f);
        EXPECT_FLOAT_EQ(game->timeNow, clock) << "nothing restarts until the player resumes";
        GlobalContext::Invoke<foundation::ResumeGameSignal>();
        EXPECT_FALSE(settingsShown());
        EXPECT_TRUE(game->isInputActive());
        run(3.5f);  // past what is left of the start buffer
        // The clock counts down, so a smaller value means that it is running again.
        EXPECT_LT(game->timeNow, clock);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, FreecellBackgroundTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Tournament" : "Solo"; });

TEST_F(FreecellSignalsTest, ConfirmingTheEndEndsTheGameByHand) {
    start();
    GlobalContext::Invoke<foundation::RequestEndGameSignal>();
    GlobalContext::Invoke<foundation::EndGameSignal>();
    EXPECT_FALSE(endShown());
    EXPECT_TRUE(game->gameDone);
    // The summary is checked after a second of play time, while gameDone is already set when the
    // signal returns.
    run(1.0f);
    ASSERT_TRUE(summary()->isVisible);
    EXPECT_EQ(text(summary()->windowTitle), "Game Over");
}

TEST_F(FreecellSignalsTest, TheBackgroundAfterTheEndIsRefusedAndLogged) {
    start();
    // The end signal works without a request before it: no dialog has to be open for the game to
    // finish.
    GlobalContext::Invoke<foundation::EndGameSignal>();
    run(1.0f);
    // The capture starts after the game has ended, so the message found in it comes from the trip
    // and not from the ending.
    engine::LogCapture log;
    background();
    EXPECT_TRUE(log.contains("PAUSE FAIL: done True, VIS False"));
    EXPECT_FALSE(settingsShown());
    foreground();
    EXPECT_TRUE(summary()->isVisible);
}

// --- the help ---

namespace {

class FreecellFirstPlayTest : public FreecellSignalsTest {
protected:
    // Has to be set before load(), which is where the help decides whether to open by itself.
    FreecellFirstPlayTest() { helpSeen = 0; }
};

}  // namespace

TEST_F(FreecellFirstPlayTest, TheHelpOpensBeforeTheDealAndTheBackKeyStartsIt) {
    // load() is used in place of start() because the test needs the table while the deal is still
    // held back.
    load();
    run(0.5f);
    ASSERT_TRUE(game->helpView->isVisible());
    EXPECT_EQ(t.engine.store().getInt("FTUE_seen"), 1);
    EXPECT_FALSE(game->cardsDealt);
    // All 52 cards still in the deal pile show that the deal has not begun, which is a stronger
    // check than the flag alone.
    EXPECT_EQ(game->dealStack->numCards(), 52);
    EXPECT_FLOAT_EQ(game->timeNow, 600.0f) << "the clock shows the solo round before the deal";
    backKey();
    run(1.0f);
    EXPECT_FALSE(game->helpView->isVisible());
    dealt();
    EXPECT_EQ(game->dealStack->numCards(), 0);
    EXPECT_TRUE(game->timeFlowing);
}

TEST_F(FreecellSignalsTest, TheHelpDuringPlayStandsAsideFromTheBackgroundAndResumesOnClose) {
    start();
    game->viewHelp(false);
    ASSERT_TRUE(game->helpView->isVisible());
    EXPECT_FALSE(game->isInputActive());
    // The stored count was 1 after start(), so this opening raises it to 2. The refused opening in
    // the next test leaves it at 1.
    EXPECT_EQ(t.engine.store().getInt("FTUE_seen"), 2);
    background();
    foreground();
    EXPECT_FALSE(settingsShown()) << "the help stays in front";
    // The flag is static and shared by the sessions, so it has to follow the trip even when no
    // dialog reacts to it.
    EXPECT_TRUE(cards::GameSession::appInForeground) << "the trip is recorded all the same";
    EXPECT_FALSE(game->isInputActive());
    backKey();
    run(0.5f);
    EXPECT_FALSE(game->helpView->isVisible());
    EXPECT_TRUE(game->isInputActive());
    // The next trip stops play again.
    background();
    // With the help closed, the same trip opens the settings again, so the help's exception ends
    // with the help.
    EXPECT_TRUE(settingsShown());
    EXPECT_FALSE(game->isInputActive());
    foreground();
    EXPECT_FALSE(game->isInputActive());
}

TEST_F(FreecellSignalsTest, TheHelpIsRefusedWhilePlayIsPaused) {
    start();
    GlobalContext::Invoke<foundation::RequestSettingsSignal>();
    game->viewHelp(false);
    EXPECT_FALSE(game->helpView->isVisible());
    EXPECT_EQ(t.engine.store().getInt("FTUE_seen"), 1);
}

TEST_F(FreecellSignalsTest, TheSettingsDialogOpensTheSharedSoundSettings) {
    start();
    ASSERT_TRUE(game->audioPanel);
    EXPECT_FALSE(game->audioPanel->sceneObject().activeInHierarchy()) << "set up hidden";
    GlobalContext::Invoke<foundation::RequestSettingsSignal>();
    run(0.5f);
    // Stays null when no button has that name, and the assertion below then stops the test before
    // the pointer is used.
    engine::Button* sound = nullptr;
    for (auto* b : game->settingsDialog->sceneObject().getComponentsInChildren<engine::Button>())
        if (b->sceneObject().name() == "soundSettings") sound = b;
    ASSERT_TRUE(sound);
    // The position is read after the dialog has had half a second to run, and its depth is dropped
    // because a tap takes a flat point.
    const engine::Vec3 at = sound->transform().position();
    tap(engine::Vec2{at.x, at.y});
    EXPECT_TRUE(game->audioPanel->sceneObject().activeInHierarchy());
}
