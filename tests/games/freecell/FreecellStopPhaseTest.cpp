#include <gtest/gtest.h>

#include "app/screens/CommonSettingsDialog.h"
#include "tests/games/freecell/FreecellTable.h"
#include "tests/support/StopPhaseTable.h"

using namespace freecell_testing;

namespace {

class FreecellStopPhaseTest : public testing_support::StopPhaseTable<FreecellTable> {
protected:
    void load() override { FreecellTable::load(); }
    bool holdCard() override {
        hold(grab(table(0)->topCard(false)), screenOf(cell(0)));
        return true;
    }
    // The drag pile also lists a run on its way; only a card under the finger is held.
    bool holding() override { return game->isDraggingCard() && !game->runMoving(); }
    void releaseHeld() override { release(screenOf(cell(0))); }
    // A run of five going one card at a time through the free cells.
    bool startMove() override {
        arrange({"KS 7H 6S 5H 4S 3H", "8C", "AC QC", "AD", "AH", "KC", "KD", "KH"});
        drag(grab(card("7H")), screenOf(card("8C")));
        return true;
    }
    // Every column falls in value: the rest goes home by itself.
    bool startFinish() override {
        arrange({"KC QC JC", "KD QD", "KH QH JH", "KS QS"});
        game->updateSolver();
        return game->gameSolved;
    }
    // A tap on each column's top (sends it home where it can go), and a card into a free cell.
    void tryChange() override {
        for (int i = 0; i < 8; ++i)
            if (PlayingCard* top = table(i)->topCard(false)) tap(top);
        if (PlayingCard* top = table(1)->topCard(false)) drag(grab(top), screenOf(cell(1)));
    }
    std::string tableLayout() override { return layoutOf(allPiles()); }
    // Every return waits in the settings dialog.
    void closeReturnDialog() override {
        if (game->settingsDialog->IsVisible()) game->cancelEndGame();
    }
};

}  // namespace

TEST_P(FreecellStopPhaseTest, EveryStopDuringEveryPhaseThenItsCloser) { runStopPhaseRow(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Rows, FreecellStopPhaseTest, ::testing::ValuesIn(testing_support::allStopPhases()),
                         testing_support::stopPhaseName);
