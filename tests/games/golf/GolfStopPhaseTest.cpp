#include <gtest/gtest.h>

#include "tests/games/golf/GolfTable.h"
#include "tests/support/StopPhaseTable.h"

using namespace golf_testing;

namespace {

class GolfStopPhaseTest : public testing_support::StopPhaseTable<GolfTable> {
protected:
    void load() override {
        loadGame(golf::golfSceneName);
        ASSERT_TRUE(game);
    }
    // A draw from the stock: its card on the way to the waste.
    bool startMove() override {
        const int before = waste()->numCards();
        tap(stock()->topCard(false));
        return waste()->numCards() > before;
    }
    // The last column card played: the stock's cards then run home on their own.
    bool startFinish() override {
        arrange({{C(Value::Five)}}, {C(Value::Four, Suit::Hearts)});
        tap(top(0));
        return game->gameDone && !game->inputOpen();
    }
    // Taps on every column's top, the stock, the park and undo buttons.
    void tryChange() override {
        for (int i = 0; i < 8; ++i)
            if (PlayingCard* card = top(i)) tap(card);
        for (const char* name : {"stockControl", "toggleFree", "undo"})
            if (engine::Button* b = button(name)) b->click();
    }
    std::string tableLayout() override {
        std::vector<CardStack*> piles{stock(), waste(), cell(), game->doneStack.get()};
        for (int i = 0; i < 8; ++i) piles.push_back(column(i));
        return layoutOf(piles);
    }
};

}  // namespace

TEST_P(GolfStopPhaseTest, EveryStopDuringEveryPhaseThenItsCloser) { runStopPhaseRow(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Rows, GolfStopPhaseTest, ::testing::ValuesIn(testing_support::allStopPhases()),
                         testing_support::stopPhaseName);
