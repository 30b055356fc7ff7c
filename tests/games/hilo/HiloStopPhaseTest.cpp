/*
 * Runs the shared stop-phase tests on a Hi-Lo table. The hooks below load the game, start a row
 * move, attempt answers and describe the table, so that the shared runner can compare layouts.
 */
#include <gtest/gtest.h>

#include "tests/games/hilo/HiloTable.h"
#include "tests/support/StopPhaseTable.h"

using namespace hilo_testing;

namespace {

class HiloStopPhaseTest : public testing_support::StopPhaseTable<HiloTable> {
protected:
    void load() override {
        loadGame(hilo::hiloSceneName);
        ASSERT_TRUE(game);
        // Set before the deal, so the right answers are known.
        game->deck->cards = knownDeck();
    }
    // Every active stack answered: the row moves on.
    bool startMove() override {
        answerStage();
        return game->state == State::AdvancingCards;
    }
    void tryChange() override {
        for (int k = 0; k < game->game->stageCardsActive; ++k) answer(k, rightAnswer(k));
    }
    std::string tableLayout() override {
        std::vector<CardStack*> piles{game->drawStack.get(), game->wasteStack.get(), game->doneStack.get()};
        for (const auto& stack : game->tableStacks) piles.push_back(stack.get());
        // An accepted answer may move no card, so the tap count is added to make it show.
        return layoutOf(piles) + std::to_string(game->game->stageCardsTapped);
    }
};

}  // namespace

TEST_P(HiloStopPhaseTest, EveryStopDuringEveryPhaseThenItsCloser) { runStopPhaseRow(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Rows, HiloStopPhaseTest, ::testing::ValuesIn(testing_support::allStopPhases()),
                         testing_support::stopPhaseName);
