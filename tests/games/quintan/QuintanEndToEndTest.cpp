/*
 * Plays whole Quintan games through the same taps a player makes and compares the score in the
 * rows, the summary, the HUD, the stored records and the analytics event. The helpers of the first
 * fixture play one round or all thirteen, and the tournament fixture reuses them for a match
 * entered from the lobby. A round ends only when a row takes the hand, and the next one may start
 * only after waitPlay() reports that the new deal is done. The time bonus belongs to the score but
 * to no row, so sums over the rows leave it out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cards/game/GameTimerView.h"
#include "engine/math/Mathf.h"
#include "foundation/util/Formatter.h"
#include "tests/games/quintan/QuintanTable.h"
#include "tests/support/TempFolder.h"

using namespace quintan_testing;

namespace {

class QuintanEndToEndTest : public QuintanTable {
protected:
    // A plain player: holds what the hand has most of, discards the rest once, then spends the
    // hand on the open row that would score most (the first open row when none scores).
    void playARound() {
        // Two discards left means a fresh hand, so at most one discard is made in a round and the
        // second is given up by scoring.
        if (game->state == State::DiscardingHand && game->discardsRemain == 2) {
            const std::string hand = handText();
            // The hand text takes three characters a card, so card i's value sits at i * 3. Cards
            // matching the first card's value are held, and so are jokers, 'X': "TD TS KH KC QH"
            // holds the two Tens.
            for (int i = 0; i < 5; ++i)
                if (hand[static_cast<size_t>(i) * 3] == hand[0] || hand[static_cast<size_t>(i) * 3] == 'X') tapCard(i);
            pressDiscard();
            ASSERT_TRUE(waitPlay());
        }
        QuintanScoreSlot* best = nullptr;
        for (const auto& slot : game->scoreCard->slots) {
            if (slot->slotUsed || slot->isDisplayRow()) continue;
            // The first open row is taken whatever it is worth; later ones replace it only when
            // ready and strictly higher, so a tie stays with the earlier row.
            if (!best || (slot->slotReady && slot->preview > best->preview)) best = slot.get();
        }
        ASSERT_TRUE(best);
        // Counting open rows before and after the tap shows that exactly one row was used up.
        const int open = game->scoreCard->countOpenSlots();
        tapRow(best->handType);
        ASSERT_EQ(game->scoreCard->countOpenSlots(), open - 1) << "the row took the hand";
        // No hand is dealt after the last row, so waiting for play would then fail.
        if (open > 1) {
            ASSERT_TRUE(waitPlay());
        }
    }
    void playToTheEnd() {
        for (int round = 0; round < 13; ++round) {
            playARound();
            // A failed ASSERT leaves only the helper it sits in, so the caller must look for it
            // and stop too.
            if (HasFatalFailure()) return;
        }
    }
    // The two bonus rows are slots as well, so their points are part of this sum.
    int rowsTotal() const {
        int total = 0;
        for (const auto& slot : game->scoreCard->slots) total += slot->score;
        return total;
    }
};

}  // namespace

TEST_F(QuintanEndToEndTest, AWholeGameEndToEndPlayedThroughTheCardsAndRowsToAFullScoreCard) {
    start("");
    playToTheEnd();
    if (HasFatalFailure()) return;
    EXPECT_EQ(game->scoreCard->countOpenSlots(), 0);
    // The remaining time is noted before more frames run, because the bonus is two points for each
    // second left: 200 s would give 400.
    const float left = game->timeNow;
    EXPECT_GT(left, 0.0f);
    run(1.5f);
    ASSERT_TRUE(summary()->isVisible);
    EXPECT_EQ(text(summary()->windowTitle), "Game Complete");
    EXPECT_FLOAT_EQ(game->game->scoreFromTime, 2.0f * left);
    EXPECT_NEAR(game->game->score, static_cast<float>(rowsTotal()) + 2.0f * left, 0.01f)
        << "the card shows every point but the time bonus";
    run(6.0f);
    const int final = engine::Mathf::roundToInt(game->game->score);
    EXPECT_EQ(text(summary()->finalValue), foundation::Formatter::commaSep(final));
    EXPECT_EQ(text(summary()->timeValue), foundation::Formatter::commaSep(engine::Mathf::roundToInt(2.0f * left)));
    // The HUD may still be adding up points, so frames are stepped until it is done; the cap of
    // 3600 keeps a stuck counter from hanging the test.
    for (int frames = 0; game->timerView->collecting && frames < 3600; ++frames) t.step();
    EXPECT_EQ(text(game->timerView->tm_score ? game->timerView->tm_score : game->timerView->score),
              foundation::Formatter::commaSep(final))
        << "the HUD";
    EXPECT_EQ(t.engine.store().getInt("QUINTAN_TopScore"), final);
    EXPECT_EQ(t.engine.store().getInt("QUINTAN_TopScoreToday"), final);
    // The day's best is stored with its day and year, so that a later game can tell whether it
    // still counts.
    EXPECT_EQ(t.engine.store().getInt("QUINTAN_TopScoreTodayDay"), engine::WallClock::localDayOfYear());
    EXPECT_EQ(t.engine.store().getInt("QUINTAN_TopScoreTodayYear"), engine::WallClock::localYear());
    ASSERT_TRUE(doneEvent());
    EXPECT_EQ(eventValue("reason"), "Complete");
    EXPECT_EQ(eventValue("score"), std::to_string(final));
    EXPECT_EQ(eventValue("multiplayer"), "0");
}

TEST_F(QuintanEndToEndTest, AGameEndToEndToATimeoutKeepsWhatTheRowsEarned) {
    start();
    tapRow(HandType::HandStraightLg);
    ASSERT_TRUE(waitPlay());
    // The clock is cut to one second so that 1.1 s passes the timeout; the next 2.5 s cover the
    // pause before the summary. Only the straight's 400 points remain, without a time bonus.
    game->timeNow = 1.0f;
    run(1.1f);
    ASSERT_TRUE(game->timedOut());
    run(2.5f);
    ASSERT_TRUE(summary()->isVisible);
    EXPECT_EQ(text(summary()->windowTitle), "Time's Up");
    run(6.0f);
    EXPECT_EQ(text(summary()->finalValue), "400");
    EXPECT_EQ(eventValue("reason"), "Timeout");
    backKey();
    run(1.0f);
    EXPECT_EQ(homeLoads, 1);
}

TEST_F(QuintanEndToEndTest, TwoPlayersOfOneMatchGetTheSameDealsRoundAfterRound) {
    // Plays the first three rounds of a match with the given seed and returns the hands with their
    // next cards. The platform is installed and the match begun before start(), so the game loads
    // with that match already running.
    auto dealsOf = [this](uint32_t seed) {
        platform::MatchInfo match;
        match.id = "q-1";
        match.seed = seed;
        auto platform = std::make_shared<platform::FakeTourney>();
        platform::TourneyPlatform::install(platform);
        app::VarnexBuildConfig::Instance().TourneyEnabled = true;
        platform->beginMatch(match);
        start("");
        std::vector<std::string> deals;
        for (int round = 0; round < 3 && !HasFatalFailure(); ++round) {
            deals.push_back(handText() + " / " + nameOf(game->drawStack->topCard()));
            // Each round spends a different row, since a used row would ignore the tap and no new
            // hand would come.
            tapRow(static_cast<HandType>(round));
            EXPECT_TRUE(waitPlay());
        }
        return deals;
    };
    const auto first = dealsOf(4242);
    // The same seed is played again on a fresh platform and a reloaded game, so equal deals can't
    // come from leftover state.
    const auto second = dealsOf(4242);
    EXPECT_EQ(first, second);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0], "TD TS KH KC QH / JS") << "the match's sequence fixes the first hand and the next card";
    EXPECT_NE(dealsOf(77), first) << "another match, other deals";
}

// --- the tournament: from the lobby to the results file ---

namespace {

class QuintanTournamentEndToEndTest : public QuintanEndToEndTest {
protected:
    // GoogleTest runs the constructor before SetUp(), so the flag is in place when the fixture is
    // set up.
    QuintanTournamentEndToEndTest() { tourney = true; }
    void installPlatform() override {
        // The two rules are there to have no effect: a RoundTime of 60 must leave the round at 300
        // s, and the mode "abc", which is no number, must read as -1.
        useLocalLobby(R"({"matches": [
            {"id": "q-cash", "name": "Cash", "seed": 31, "rules": {"RoundTime": 60, "GameMode": "abc"},
             "cash": true, "entryCash": "2.00"}]})");
    }
};

}  // namespace

TEST_F(QuintanTournamentEndToEndTest, AMatchEndToEndFromTheLobbyToTheResultsLine) {
    enterMatchFromLobby("q-cash", quintan::quintanSceneName);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(waitPlay());
    EXPECT_FLOAT_EQ(game->timeMax, 300.0f) << "no match rule changes the round";
    EXPECT_EQ(game->game->gameMode, -1) << "an unreadable mode";

    playToTheEnd();
    if (HasFatalFailure()) return;
    run(8.0f);
    ASSERT_TRUE(summary()->isVisible);
    // A tournament match can't be played again from its summary.
    EXPECT_FALSE(summary()->restartBtn->sceneObject().activeSelf());
    const int final = engine::Mathf::roundToInt(game->game->score);
    EXPECT_GT(final, 0);
    EXPECT_EQ(text(summary()->finalValue), foundation::Formatter::commaSep(final));
    EXPECT_EQ(eventValue("isCash"), "true");
    // The entry of "2.00" is reported in hundredths, as 200.
    EXPECT_EQ(eventValue("entryFee"), "200");

    submitToTheResultsLine("q-cash", final);
}
