/*
 * Plays whole poker games by taps and stepped frames and checks that the final score agrees
 * wherever it ends up: session, summary, HUD, stored records and end event. A full game is four
 * stages of eight placements, each stage followed by its scoring, and two tests let the time run
 * out around that scoring. Effects and counters go on for many frames after the score is settled,
 * so the tests wait in simulated time with a limit before they read a text. The last test enters a
 * match from the lobby, ends it by hand and passes its score on as the result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/screens/AlertDialog.h"
#include "cards/game/GameTimerView.h"
#include "engine/math/Mathf.h"
#include "engine/store/KeyValueStore.h"
#include "foundation/util/Formatter.h"
#include "games/poker/PokerSummaryHandView.h"
#include "tests/games/poker/PokerTable.h"
#include "tests/support/TempFolder.h"

using namespace poker_testing;
using foundation::Formatter;

namespace {

class PokerEndToEndTest : public PokerTable {
protected:
    // Every placement of the stage by a tap on the hands in turn.
    void playStage() {
        for (int i = 0; i < 8; ++i) {
            // A failed ASSERT leaves only this helper, not the test, so callers must look at
            // HasFatalFailure() afterwards.
            ASSERT_TRUE(game->inputOpen()) << "placement " << i;
            tapHand(i % 4);
            // After the eighth placement the stage goes on to its scoring, so input does not
            // reopen right away; callers wait for what they expect next.
            if (i < 7) {
                ASSERT_TRUE(awaitOpen()) << "placement " << i;
            }
        }
    }
    int finalShown() const { return engine::Mathf::roundToInt(session().score); }
    // The HUD once its counter has caught up: it counts at most 250 points a second.
    std::string hudScore() {
        // The limit keeps a stuck counter from hanging the test. At 60 frames a second it is 400
        // s, enough for 100,000 points at 250 a second.
        for (int frames = 0; game->timerView->collecting && frames < 60 * 400; ++frames) t.step();
        return text(game->timerView->tm_score);
    }
};

}  // namespace

TEST_F(PokerEndToEndTest, EndToEndFourStagesPlayedByTapsEndCompleteWithTheTimeBonusAndTheRecords) {
    start(orderedDeck());
    for (int stage = 0; stage < 4; ++stage) {
        SCOPED_TRACE(testing::Message() << "stage " << stage + 1);
        playStage();
        if (HasFatalFailure()) return;
        if (stage < 3) {
            // A longer wait than between placements, because the scoring of the stage comes first.
            ASSERT_TRUE(awaitOpen(15.0f)) << "the next stage opens";
        }
    }
    for (int frame = 0; frame < 60 * 12 && !summary()->isVisible; ++frame) t.step();
    ASSERT_TRUE(summary()->isVisible);
    EXPECT_TRUE(game->gameDone);
    // 52 cards less the five shared cards of the last stage.
    EXPECT_EQ(done()->numCards(), 47) << "the last stage's shared cards stay on the table";
    int scored = 0;
    for (int n : session().scoredHands) scored += n;
    // Four hands in each of four stages.
    EXPECT_EQ(scored, 16);
    const float left = game->timeNow;
    EXPECT_GT(left, 0.0f);
    // The bonus is the share of cards done times the seconds left times 4: with 100 s left it
    // would be 47 / 52 * 400, about 361.5.
    EXPECT_NEAR(session().scoreFromTime, 47.0f / 52.0f * left * 4.0f, 0.01f);

    // Gives the summary time to count its numbers up; read earlier, the texts could still be on
    // their way.
    run(15.0f);
    const int final = finalShown();
    EXPECT_GT(final, 0);
    EXPECT_EQ(summary()->windowTitle->text(),
              cards::ScoreSummaryView::title(cards::ScoreSummaryView::EndGameReason::Complete));
    EXPECT_EQ(text(summary()->finalValue), Formatter::commaSep(final));
    EXPECT_EQ(text(summary()->timeValue), Formatter::commaSep(engine::Mathf::roundToInt(session().scoreFromTime)));
    // The points row is the rounded total less the rounded bonus, so the rows add up to the final
    // value. Rounding the points on their own could leave them one off.
    EXPECT_EQ(text(summary()->scoreValue),
              Formatter::commaSep(final - engine::Mathf::roundToInt(session().scoreFromTime)));
    // One row a hand type, the royal flush first: its count as the session counted it.
    for (int j = 0; j < 10; ++j) {
        const auto& row = pokerSummary()->handViews[static_cast<size_t>(j)];
        // The session counts from the lowest hand type to the highest and the rows run the other
        // way, so row 0 shows index 9.
        EXPECT_EQ(text(row->valueCount), std::to_string(session().scoredHands[static_cast<size_t>(9 - j)])) << j;
    }
    auto& store = t.engine.store();
    EXPECT_EQ(store.getInt("Poker_TopScore", 0), final);
    EXPECT_EQ(store.getInt("Poker_TopScoreToday", 0), final);
    EXPECT_EQ(store.getInt("Poker_TopHandScoreAlltime", 0), game->bestHandGame.score);
    EXPECT_GT(game->bestHandGame.score, 0);
    EXPECT_EQ(eventValue("score", "game Done Poker"), std::to_string(final));
    EXPECT_EQ(eventValue("reason", "game Done Poker"), "Complete");
    EXPECT_EQ(eventValue("multiplayer", "game Done Poker"), "0");
    EXPECT_EQ(eventValue("isCash", "game Done Poker"), "false");
    EXPECT_EQ(eventValue("entryFee", "game Done Poker"), "0");
    EXPECT_EQ(doneEvents(), 1);
    // The HUD counted up to the same score.
    EXPECT_EQ(hudScore(), Formatter::commaSep(final));
}

TEST_F(PokerEndToEndTest, EndToEndATimeUpDuringAStagesScoringCountsTheStageAndEndsOnce) {
    start(orderedDeck());
    playStage();
    if (HasFatalFailure()) return;
    for (int frame = 0; frame < 120 && !game->scoringStage; ++frame) t.step();
    ASSERT_TRUE(game->scoringStage);
    // Leaves half a second on the clock, so the one-second run below takes it past zero in the
    // middle of the scoring.
    game->timeNow = 0.5f;
    run(1.0f);
    EXPECT_TRUE(game->timedOut());
    EXPECT_FALSE(summary()->isVisible) << "the scoring goes on";
    EXPECT_TRUE(game->scoringStage);
    for (int frame = 0; frame < 60 * 10 && game->scoringStage; ++frame) t.step();
    run(1.0f);
    // The summary is still hidden one second after the scoring and has to be there after another
    // 1.5 s.
    EXPECT_FALSE(summary()->isVisible) << "the times-up effect first";
    run(1.5f);
    ASSERT_TRUE(summary()->isVisible);
    // Stages count from 0, so this is still the first one.
    EXPECT_EQ(session().stage, 0) << "no stage after time-up";
    int scored = 0;
    for (int n : session().scoredHands) scored += n;
    // One stage of four hands, scored although the time ran out meanwhile.
    EXPECT_EQ(scored, 4) << "the stage's points count";
    run(12.0f);
    const int final = finalShown();
    EXPECT_EQ(summary()->windowTitle->text(),
              cards::ScoreSummaryView::title(cards::ScoreSummaryView::EndGameReason::Timeout));
    EXPECT_EQ(text(summary()->finalValue), Formatter::commaSep(final));
    EXPECT_EQ(hudScore(), Formatter::commaSep(final));
    EXPECT_EQ(eventValue("score", "game Done Poker"), std::to_string(final));
    EXPECT_EQ(eventValue("reason", "game Done Poker"), "Timeout");
    EXPECT_EQ(doneEvents(), 1) << "one end event";
    EXPECT_FALSE(game->inputOpen());
}

TEST_F(PokerEndToEndTest, EndToEndATimeUpBetweenTheEighthPlacementAndItsScoringWaitsForTheScoring) {
    start(orderedDeck());
    for (int i = 0; i < 7; ++i) place(i % 4);
    // Set before the last tap, so the clock passes zero within the 0.15 s after it, while the
    // scoring has not yet begun.
    game->timeNow = 0.1f;
    tapHand(3);
    run(0.15f);
    ASSERT_TRUE(game->timedOut()) << "time runs out while the last shared card turns";
    for (int frame = 0; frame < 60 && !game->scoringStage; ++frame) t.step();
    EXPECT_TRUE(game->scoringStage) << "the stage is scored all the same";
    for (int frame = 0; frame < 60 * 10 && game->scoringStage; ++frame) t.step();
    // As long as the two waits after the scoring in the test before, 1 s and 1.5 s, so the
    // times-up effect is over.
    run(2.5f);
    ASSERT_TRUE(summary()->isVisible);
    run(12.0f);
    EXPECT_EQ(doneEvents(), 1);
    EXPECT_EQ(eventValue("score", "game Done Poker"), std::to_string(finalShown()));
    EXPECT_EQ(text(summary()->finalValue), Formatter::commaSep(finalShown()));
}

// --- the tournament: from the lobby to the results file ---

namespace {

class PokerTournamentEndToEndTest : public PokerEndToEndTest {
protected:
    // Set in the constructor, so the flag stands before the test framework calls SetUp.
    PokerTournamentEndToEndTest() { tourney = true; }
    void installPlatform() override {
        // The round time and pair points are chosen so that the test can see the match's rules
        // arrive in the game, and the fee so that it can follow it to the end event.
        useLocalLobby(R"({"matches": [
            {"id": "p-cash", "name": "Cash", "seed": 31, "rules": {"RoundTime": 120, "ScoreHandOnePair": 100},
             "cash": true, "entryCash": "2.00"}]})");
    }
};

}  // namespace

TEST_F(PokerTournamentEndToEndTest, EndToEndAMatchFromTheLobbyToTheResultsLine) {
    enterMatchFromLobby("p-cash", poker::pokerSceneName);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(awaitOpen(8.0f));
    EXPECT_FLOAT_EQ(game->timeMax, 120.0f) << "the match's round";
    EXPECT_FLOAT_EQ(session().scorePtsHandOnePair, 100.0f);

    playStage();
    if (HasFatalFailure()) return;
    // With one stage scored and the next one open, the game can be ended by hand with points on
    // the board.
    ASSERT_TRUE(awaitOpen(15.0f));
    // The player ends the game from the end dialog.
    backKey();
    run(0.5f);
    ASSERT_TRUE(game->endGameDialog->shown);
    game->confirmEndGame(cards::GameController::endManual);
    run(15.0f);
    ASSERT_TRUE(summary()->isVisible);
    // A match offers no restart on its summary.
    EXPECT_FALSE(summary()->restartBtn->sceneObject().activeSelf());
    const int final = finalShown();
    EXPECT_GT(final, 0);
    EXPECT_EQ(text(summary()->finalValue), Formatter::commaSep(final));
    EXPECT_EQ(eventValue("reason", "game Done Poker"), "Manual");
    EXPECT_EQ(eventValue("isCash", "game Done Poker"), "true");
    // The fee of "2.00" is reported in hundredths, as a whole number.
    EXPECT_EQ(eventValue("entryFee", "game Done Poker"), "200");

    // The submitted result must be the same rounded score that the summary showed.
    submitToTheResultsLine("p-cash", final);
}
