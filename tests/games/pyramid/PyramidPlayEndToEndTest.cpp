/*
 * Plays two whole games by taps, drags and the back key, and follows each to what it leaves
 * behind. The first runs out of time outside a tournament and checks the summary rows, the stored
 * records, the analytics event and the way home. The second enters a cash match from a local
 * lobby, ends it by hand and checks the submitted result. Both replace the deal with a known
 * layout, so the expected scores can be worked out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/store/KeyValueStore.h"
#include "foundation/util/Formatter.h"
#include "games/pyramid/PyramidGameSession.h"
#include "tests/games/pyramid/PyramidMatchTable.h"
#include "tests/support/TempFolder.h"

using namespace pyramid_testing;

namespace {

std::string comma(int value) { return foundation::Formatter::commaSep(value); }

class PyramidPlayEndToEndTest : public PyramidMatchTable {
protected:
    // Input opens once the deal has ended.
    void dealt() {
        // Steps until input opens but gives up after 5 seconds of engine time, so a deal that
        // never ends fails the check below instead of hanging.
        for (const float end = now() + 5.0f; !game->isInputActive() && now() < end;) t.step();
        ASSERT_TRUE(game->isInputActive());
        run(0.5f);
    }
    // The stock's top card, face down: a tap on it draws.
    void tapStock() { tap(screenOf(game->drawStack->topCard(false))); }
};

}  // namespace

TEST_F(PyramidPlayEndToEndTest, EndToEndAGamePlayedToTimeUpShowsItsRowsAndKeepsTheRecords) {
    // A best of all time above this game's score, and a best of the day from another day.
    t.engine.store().setInt("HIGHSCORE_pyramid", 10000);
    t.engine.store().setInt("PYRAMID_TopScoreToday", 5000);
    // The year is the current one, so the day alone makes the stored 5000 out of date. Were it
    // taken as today's best, 300 could not replace it.
    t.engine.store().setInt("PYRAMID_TopScoreTodayDay", engine::WallClock::localDayOfYear() - 1);
    t.engine.store().setInt("PYRAMID_TopScoreTodayYear", engine::WallClock::localYear());
    start();
    arrange(rowByRowPyramid());
    tap(top(21));  // the King alone
    tap(top(22));
    tap(top(23));  // Ace and Queen
    run(0.5f);
    tapStock();
    run(0.5f);
    ASSERT_EQ(game->wasteStack->numCards(), 3);
    drag(screenOf(top(25)), screenOf(cell(0)));  // the Jack parked
    run(0.5f);
    ASSERT_EQ(cell(0)->numCards(), 1);
    auto& session = *game->solGame;
    // 150 for the King and 150 for Ace with Queen; drawing and parking a card give no points.
    ASSERT_FLOAT_EQ(session.score, 300.0f);

    // Shortens the round to its last second, and the next run() carries the clock past zero.
    game->timeNow = 1.0f;
    run(1.1f);
    ASSERT_TRUE(game->timedOut());
    PlayingCard* two = top(24);
    tap(two);
    EXPECT_EQ(game->selectedCard.get(), nullptr) << "no tap is taken after time-up";
    drag(screenOf(two), screenOf(cell(1)));
    EXPECT_EQ(table(24)->topCard(false), two) << "nor a drag";
    tapStock();
    EXPECT_EQ(game->wasteStack->numCards(), 3) << "nor a draw";
    EXPECT_FALSE(summary()->sceneObject().activeSelf()) << "the summary waits out the times-up effect";
    run(1.5f);
    ASSERT_TRUE(summary()->isVisible);
    EXPECT_EQ(text(summary()->windowTitle), "Time's Up");
    run(6.0f);
    EXPECT_EQ(text(summary()->scoreValue), "300");
    EXPECT_EQ(text(summary()->timeValue), "0") << "no time is left to earn a bonus";
    EXPECT_EQ(text(summary()->finalValue), "300");
    EXPECT_EQ(text(summary()->dayScoreValue), "300") << "another day's best counts as none";
    EXPECT_EQ(text(summary()->highScoreValue), comma(10000));
    EXPECT_EQ(t.engine.store().getInt("HIGHSCORE_pyramid"), 10000) << "the best of all time is never lowered";
    // The old 5000 is overwritten by a lower score because it belonged to another day, while the
    // record of all time above is kept.
    EXPECT_EQ(t.engine.store().getInt("PYRAMID_TopScoreToday"), 300);
    EXPECT_EQ(t.engine.store().getInt("PYRAMID_TopScoreTodayDay"), engine::WallClock::localDayOfYear());
    EXPECT_EQ(t.engine.store().getInt("PYRAMID_TopScoreTodayYear"), engine::WallClock::localYear());
    ASSERT_TRUE(doneEvent());
    // The whole property map is compared, so an additional or absent entry fails as well as a
    // wrong value.
    const platform::MetricProperties expected{
        {"multiplayer", int64_t{game->gameSession().multiplayer ? 1 : 0}}, {"score", int64_t{300}},
        {"reason", std::string("Timeout")}, {"isCash", false}, {"entryFee", std::string("0")}};
    EXPECT_EQ(*doneEvent(), expected);

    // A second end request in the summary changes nothing.
    game->confirmEndGame(cards::GameController::endManual);
    EXPECT_EQ(text(summary()->windowTitle), "Time's Up");
    backKey();  // on the summary: submit, which goes home outside a match
    run(1.0f);
    EXPECT_EQ(homeLoads, 1);
}

// --- the tournament: from the lobby to the results file ---

namespace {

class PyramidTournamentEndToEndTest : public PyramidPlayEndToEndTest {
protected:
    // Set in the constructor because SetUp() reads the flag before the test body starts.
    PyramidTournamentEndToEndTest() { tourney = true; }
    void installPlatform() override {
        // The three rules differ from the defaults of 240 seconds, 3 cards and 150 points, so the
        // checks in the test show that they came through from the lobby.
        useLocalLobby(R"({"matches": [
            {"id": "p-cash", "name": "Cash", "seed": 53,
             "rules": {"RoundTime": 120, "DrawCards": 1, "ScorePairTable": 100},
             "cash": true, "entryCash": "1.25"}]})");
    }
};

}  // namespace

TEST_F(PyramidTournamentEndToEndTest, AMatchEndToEndFromTheLobbyToTheResultsLine) {
    enterMatchFromLobby("p-cash", pyramid::pyramidSceneName);
    // A failed ASSERT inside the helper returns only from the helper, so the test has to stop
    // itself here.
    if (HasFatalFailure()) return;
    dealt();
    EXPECT_FLOAT_EQ(game->timeNow, 120.0f) << "the match's round time";
    auto& session = *game->solGame;
    EXPECT_EQ(session.drawCards, 1);
    EXPECT_FLOAT_EQ(session.scorePtsScoreTablePair, 100.0f);

    arrange(rowByRowPyramid());
    tap(top(21));
    tap(top(22));
    tap(top(23));
    run(0.5f);
    tapStock();
    run(0.5f);
    EXPECT_EQ(game->wasteStack->numCards(), 1) << "one card a draw in this match";
    // The King and the Ace with Queen give 2 x 100. The draw adds nothing.
    EXPECT_FLOAT_EQ(session.score, 200.0f) << "pyramid pairs at the match's 100";

    backKey();
    ASSERT_TRUE(game->endGameDialog->sceneObject().activeSelf()) << "the back key asks to end the game";
    run(0.5f);
    engine::Button* endButton = dialogButton(game->endGameDialog.get(), "End Game");
    ASSERT_TRUE(endButton);
    tap(overlayPoint(endButton));
    ASSERT_TRUE(game->gameDone);
    run(8.0f);
    ASSERT_TRUE(summary()->isVisible);
    EXPECT_FALSE(summary()->restartBtn->sceneObject().activeSelf());
    EXPECT_FALSE(summary()->quitBtn->sceneObject().activeSelf());
    // The time bonus depends on how much of the clock is left, so the expected total is read from
    // the session. With 100 seconds left it would be 3/28 x 100 x 4, about 42.86, and 242.86 would
    // round to 243.
    const int final = engine::Mathf::roundToInt(session.score);
    EXPECT_GT(session.scoreFromTime, 0.0f) << "three of 28 piles cleared earn a share of the time left";
    EXPECT_EQ(text(summary()->finalValue), comma(final));
    ASSERT_TRUE(doneEvent());
    // The lobby's entry of "1.25" is reported in hundredths, as the text "125".
    const platform::MetricProperties expected{
        {"multiplayer", int64_t{game->gameSession().multiplayer ? 1 : 0}}, {"score", int64_t{final}},
        {"reason", std::string("Manual")}, {"isCash", true}, {"entryFee", std::string("125")}};
    EXPECT_EQ(*doneEvent(), expected);

    // The submitted score must be the same rounded number that the summary and the event showed.
    submitToTheResultsLine("p-cash", final);
}
