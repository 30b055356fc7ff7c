#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/screens/AlertDialog.h"
#include "cards/game/GameController.h"
#include "cards/game/GameSession.h"
#include "cards/game/GameTimerView.h"
#include "cards/game/ScoreSummaryView.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "foundation/util/Formatter.h"
#include "tests/support/GameTable.h"

namespace testing_support {

// What stops play, and the phase of a game it stops.
enum class Stop { BackKey, Trip, Help, SoundWindow, PauseButton, TimeUp };
enum class Phase { Deal, Held, InFlight, Finish, Summary };

struct StopPhase {
    Stop stop;
    Phase phase;
};

inline const char* nameOf(Stop stop) {
    switch (stop) {
        case Stop::BackKey:
            return "BackKey";
        case Stop::Trip:
            return "Trip";
        case Stop::Help:
            return "Help";
        case Stop::SoundWindow:
            return "SoundWindow";
        case Stop::PauseButton:
            return "PauseButton";
        case Stop::TimeUp:
            return "TimeUp";
    }
    return "?";
}

inline const char* nameOf(Phase phase) {
    switch (phase) {
        case Phase::Deal:
            return "Deal";
        case Phase::Held:
            return "CardHeld";
        case Phase::InFlight:
            return "MoveInFlight";
        case Phase::Finish:
            return "AutomaticFinish";
        case Phase::Summary:
            return "Summary";
    }
    return "?";
}

// Every stop during every phase.
inline std::vector<StopPhase> allStopPhases() {
    std::vector<StopPhase> rows;
    for (Phase phase : {Phase::Deal, Phase::Held, Phase::InFlight, Phase::Finish, Phase::Summary})
        for (Stop stop : {Stop::BackKey, Stop::Trip, Stop::Help, Stop::SoundWindow, Stop::PauseButton, Stop::TimeUp})
            rows.push_back({stop, phase});
    return rows;
}

inline std::string stopPhaseName(const ::testing::TestParamInfo<StopPhase>& info) {
    return std::string(nameOf(info.param.phase)) + "_" + nameOf(info.param.stop);
}

// What one row of the table needs of a game, however its test hosts it. The player's hands go
// through the game's scene (the back key, the pause and help buttons, taps and drags); a game
// answers false where it has no such phase.
class StopPhaseDriver {
public:
    virtual ~StopPhaseDriver() = default;

    // The game's controller on the shared flow.
    virtual cards::GameController& flow() = 0;
    virtual void run(float seconds) = 0;
    // The game's scene, loaded, its help seen; the deal not yet begun.
    virtual void load() = 0;
    // A card held under the finger; false for a game whose cards are tapped.
    virtual bool holdCard() { return false; }
    virtual bool holding() { return false; }
    // The held finger lifts where the card would make a move.
    virtual void releaseHeld() {}
    // A move, placement or step sequence in flight; false when the game has none.
    virtual bool startMove() = 0;
    // The automatic finish running; false when the game has none.
    virtual bool startFinish() { return false; }
    // A tap, drop or bar button that changes the table while play is open.
    virtual void tryChange() = 0;
    // The table as pile contents: what a move changes.
    virtual std::string tableLayout() = 0;

