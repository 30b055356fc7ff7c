#include <gtest/gtest.h>

#include "tests/games/flenz21/Flenz21Table.h"
#include "tests/support/StopPhaseTable.h"

using namespace flenz21_testing;

namespace {

class Flenz21StopPhaseTest : public testing_support::StopPhaseTable<Flenz21Table> {
protected:
    void load() override {
        loadGame(flenz21::flenz21SceneName);
        ASSERT_TRUE(game);
    }
    // A placement: the waste card on its way to the first stack, play shut until the next turn.
    bool startMove() override {
        tapStack(0);
        return game->placing();
    }
    // Taps on every stack, the draw pile, and the draw and undo buttons.
    void tryChange() override {
        for (int i = 0; i < 4; ++i) tapStack(i);
        if (PlayingCard* card = stock()->topCard(false)) tap(card);
        for (const char* name : {"stockControl", "undo"})
            if (engine::Button* b = button(name)) b->click();
    }
    std::string tableLayout() override {
        std::vector<CardStack*> piles{stock(), waste(), done()};
        for (int i = 0; i < 4; ++i) piles.push_back(table(i));
        return layoutOf(piles);
    }
    int64_t reportedScore() override {
        const auto* done = event("game Done Flenz21");
        return done ? scoreOf(*done) : -1;
    }
};

}  // namespace

TEST_P(Flenz21StopPhaseTest, EveryStopDuringEveryPhaseThenItsCloser) { runStopPhaseRow(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Rows, Flenz21StopPhaseTest, ::testing::ValuesIn(testing_support::allStopPhases()),
                         testing_support::stopPhaseName);
