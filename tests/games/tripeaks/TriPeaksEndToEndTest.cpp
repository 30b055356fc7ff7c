/*
 * Plays whole TriPeaks games by taps at screen points and follows each one to its end: score,
 * summary window, stored records, analytics events and, for a tournament, the submitted result. A
 * test starts a deal or enters a match from the lobby, taps cards, and calls run to let game time
 * pass, since throws and windows need time before they can be checked. The tournament fixture
 * reuses the same helpers but puts a local platform with one match in place. Fatal assertions
 * inside helpers leave just the helper, so callers check for failure themselves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/screens/AlertDialog.h"
#include "engine/math/Mathf.h"
#include "engine/store/KeyValueStore.h"
#include "foundation/util/Formatter.h"
#include "tests/games/tripeaks/TriPeaksTable.h"
#include "tests/support/LocalTourneyLobby.h"
#include "tests/support/TempFolder.h"

using namespace tripeaks_testing;

namespace {

class TriPeaksEndToEndTest : public TriPeaksTable {
protected:
    // The won line by taps at the cards' and the stock's screen points.
    void playWonLine() {
        for (int stack : wonLine()) {
            // A negative entry in the line means a draw from the stock; any other is the number of
            // a table stack.
            if (stack < 0) {
                tapStock();
            } else {
                ASSERT_TRUE(top(stack)) << stack;
                ASSERT_TRUE(top(stack)->faceUp) << "stack " << stack << " is turned up by now";
                tapStack(stack);
                // A table stack holds a single card, so an empty stack shows that the tap was
                // taken as a move.
                ASSERT_EQ(table(stack)->numCards(), 0) << "stack " << stack << " plays";
            }
            run(0.2f);
        }
    }
    bool hasProperty(const std::string& eventName, const char* name) const {
        // An event that was never sent also gives false, so a false answer means something only
        // when other checks show that the event exists.
        const auto* props = event(eventName);
        if (!props) return false;
        for (const auto& p : *props)
            if (p.name == name) return true;
        return false;
    }
    engine::Button* dialogButton(const engine::Component& dialog, const std::string& label) const {
        for (auto* b : dialog.sceneObject().getComponentsInChildren<engine::Button>())
            if (b->sceneObject().name() == label) return b;
        return nullptr;
    }
    // Labels carry grouped digits, while the analytics values are compared with plain
    // std::to_string.
    static std::string number(int v) { return foundation::Formatter::commaSep(v); }
};

}  // namespace

TEST_F(TriPeaksEndToEndTest, EndToEndAWonDealPlayedByTapsRunsOutTheStockIntoTheSummaryAndTheRecords) {
    start(wonDeck());
    playWonLine();
    // A failed ASSERT in playWonLine returns from that method alone; without this line the test
    // would go on with a half-played deal.
    if (HasFatalFailure()) return;
    // 28 cards, a streak of 10 (levels 1 to 5) and one of 18 (1 to 4, then 5 to 13), three peaks.
    EXPECT_FLOAT_EQ(session().score, 1400.0f + 150.0f + 910.0f + 1750.0f);
    EXPECT_EQ(session().solvedStacks, 3);
    EXPECT_TRUE(game->gameDone);
    EXPECT_FALSE(game->isInputActive());
    // Kept now, because the time bonus is worked out later and must still use the time of the
    // clear.
    const float left = game->timeNow;

    // One second, then 22 stock cards 0.1 s apart, 50 each.
    run(1.5f);
    // The throw needs about 1 + 22 x 0.1 = 3.2 seconds. After 1.5 it is still going on, and after
    // the next 2 it is over.
    EXPECT_GT(game->drawStack->numCards(), 0) << "still throwing";
    EXPECT_FALSE(summary()->isVisible);
    run(2.0f);
    EXPECT_EQ(game->drawStack->numCards(), 0);
    EXPECT_EQ(game->doneStack->numCards(), 22);
    ASSERT_TRUE(summary()->isVisible);
    EXPECT_FLOAT_EQ(game->timeNow, left) << "the clock stopped at the clear";
    EXPECT_FLOAT_EQ(session().scoreFromTime, left * 0.8f * 4.0f);
    // The 22 cards left in the stock add 22 x 50 = 1100 to the 4210, and the time bonus comes on
    // top.
    EXPECT_FLOAT_EQ(session().score, 4210.0f + 1100.0f + session().scoreFromTime);
    EXPECT_EQ(text(summary()->windowTitle),
              cards::ScoreSummaryView::title(cards::ScoreSummaryView::EndGameReason::Complete));
    run(6.0f);
    const int final = engine::Mathf::roundToInt(session().score);
    const int timeBonus = engine::Mathf::roundToInt(session().scoreFromTime);
    EXPECT_EQ(text(summary()->finalValue), number(final));
    EXPECT_EQ(text(summary()->timeValue), number(timeBonus));
    // Total and bonus are rounded first and subtracted afterwards, so the two rows add up to the
    // final value. Rounding the difference instead could be one point off.
    EXPECT_EQ(text(summary()->scoreValue), number(final - timeBonus)) << "the left-over cards are in it";
    EXPECT_EQ(text(summary()->highScoreValue), number(final));
    EXPECT_EQ(t.engine.store().getInt("HIGHSCORE_TriPeaksSolitaire"), final);
    EXPECT_EQ(t.engine.store().getInt("TriPeaksSolitaire_TopScoreToday"), final);
    // A day of the year names one day only together with its year, so both are stored beside the
    // score.
    EXPECT_EQ(t.engine.store().getInt("TriPeaksSolitaire_TopScoreTodayDay"),
              engine::WallClock::localDayOfYear());
    EXPECT_EQ(t.engine.store().getInt("TriPeaksSolitaire_TopScoreTodayYear"), engine::WallClock::localYear());
    EXPECT_EQ(eventValue("score", "game Done TriPeaksSolitaire"), std::to_string(final));
    EXPECT_EQ(eventValue("cards", "game Done TriPeaksSolitaire"), "28");
    EXPECT_EQ(eventValue("multiplayer", "game Done TriPeaksSolitaire"), "0");
    EXPECT_FALSE(hasProperty("game Done TriPeaksSolitaire", "isCash"));
    // The event's name carries the game's name, and nothing may be sent under the bare one.
    EXPECT_FALSE(event("game Done"));

    // Restart deals all 52 again: 18 down, 10 up, one turned onto the waste.
    tap(overlayPoint(summary()->restartBtn.get()));
    ASSERT_TRUE(waitDealt());
    EXPECT_FALSE(game->gameDone);
    EXPECT_FLOAT_EQ(session().score, 0.0f);
    EXPECT_EQ(game->doneStack->numCards(), 0);
    // 28 on the table, 23 in the stock and 1 on the waste make 52, so the thrown cards are back in
    // the deal.
    EXPECT_EQ(game->drawStack->numCards(), 23);
    EXPECT_EQ(game->wasteStack->numCards(), 1);
    for (int i = 0; i < tripeaks::tableStackCount; ++i) {
        ASSERT_EQ(table(i)->numCards(), 1);
        // Stacks 18 to 27 are the bottom row, which nothing covers.
        EXPECT_EQ(top(i)->faceUp, i >= 18) << i;
    }
    int starts = 0;
    for (const auto& e : analytics->events())
        if (e.name == "game Start") ++starts;
    EXPECT_EQ(starts, 1) << "a restart is no new start";
}

TEST_F(TriPeaksEndToEndTest, EndToEndATimeoutTakesNoMoreMovesAndEarnsNoTimeBonus) {
    start(wonDeck());
    tapStack(18);
    run(0.2f);
    tapStack(19);
    run(0.2f);
    // Two cards at 50 each, and 10 for the second one in a row.
    ASSERT_FLOAT_EQ(session().score, 110.0f);
    runOutOfTime();
    ASSERT_TRUE(game->timedOut());
    // Tries the table, the stock and the waste in turn; the counts below must be those from before
    // the taps.
    tapStack(20);
    tapStock();
    tap(wasteTop());
    EXPECT_EQ(table(20)->numCards(), 1);
    EXPECT_EQ(game->drawStack->numCards(), 23);
    EXPECT_FALSE(freeCard());
    run(2.5f);
    ASSERT_TRUE(summary()->isVisible);
    EXPECT_EQ(text(summary()->windowTitle),
              cards::ScoreSummaryView::title(cards::ScoreSummaryView::EndGameReason::Timeout));
    EXPECT_FLOAT_EQ(session().scoreFromTime, 0.0f);
    run(6.0f);
    // Equal to the score before the timeout, so neither a time bonus nor left-over stock cards
    // were added.
    EXPECT_EQ(text(summary()->finalValue), "110");
    backKey();  // TriPeaks has none: the summary stays
    run(1.0f);
    EXPECT_TRUE(summary()->isVisible);
    tap(overlayPoint(summary()->quitBtn.get()));
    run(1.5f);
    EXPECT_EQ(homeLoads, 1);
}

// --- the tournament: from the lobby to the results file ---

namespace {

class TriPeaksTournamentEndToEndTest : public TriPeaksEndToEndTest {
protected:
    // Set in the constructor, because the test framework builds the fixture before it calls SetUp
    // and the flag must be in place by then.
    TriPeaksTournamentEndToEndTest() { tourney = true; }
    void installPlatform() override { join(); }
    // A player of the match over a platform and a folder of their own.
    void join() {
        // Takes the earlier platform away before the next one is installed, so that a second join
        // starts as a new player.
        platform::TourneyPlatform::install(nullptr);
        // The folders stay in the list until the fixture goes, so joining again does not remove
        // the first player's folder.
        folders.push_back(std::make_unique<engine::test::TempFolder>());
        local =
            testing_support::installLocalTourney(t.engine.scenes(), folders.back()->path(), R"({"matches": [
            {"id": "t-cash", "name": "Cash", "seed": 4242,
             "rules": {"RoundTime": 120, "DrawCards": 2, "ScorePairWaste": 40},
             "cash": true, "entryCash": "0.50"}]})");
    }
    // From the lobby into the match's game; the deal's table cards and stock, in order.
    std::vector<std::string> enterMatch() {
        enterMatchFromLobby("t-cash", tripeaks::triPeaksSceneName);
        // An empty list reports the failure: callers assert a size of 52 and stop there.
        if (::testing::Test::HasFatalFailure() || !waitDealt()) return {};
        std::vector<std::string> deal;
        auto name = [](const PlayingCard* c) {
            return std::to_string(static_cast<int>(c->model->val)) + "/" +
                   std::to_string(static_cast<int>(c->model->suit));
        };
        // Table, stock and waste are read in a fixed order, 28 + 23 + 1 cards, so two lists are
        // equal only if each card lies in the same place.
        for (int i = 0; i < tripeaks::tableStackCount; ++i) deal.push_back(name(top(i)));
        for (const auto& c : game->drawStack->cards) deal.push_back(name(c.get()));
        deal.push_back(name(wasteTop()));
        return deal;
    }
    std::vector<std::unique_ptr<engine::test::TempFolder>> folders;
};

}  // namespace

TEST_F(TriPeaksTournamentEndToEndTest, AMatchEndToEndFromTheLobbyToTheResultsLine) {
    const auto deal = enterMatch();
    ASSERT_EQ(deal.size(), 52u);
    EXPECT_FLOAT_EQ(game->timeMax, 120.0f) << "the match's round";
    EXPECT_EQ(session().drawCards, 2);
    // The match's rule is called ScorePairWaste, but its value arrives in scorePtsScoreWaste.
    EXPECT_FLOAT_EQ(session().scorePtsScoreWaste, 40.0f);
    // Whatever the deal allows: a bottom-row card if one pairs, else a draw of two.
    bool played = false;
    // The match's deal is not a prepared one, so the test takes the first card that pairs. If none
    // does, one tap draws two cards and 23 becomes 21.
    for (int i = 18; i < 28 && !played; ++i)
        if (TriPeaksSolitaireGameController::canPairCards(top(i), wasteTop())) {
            tapStack(i);
            played = true;
        }
    if (!played) {
        tapStock();
        EXPECT_EQ(game->drawStack->numCards(), 21);
    }
    run(0.5f);
    tap(screenOf(button("end")));
    ASSERT_TRUE(game->endGameDialog->sceneObject().activeInHierarchy());
    run(0.5f);
    engine::Button* confirm = dialogButton(*game->endGameDialog, "End Game");
    ASSERT_TRUE(confirm);
    tap(overlayPoint(confirm));
    ASSERT_TRUE(game->gameDone);
    run(8.0f);
    ASSERT_TRUE(summary()->isVisible);
    // A match can be played once, so its summary offers no restart.
    EXPECT_FALSE(summary()->restartBtn->sceneObject().activeSelf());
    const int final = engine::Mathf::roundToInt(session().score);
    EXPECT_EQ(text(summary()->finalValue), number(final));
    EXPECT_EQ(eventValue("score", "game Done TriPeaksSolitaire"), std::to_string(final));

    // The same rounded number must appear in the summary, in the event and in the submitted
    // result.
    submitToTheResultsLine("t-cash", final);
}

TEST_F(TriPeaksTournamentEndToEndTest, TwoPlayersOfOneMatchGetTheSameDealEndToEnd) {
    const auto first = enterMatch();
    ASSERT_EQ(first.size(), 52u);
    // The second player gets a new platform and folder but the same match with the same seed, so
    // an equal deal cannot come from files of the first.
    join();
    const auto second = enterMatch();
    EXPECT_EQ(second, first);
}
