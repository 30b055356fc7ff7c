#include <gtest/gtest.h>

#include "tests/games/pyramid/PyramidTable.h"
#include "tests/support/StopPhaseTable.h"

using namespace pyramid_testing;

namespace {

class PyramidStopPhaseTest : public testing_support::StopPhaseTable<PyramidTable> {
protected:
    void load() override {
        loadGame(pyramid::pyramidSceneName);
        ASSERT_TRUE(game);
    }
    // A free card of the bottom row held over a holding cell.
    bool holdCard() override {
        arrange(rowByRowPyramid());
        hold(screenOf(top(27)), screenOf(cell(0)));
        return true;
    }
    bool holding() override { return game->isDraggingCard(); }
    void releaseHeld() override { release(screenOf(cell(0))); }
    // An Ace and a Queen cleared by two taps: the Ace flies onto the Queen, then both away.
    bool startMove() override {
        arrange(rowByRowPyramid());
        tap(top(22));
        tap(top(23));
        return table(22)->numCards() == 0;
    }
    // The pyramid cleared: the cards left over are thrown off for points.
    bool startFinish() override {
        arrange({});
        game->updateSolver();
        return game->gameDone;
    }
    // A draw, and taps pairing the bottom row.
    void tryChange() override {
        if (engine::Button* stock = button("stockControl")) stock->click();
        for (int i = 21; i < 28; ++i)
            if (PlayingCard* card = top(i)) tap(card);
    }
    std::string tableLayout() override { return layoutOf(allPiles()); }
};

}  // namespace

TEST_P(PyramidStopPhaseTest, EveryStopDuringEveryPhaseThenItsCloser) { runStopPhaseRow(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Rows, PyramidStopPhaseTest, ::testing::ValuesIn(testing_support::allStopPhases()),
                         testing_support::stopPhaseName);
