#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/games/quintan/QuintanTable.h"
#include "tests/support/StopPhaseTable.h"

using namespace quintan_testing;

namespace {

class QuintanStopPhaseTest : public testing_support::StopPhaseTable<QuintanTable> {
protected:
    // Whole frames, so the table's 0.05 s polls are three frames each: with the time forced to
    // 0.05 s during the deal, play is open for exactly three frames before the time runs out,
    // and a poll stretched to four by the scene clock's rounding could step over all three.
    void run(float seconds) override {
        const long frames = std::max(1L, std::lround(seconds / frame));
        for (long k = 0; k < frames; ++k) t.step();
    }
    void load() override {
        loadGame(quintan::quintanSceneName);
        ASSERT_TRUE(game);
        game->deck->cards = deckDrawnAs(knownOrder);
    }
    // A hand card lifted and held above the hand.
    bool holdCard() override {
        heldAt_ = screenOf(handCard(1));
        hold(heldAt_, heldAt_ + engine::Vec2{0.0f, 60.0f});
        return true;
    }
    bool holding() override { return game->isDraggingCard(); }
    void releaseHeld() override { release(heldAt_); }
    // A discard: the cards fly to the waste and the new ones come.
    bool startMove() override {
        pressDiscard();
        return game->state == State::AnimatingDiscards;
    }
    void tryChange() override {
        tapCard(0);
        pressDiscard();
        tapRow(HandType::HandStraightLg);
    }
    std::string tableLayout() override {
        std::string rows;
        for (const auto& slot : game->scoreCard->slots) rows += slot->slotUsed ? "U" : "-";
        return layoutOf({game->drawStack.get(), game->handStack.get(), game->wasteStack.get()}) + heldText() +
               rows;
    }

    engine::Vec2 heldAt_;
};

}  // namespace

TEST_P(QuintanStopPhaseTest, EveryStopDuringEveryPhaseThenItsCloser) { runStopPhaseRow(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Rows, QuintanStopPhaseTest, ::testing::ValuesIn(testing_support::allStopPhases()),
                         testing_support::stopPhaseName);
