/*
 * Runs the TriPeaks scene through a shared list of stops and phases of play, one test for each
 * row. The class supplies the steps that differ by game: loading, starting a move or the finish,
 * closing windows and trying to change the table. The shared runner puts them in order.
 */
#include <gtest/gtest.h>

#include "app/sound/AudioPanel.h"
#include "tests/games/tripeaks/TriPeaksTable.h"
#include "tests/support/StopPhaseTable.h"

using namespace tripeaks_testing;
using testing_support::Stop;

namespace {

class TriPeaksStopPhaseTest : public testing_support::StopPhaseTable<TriPeaksTable> {
protected:
    void load() override {
        loadGame(tripeaks::triPeaksSceneName);
        ASSERT_TRUE(game);
    }
    // TriPeaks has no back key.
    bool hasStop(Stop stop) override { return stop != Stop::BackKey; }
    void closeHelp() override { game->hideHelp(false); }
    void closeSoundWindow() override { game->audioPanel->hide(); }
    bool startMove() override {
        const int before = game->wasteStack->numCards();
        tapStock();
        // A refused tap leaves the waste as it was, so true means that the draw was really taken.
        return game->wasteStack->numCards() > before;
    }
    // The last peak card played: the stock's cards then run home on their own.
    bool startFinish() override {
        arrange({.table = {{27, Card(Value::Five, Suit::Spades)}}, .waste = {Card(Value::Four, Suit::Hearts)}});
        tapStack(27);
        return game->gameDone && !game->inputOpen();
    }
    // Tries the bottom row, the draw, the park and the undo, passing over empty stacks and buttons
    // not found.
    void tryChange() override {
        for (int i = 18; i < 28; ++i)
            if (PlayingCard* card = top(i)) tap(card);
        for (const char* name : {"stockControl", "toggleFree", "undo"})
            if (engine::Button* b = button(name)) b->click();
    }
    std::string tableLayout() override { return layoutOf(allPiles()); }
};

}  // namespace

TEST_P(TriPeaksStopPhaseTest, EveryStopDuringEveryPhaseThenItsCloser) { runStopPhaseRow(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Rows, TriPeaksStopPhaseTest, ::testing::ValuesIn(testing_support::allStopPhases()),
                         testing_support::stopPhaseName);