    virtual void backKey() = 0;
    virtual void setAppPaused(bool paused) = 0;
    // False for a stop the game does not have (a game without a back key).
    virtual bool hasStop(Stop /*stop*/) { return true; }
    virtual void openSoundWindow() { flow().openSoundSettings(); }
    virtual void closeSoundWindow() { backKey(); }
    virtual void closeHelp() { backKey(); }
    // Closes the window a return from the background left up (the pause dialog).
    virtual void closeReturnDialog() {
        if (flow().pauseGameDialog && flow().pauseGameDialog->shown) flow().unpauseGame();
    }
    virtual void pressPause() { flow().pauseGame(); }
    virtual void pressHelp() { flow().viewHelp(false); }
    // The score on the heads-up bar and the summary's final score ("" where the game's test
    // shows neither), and the score the end event reported (-1 when none).
    virtual std::string hudScore() { return ""; }
    virtual std::string summaryScore() { return ""; }
    virtual int64_t reportedScore() { return -1; }
};

// One row: the phase reached, the stop made, what play does then, the stop's closer, what play
// does after, and whether the HUD, the summary and the report agree at the end.
inline void runStopPhaseRow(StopPhaseDriver& d, StopPhase row) {
    d.load();
    cards::GameController& game = d.flow();
    // The summary's back path may leave the game scene, and the controller with it.
    const engine::Ref<cards::GameController> stillHere(game);
    // Frame by frame: a row whose clock has only a few frames left once play opens (time-up
    // during the deal) must see play open before those frames run out.
    auto awaitOpen = [&](float limit) {
        constexpr float oneFrame = 1.0f / 60.0f;
        for (float waited = 0.0f; !game.inputOpen() && waited < limit; waited += oneFrame) d.run(oneFrame);
        return game.inputOpen();
    };
    switch (row.phase) {
        case Phase::Deal:
            d.run(1.3f);
            ASSERT_FALSE(game.inputOpen()) << "the deal is under way";
            break;
        case Phase::Held:
            ASSERT_TRUE(awaitOpen(10.0f));
            d.run(0.3f);
            if (d.holdCard()) {
                ASSERT_TRUE(d.holding());
            }
            break;
        case Phase::InFlight:
            ASSERT_TRUE(awaitOpen(10.0f));
            d.run(0.3f);
            if (!d.startMove()) GTEST_SKIP() << "no move in flight in this game";
            break;
        case Phase::Finish:
            ASSERT_TRUE(awaitOpen(10.0f));
            d.run(0.3f);
            if (!d.startFinish()) GTEST_SKIP() << "no automatic finish in this game";
            ASSERT_FALSE(game.inputOpen()) << "the finish keeps play shut";
            break;
        case Phase::Summary:
            ASSERT_TRUE(awaitOpen(10.0f));
            game.confirmEndGame(cards::GameController::endManual);
            d.run(0.5f);
            break;
    }
    const bool playWasOpen = game.inputOpen();
    const bool wasFlowing = game.timeFlowing;
    if (!d.hasStop(row.stop)) {
        if (row.stop == Stop::BackKey) d.backKey();
        d.run(0.2f);
        if (playWasOpen) {
            EXPECT_TRUE(game.inputOpen()) << "a stop the game lacks changes nothing";
        }
        return;
    }

    // --- the stop ---
    switch (row.stop) {
        case Stop::BackKey:
            d.backKey();
            break;
        case Stop::Trip:
            d.setAppPaused(true);
            break;
        case Stop::Help:
            d.pressHelp();
            break;
        case Stop::SoundWindow:
            d.openSoundWindow();
            break;
        case Stop::PauseButton:
            d.pressPause();
            break;
        case Stop::TimeUp:
            game.registerFirstInput();
            game.timeBuffer = 0.0f;
            game.timeNow = std::min(game.timeNow, 0.05f);
            d.run(0.1f);
            if (row.phase == Phase::Deal || row.phase == Phase::Finish || row.phase == Phase::Summary) {
                EXPECT_FALSE(game.timedOut()) << "the clock is stopped: no time runs out";
            }
            break;
    }
    d.run(0.1f);
    const bool stopped = playWasOpen || row.stop == Stop::Trip || game.timedOut();
    if (stopped && row.stop != Stop::SoundWindow) {
        EXPECT_FALSE(game.timeFlowing) << "the clock stops";
        EXPECT_FALSE(game.inputOpen()) << "input is shut";
        EXPECT_FALSE(d.holding()) << "a held card goes back at once";
    }
    if (row.stop == Stop::SoundWindow && playWasOpen) {
        EXPECT_FALSE(game.timeFlowing) << "the sound window stops the clock";
        EXPECT_FALSE(game.inputOpen());
    }
    // Behind the stop nothing the player does changes the table (the deal, a move in flight and
    // the finish change it on their own; a tap beside the sound window closes it, as it should).
    if (stopped && row.phase != Phase::Deal && row.phase != Phase::InFlight && row.phase != Phase::Finish &&
        row.stop != Stop::SoundWindow) {
        d.run(0.6f);
        const std::string before = d.tableLayout();
        if (row.phase == Phase::Held) d.releaseHeld();
        d.tryChange();
        d.run(0.6f);
        EXPECT_EQ(d.tableLayout(), before) << "no move behind the stop";
    }

    // --- its closer ---
    // A back key, help or pause refused by the shut gate (a draw still landing) left the clock
    // running: there is nothing to close.
    const bool refused = wasFlowing && game.timeFlowing;
    switch (row.stop) {
        case Stop::BackKey:
            if (!refused) d.backKey();
            break;
        case Stop::Help:
            if (!refused) d.closeHelp();
            break;
        case Stop::SoundWindow:
            d.closeSoundWindow();
            break;
        case Stop::Trip:
            d.setAppPaused(false);
            d.run(0.1f);
            d.closeReturnDialog();
            break;
        case Stop::PauseButton:
            if (game.pauseGameDialog && game.pauseGameDialog->shown) game.unpauseGame();
            break;
        case Stop::TimeUp:
            break;
    }
    d.run(0.6f);
    if (!stillHere) {
        EXPECT_EQ(row.phase, Phase::Summary) << "only the summary's back path leaves the game";
        return;
    }

    // --- play after the closer ---
    const bool timedOut = game.timedOut();
    switch (row.phase) {
        case Phase::Deal:
        case Phase::Held:
        case Phase::InFlight:
            if (timedOut) {
                EXPECT_FALSE(game.inputOpen()) << "nothing reopens after time-up";
                EXPECT_FALSE(game.timeFlowing);
            } else {
                EXPECT_TRUE(awaitOpen(10.0f)) << "the last closer opens play";
                EXPECT_TRUE(game.timeFlowing);
                if (row.phase == Phase::Held && d.holdCard()) {
                    EXPECT_TRUE(d.holding()) << "and a card can be picked up again";
                    d.releaseHeld();
                }
            }
            break;
        case Phase::Finish:
            EXPECT_FALSE(game.inputOpen()) << "the finish is never interrupted";
            d.run(12.0f);
            EXPECT_TRUE(game.gameDone) << "the finish ends the game";
            break;
        case Phase::Summary:
            EXPECT_FALSE(game.inputOpen());
            EXPECT_TRUE(game.gameDone);
            break;
    }

    // --- the end: the HUD, the summary and the report agree ---
    if (!game.gameDone && !game.timedOut()) game.confirmEndGame(cards::GameController::endManual);
    d.run(9.0f);
    ASSERT_TRUE(game.gameDone);
    const int final = engine::Mathf::roundToInt(game.gameSession().score);
    const std::string shown = foundation::Formatter::commaSep(final);
    if (!d.hudScore().empty()) {
        EXPECT_EQ(d.hudScore(), shown) << "the HUD";
    }
    if (!d.summaryScore().empty()) {
        EXPECT_EQ(d.summaryScore(), shown) << "the summary";
    }
    if (d.reportedScore() >= 0) {
        EXPECT_EQ(d.reportedScore(), final) << "the end event";
    }
}

// The table over a game's scene, on the game's own test fixture (a GameMatchTable): the table
// test's fixture derives from it and gives the game's own steps (load, holdCard, startMove,
// startFinish, tryChange, tableLayout).
template <class Fixture>
class StopPhaseTable : public Fixture, public StopPhaseDriver, public ::testing::WithParamInterface<StopPhase> {
protected:
    using Table = Fixture;

