#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "tests/games/poker/PokerTable.h"
#include "tests/support/StopPhaseTable.h"

using namespace poker_testing;

namespace {

class PokerStopPhaseTest : public testing_support::StopPhaseTable<PokerTable> {
protected:
    void load() override {
        loadGame(poker::pokerSceneName);
        ASSERT_TRUE(game);
    }
    // The waiting play card under the finger, on its way to hand 1.
    bool holdCard() override {
        PlayingCard* card = play(0)->topCard(false);
        if (!card) return false;
        hold(screenOf(card), handPoint(1));
        return holding();
    }
    bool holding() override { return game->isDraggingCard(); }
    void releaseHeld() override { release(handPoint(1)); }
    // A placement: the card flying to hand 0 (the second of a pair, so the reveal and the draw
    // follow).
    bool startMove() override {
        tapHand(0);
        if (!awaitOpen(3.0f)) return false;
        tapHand(1);
        return !game->inputOpen();
    }
    // Taps on every hand, a drag of the play card and the undo button.
    void tryChange() override {
        for (int i = 0; i < 4; ++i) tapHand(i);
        if (PlayingCard* card = play(1)->topCard(false)) drag(screenOf(card), handPoint(2));
        if (engine::Button* undo = button("undo")) undo->click();
    }
    std::string tableLayout() override { return layoutOf(allPiles()); }
    int64_t reportedScore() override {
        int64_t found = -1;
        for (const auto& e : analytics->events())
            if (e.name == "game Done Poker") found = scoreOf(e.parameters);
        return found;
    }
};

}  // namespace

TEST_P(PokerStopPhaseTest, EveryStopDuringEveryPhaseThenItsCloser) { runStopPhaseRow(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Rows, PokerStopPhaseTest, ::testing::ValuesIn(testing_support::allStopPhases()),
                         testing_support::stopPhaseName);
