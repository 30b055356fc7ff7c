/*
 * Plays two games of pyramid on a prepared layout and checks the bookkeeping at the end: one
 * cleared in full by taps, one given up after three cards. Each starts the table, replaces the
 * deal, then taps and lets time run, since clears, the clear-out and the summary unfold over
 * frames. The score is the sum of points for play, for leftover cards and for time, and the tests
 * take it apart again.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/screens/AlertDialog.h"
#include "cards/game/ScoreSummaryView.h"
#include "engine/core/SceneObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/TextLabel.h"
#include "games/pyramid/PyramidGameSession.h"
#include "tests/games/pyramid/PyramidTable.h"

using namespace pyramid_testing;

namespace {

class PyramidEndToEndTest : public PyramidTable {
protected:
    // Clears by taps at the cards' screen points, as a player would.
    void clear(int pile) { tap(top(pile)); }
    void clear(int first, int second) {
        tap(top(first));
        tap(top(second));
    }
};

}  // namespace

TEST_F(PyramidEndToEndTest, EndToEndAPyramidClearedByTapsEndsInTheSummaryWithItsBonuses) {
    start();
    arrange(rowByRowPyramid());
    // Bottom row up: each row pairs within itself once the row below is gone.
    const std::vector<std::pair<int, int>> line{{21, -1}, {22, 23}, {24, 25}, {26, 27}, {15, 16}, {17, 18},
                                                {19, 20}, {10, -1}, {11, 12}, {13, 14}, {6, 7},   {8, 9},
                                                {3, 4},   {5, -1},  {1, 2},   {0, -1}};
    // A second number of -1 marks a pile that goes with a single tap. The 4 single piles and 12
    // pairs make 16 clears for 4 + 24 = 28 cards.
    for (const auto& [a, b] : line) {
        ASSERT_TRUE(top(a)) << a;
        if (b < 0)
            clear(a);
        else
            clear(a, b);
        run(0.4f);
        ASSERT_EQ(table(a)->numCards(), 0) << "pile " << a << " cleared";
    }
    auto& session = *game->solGame;
    // The clear-out pays as it goes, so its share is taken off before comparing; the rest is 16 *
    // 150 = 2400 plus 200.
    EXPECT_FLOAT_EQ(session.score - session.scoreFromCards, 2400.0f + 200.0f)
        << "sixteen pyramid clears at 150, then the bonus; the clear-out has begun";
    EXPECT_LT(session.scoreFromCards, 1200.0f);
    EXPECT_TRUE(game->gameDone);
    EXPECT_FALSE(game->isInputActive()) << "the clear-out runs with input paused";

    // 24 stock cards thrown off 0.1 s apart, then the summary half a second later.
    run(2.0f);
    EXPECT_FALSE(game->scoreSummaryView->sceneObject().activeSelf()) << "still throwing";
    run(2.0f);
    cards::ScoreSummaryView* summary = game->scoreSummaryView.get();
    ASSERT_TRUE(summary->sceneObject().activeSelf());
    EXPECT_EQ(game->drawStack->numCards(), 0);
    // 24 stock cards at 50 each make 1200.
    EXPECT_FLOAT_EQ(session.scoreFromCards, 1200.0f);
    EXPECT_GT(session.scoreFromTime, 0.0f) << "the full share of the time left";
    EXPECT_FLOAT_EQ(session.score, 2600.0f + 1200.0f + session.scoreFromTime);
    run(3.0f);
    // Adding 0.5 before the cast rounds to the nearest whole point, as the stored scores are
    // integers.
    const int finalScore = static_cast<int>(session.score + 0.5f);
    EXPECT_EQ(t.engine.store().getInt("HIGHSCORE_pyramid", 0), finalScore);
    EXPECT_EQ(t.engine.store().getInt("PYRAMID_TopScoreToday", 0), finalScore);
    EXPECT_EQ(summary->windowTitle->text(),
              cards::ScoreSummaryView::title(cards::ScoreSummaryView::EndGameReason::Complete));
    ASSERT_TRUE(summary->cardsValue) << "the cards bonus has a row of its own";
    EXPECT_EQ(summary->cardsLabel->text(), "Cards Bonus");
    EXPECT_EQ(summary->cardsValue->text(), "1,200");
    EXPECT_EQ(summary->scoreValue->text(), "2,600") << "the points of play without the cards bonus";
}

TEST_F(PyramidEndToEndTest, EndToEndTheEndButtonEndsAStuckGameWithTheSolvedShare) {
    start();
    arrange(rowByRowPyramid());
    clear(21);
    clear(22, 23);
    run(0.5f);
    // Through the end button and the dialog's confirmation, as a player ends a game by hand.
    game->requestEndGame();
    ASSERT_TRUE(game->endGameDialog->sceneObject().activeInHierarchy());
    game->confirmEndGame(cards::GameController::endManual);
    run(3.0f);
    auto& session = *game->solGame;
    // Cards are counted here, not clears: pile 21 and the pair 22 and 23 make 3 of 28, while the
    // points are 2 clears at 150. The time share is compared with timeNow read later, so the clock
    // must stand still once the game has ended.
    EXPECT_EQ(session.solvedCards, 3);
    EXPECT_FLOAT_EQ(session.scoreFromTime, 3.0f / 28.0f * game->timeNow * 4.0f);
    EXPECT_FLOAT_EQ(session.score, 300.0f + session.scoreFromTime);
    EXPECT_TRUE(game->scoreSummaryView->sceneObject().activeSelf());
}