    cards::GameController& flow() override { return *this->game; }
    void run(float seconds) override { Table::run(seconds); }
    void backKey() override { Table::backKey(); }
    void setAppPaused(bool paused) override {
        this->t.engine.setAppPaused(paused);
        this->t.step();
    }
    void pressPause() override {
        if (engine::Button* pause = this->button("pause"))
            pause->click();
        else
            flow().pauseGame();
    }
    void pressHelp() override {
        if (engine::Button* help = this->button("help"))
            help->click();
        else
            flow().viewHelp(false);
    }
    // Once the HUD has counted up to its score.
    std::string hudScore() override {
        const auto* hud = this->game->timerView.get();
        if (!hud) return "";
        for (int frames = 0; hud->collecting && frames < 60 * 60; ++frames) this->t.step();
        const auto& label = hud->tm_score ? hud->tm_score : hud->score;
        return label ? label->text() : "";
    }
    std::string summaryScore() override {
        const auto* summary = this->summary();
        return summary && summary->finalValue ? summary->finalValue->text() : "";
    }
    int64_t reportedScore() override {
        const auto* done = this->doneEvent();
        return done ? Table::scoreOf(*done) : -1;
    }
    // Where every card lies, pile by pile.
    static std::string layoutOf(const std::vector<cards::CardStack*>& piles) {
        std::string out;
        for (const cards::CardStack* pile : piles) {
            if (!pile) continue;
            for (const auto& card : pile->cards)
                if (card && card->model) out += card->model->ToString() + card->model->SuitString() + " ";
            out += "|";
        }
        return out;
    }
};

}  // namespace testing_support
