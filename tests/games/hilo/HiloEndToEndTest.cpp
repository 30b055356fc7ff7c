/*
 * Plays whole Hi-Lo games on the HiloTable fixture, from the first deal to the summary, the stored
 * records and the analytics event. One rounded score is followed through the run, so the label,
 * the saved high scores, the event and the tournament results must agree on it. The order matters:
 * a stage may be answered only once waitReady() reports the row at rest, and the summary is read
 * only after enough time has been run. The tournament fixture reuses the same play loop but enters
 * from a local lobby.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/math/Mathf.h"
#include "foundation/util/Formatter.h"
#include "tests/games/hilo/HiloTable.h"
#include "tests/support/TempFolder.h"

using namespace hilo_testing;

namespace {

class HiloEndToEndTest : public HiloTable {
protected:
    // Plays every stage through the buttons, rightly, to the end of the deck.
    void playToTheEnd() {
        // The limit of 60 lies above the 51 stages a deck gives, so a game that fails to finish
        // leaves the loop instead of hanging the test.
        for (int stage = 0; stage < 60 && !game->gameDone; ++stage) {
            answerStage();
            // The answers just given may have ended the game, and then no Ready state follows to
            // wait for.
            if (game->gameDone) break;
            ASSERT_TRUE(waitReady()) << "stage " << game->game->stage;
        }
    }
};

}  // namespace

TEST_F(HiloEndToEndTest, AWholeGameEndToEndAnsweredThroughTheButtonsToTheEndOfTheDeck) {
    start();
    playToTheEnd();
    // A failed ASSERT inside playToTheEnd() returns from that helper alone, so the test has to
    // stop itself here.
    if (HasFatalFailure()) return;
    EXPECT_EQ(game->game->stage, 51) << "52 cards: the first table card, then 51 references";
    EXPECT_EQ(game->drawStack->numCards(), 0);
    // Kept for two later checks: that the clock stands still, and that the time bonus is ten
    // points for each second left.
    const float left = game->timeNow;
    EXPECT_GT(left, 0.0f);
    EXPECT_FALSE(game->isInputActive());
    run(0.5f);
    EXPECT_FLOAT_EQ(game->timeNow, left) << "the clock stops at the completion";
    run(1.0f);
    ASSERT_TRUE(summary()->isVisible);
    EXPECT_EQ(text(summary()->windowTitle), "Game Complete");
    EXPECT_FLOAT_EQ(game->game->scoreFromTime, 10.0f * left);
    // Every answer right: one streak of all of them, each answer worth 250 a level above the
    // first, the perfect game's 1000 and the completion bonus.
    const int answers = game->game->streakMax;
    EXPECT_GT(answers, 51);
    EXPECT_EQ(game->game->answersWrong, 0);
    // Levels 0 to answers - 1 add up to answers * (answers - 1) / 2. Three answers would give 0 +
    // 1 + 2 = 3 levels, or 750 points.
    EXPECT_FLOAT_EQ(game->game->score, 250.0f * static_cast<float>(answers * (answers - 1) / 2) + 1000.0f +
                                           10.0f * left);
    run(6.0f);
    const int final = engine::Mathf::roundToInt(game->game->score);
    EXPECT_EQ(text(summary()->finalValue), foundation::Formatter::commaSep(final));
    EXPECT_EQ(text(summary()->timeValue),
              foundation::Formatter::commaSep(engine::Mathf::roundToInt(game->game->scoreFromTime)));
    // Both records take this score; the day and year stored beside today's record tell which date
    // it belongs to.
    EXPECT_EQ(t.engine.store().getInt("HILO_HIGHSCORE"), final);
    EXPECT_EQ(t.engine.store().getInt("HILO_TopScoreToday"), final);
    EXPECT_EQ(t.engine.store().getInt("HILO_TopScoreTodayDay"), engine::WallClock::localDayOfYear());
    EXPECT_EQ(t.engine.store().getInt("HILO_TopScoreTodayYear"), engine::WallClock::localYear());
    ASSERT_TRUE(doneEvent());
    EXPECT_EQ(eventValue("reason"), "Complete");
    // The event carries plain digits, while the summary labels go through commaSep.
    EXPECT_EQ(eventValue("score"), std::to_string(final));
    EXPECT_EQ(eventValue("streakmax"), std::to_string(answers));

    // Restart deals again in the same scene.
    tap(overlayPoint(summary()->restartBtn.get()));
    ASSERT_TRUE(waitReady());
    EXPECT_FALSE(game->gameDone);
    EXPECT_EQ(game->game->stage, 1);
    EXPECT_EQ(game->drawStack->numCards(), 50);
    EXPECT_EQ(game->doneStack->numCards(), 0);
    EXPECT_FLOAT_EQ(game->game->score, 0.0f);
    EXPECT_FLOAT_EQ(game->timeNow, 180.0f);
}

TEST_F(HiloEndToEndTest, AGameEndToEndToATimeoutEndsWithoutBonus) {
    start();
    answerStage();
    ASSERT_TRUE(waitReady());
    answerStage();
    ASSERT_TRUE(waitReady());
    // Cuts the three-minute wait: 1.1 seconds of play then carry the clock past zero.
    game->timeNow = 1.0f;
    run(1.1f);
    ASSERT_TRUE(game->timedOut());
    answer(0, rightAnswer(0));
    // The third stage began with its counter at 0, so a refused answer leaves it there.
    EXPECT_EQ(game->game->stageCardsTapped, 0);
    run(2.5f);
    ASSERT_TRUE(summary()->isVisible);
    EXPECT_EQ(text(summary()->windowTitle), "Time's Up");
    run(6.0f);
    // Three right answers in a row: 0 + 250 + 500, and no bonus after time-up.
    EXPECT_EQ(game->game->streakMax, 3);
    EXPECT_EQ(text(summary()->finalValue), "750");
    EXPECT_EQ(eventValue("reason"), "Timeout");
    backKey();  // on the summary: submit, which goes home outside a match
    run(1.0f);
    EXPECT_EQ(homeLoads, 1);
}

// --- the tournament: from the lobby to the results file ---

namespace {

class HiloTournamentEndToEndTest : public HiloEndToEndTest {
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so the flag is in place when the
    // table is set up.
    HiloTournamentEndToEndTest() { tourney = true; }
    void installPlatform() override {
        useLocalLobby(R"({"matches": [
            {"id": "h-cash", "name": "Cash", "seed": 31, "rules": {"RoundTime": 60, "GameMode": "abc"},
             "cash": true, "entryCash": "2.00"}]})");
    }
};

}  // namespace

TEST_F(HiloTournamentEndToEndTest, AMatchEndToEndFromTheLobbyToTheResultsLine) {
    enterMatchFromLobby("h-cash", hilo::hiloSceneName);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(waitReady());
    EXPECT_FLOAT_EQ(game->timeMax, 180.0f) << "no match rule changes the round";
    EXPECT_EQ(game->game->gameMode, -1) << "an unreadable mode";

    playToTheEnd();
    if (HasFatalFailure()) return;
    run(8.0f);
    ASSERT_TRUE(summary()->isVisible);
    // A match is played once, so the summary offers no restart.
    EXPECT_FALSE(summary()->restartBtn->sceneObject().activeSelf());
    const int final = engine::Mathf::roundToInt(game->game->score);
    EXPECT_GT(final, 0);
    EXPECT_EQ(text(summary()->finalValue), foundation::Formatter::commaSep(final));
    EXPECT_EQ(eventValue("isCash"), "true");
    // The fee is reported in hundredths: an entry of "2.00" becomes "200".
    EXPECT_EQ(eventValue("entryFee"), "200");

    submitToTheResultsLine("h-cash", final);
}
