/*
 * Plays whole Golf games through taps on screen points and checks the session, the summary, the
 * stored records and the analytics at the end. One game clears the table, one runs out of time,
 * and one is entered from a local tournament lobby and ends in a results line. Simulated time
 * drives it all, so the order of taps and waits matters: a check made earlier or later would meet
 * another stage of the ending.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/store/KeyValueStore.h"
#include "foundation/util/Formatter.h"
#include "tests/games/golf/GolfTable.h"
#include "tests/support/TempFolder.h"

using namespace golf_testing;

namespace {

class GolfEndToEndTest : public GolfTable {
protected:
    // Every column, top card first and column after column, by taps at the cards' screen points.
    void playTheClimb() {
        for (int c = 0; c < 8; ++c)
            for (int k = 0; k < 5; ++k) {
                ASSERT_TRUE(top(c)) << c;
                // The name is taken before the tap, because afterwards the column's top is the
                // next card and the waste should show this one.
                const std::string card = name(top(c));
                tap(top(c));
                ASSERT_EQ(name(wasteTop()), card) << "column " << c << ", card " << k;
                run(0.1f);
            }
    }
};

}  // namespace

TEST_F(GolfEndToEndTest, EndToEndAClimbingDealClearedByTapsScoresItsStreakColumnsAndStock) {
    start(climbingDeck());
    playTheClimb();
    // A failed ASSERT in a helper leaves only that helper, so the test has to stop itself here.
    if (HasFatalFailure()) return;
    auto& s = session();
    EXPECT_EQ(s.solvedCards, 40);
    EXPECT_EQ(s.solvedStacks, 8);
    EXPECT_EQ(s.streak, 40);
    // 40 cards at 50, the streak levels 1 to 8 and then 9 to 29 at 10 a level, the columns at
    // 100, 125 ... 250 and 400.
    constexpr float played = 40.0f * 50.0f + 10.0f * (36.0f + 399.0f) + 1625.0f;
    // 2000 for the cards, 4350 for the streak and 1625 for the columns make 7975. The 11 stock
    // cards would add 550, so this also shows that their run is still to come.
    EXPECT_FLOAT_EQ(s.score, played) << "the stock run has not begun";
    EXPECT_TRUE(game->gameDone);
    EXPECT_FALSE(game->isInputActive());
    // The clock as the game is decided; the time bonus below is worked out from this reading.
    const float left = game->timeNow;

    // The game-complete picture, a second, then the 11 stock cards 0.1 s apart.
    run(0.8f);
    EXPECT_EQ(stock()->numCards(), 11) << "the game-complete picture shows first";
    run(1.4f);
    // 2.2 s after the win: the one-second picture and 11 cards at 0.1 s need about 2.1 s.
    EXPECT_EQ(stock()->numCards(), 0);
    EXPECT_EQ(game->doneStack->numCards(), 11);
    run(0.5f);
    ASSERT_TRUE(summary()->isVisible);
    // Seconds left, times the share of the table played (40 of 40), times 4 points a second.
    EXPECT_FLOAT_EQ(s.scoreFromTime, left * 1.0f * 4.0f);
    EXPECT_FLOAT_EQ(s.score, played + 11.0f * 50.0f + s.scoreFromTime);
    run(8.0f);
    const int final = engine::Mathf::roundToInt(s.score);
    EXPECT_EQ(summary()->windowTitle->text(),
              cards::ScoreSummaryView::title(cards::ScoreSummaryView::EndGameReason::Complete));
    EXPECT_EQ(summary()->finalValue->text(), foundation::Formatter::commaSep(final));
    EXPECT_EQ(summary()->timeValue->text(),
              foundation::Formatter::commaSep(engine::Mathf::roundToInt(left * 4.0f)));
    EXPECT_EQ(t.engine.store().getInt("HIGHSCORE_GolfSolitaire", 0), final);
    EXPECT_EQ(t.engine.store().getInt("GolfSolitaire_TopScoreToday", 0), final);
    EXPECT_EQ(t.engine.store().getInt("GolfSolitaire_TopScoreTodayDay", 0),
              engine::WallClock::localDayOfYear());
    EXPECT_EQ(eventValue("score"), std::to_string(final));
    EXPECT_EQ(eventValue("isCash"), "false");
    EXPECT_EQ(eventValue("entryFee"), "0");
    ASSERT_TRUE(event("game Start"));
}

TEST_F(GolfEndToEndTest, EndToEndAGameLeftToTheClockEndsOnTimeWithoutABonus) {
    start();
    tap(stock()->topCard(false));
    run(0.3f);
    // Cuts the round short: with 3 s on the clock, a run of 3.2 s passes time-up by 0.2 s.
    game->timeNow = 3.0f;
    run(3.2f);
    EXPECT_TRUE(game->timedOut());
    tap(stock()->topCard(false));
    EXPECT_FALSE(summary()->isVisible) << "the summary waits 2 s after time-up";
    run(2.0f);
    ASSERT_TRUE(summary()->isVisible);
    EXPECT_EQ(summary()->windowTitle->text(),
              cards::ScoreSummaryView::title(cards::ScoreSummaryView::EndGameReason::Timeout));
    EXPECT_FLOAT_EQ(session().scoreFromTime, 0.0f);
    // The deal leaves 11 in the stock and the first tap drew one; the tap after time-up must not
    // take another.
    EXPECT_EQ(stock()->numCards(), 10) << "no draw after time-up";
    run(6.0f);
    EXPECT_EQ(summary()->finalValue->text(), "0");
    // The fallback of -1 tells a record that was never written from one stored as 0.
    EXPECT_EQ(t.engine.store().getInt("HIGHSCORE_GolfSolitaire", -1), -1) << "a score of 0 sets no record";
}

TEST_F(GolfEndToEndTest, TwoPlayersOfOneMatchGetTheSameDeal) {
    // Each call installs a new platform and begins the match afresh, so nothing carries over from
    // the deal before. The id is g-1 every time, which leaves the seed as the one match value that
    // differs.
    auto dealOf = [this](uint32_t seed) {
        platform::MatchInfo match;
        match.id = "g-1";
        match.seed = seed;
        auto platform = std::make_shared<platform::FakeTourney>();
        platform::TourneyPlatform::install(platform);
        app::VarnexBuildConfig::Instance().TourneyEnabled = true;
        platform->beginMatch(match);
        start();
        std::vector<std::string> deal;
        for (int c = 0; c < 8; ++c) deal.push_back(contents(column(c)));
        deal.push_back(contents(stock()) + "/" + contents(waste()));
        return deal;
    };
    const auto first = dealOf(4242);
    const auto second = dealOf(4242);
    EXPECT_EQ(first, second);
    EXPECT_NE(dealOf(77), first) << "another match, another deal";
}

// --- the tournament: from the lobby to the results file ---

namespace {

class GolfTournamentEndToEndTest : public GolfEndToEndTest {
protected:
    // Set in the constructor, which the test framework runs before SetUp.
    GolfTournamentEndToEndTest() { tourney = true; }
    void installPlatform() override {
        useLocalLobby(R"({"matches": [
            {"id": "g-cash", "name": "Cash", "seed": 31, "rules": {"RoundTime": 120, "ScorePairWaste": 40},
             "cash": true, "entryCash": "2.00"}]})");
    }
};

}  // namespace

TEST_F(GolfTournamentEndToEndTest, EndToEndAMatchFromTheLobbyToTheResultsLine) {
    enterMatchFromLobby("g-cash", golf::golfSceneName);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(waitDealt());
    // 120 s and 40 points replace the tournament defaults of 180 s and 50, so the lobby's rules
    // did reach the session.
    EXPECT_FLOAT_EQ(game->timeMax, 120.0f) << "the match's round";
    EXPECT_FLOAT_EQ(session().scorePtsScoreWaste, 40.0f);

    // Plays whatever pairs, draws when nothing does, until the game is decided.
    for (int move = 0; move < 200 && !game->gameDone; ++move) {
        PlayingCard* playable = nullptr;
        for (int c = 0; c < 8 && !playable; ++c)
            if (top(c) && GolfSolitaireGameController::canPairCards(top(c), wasteTop())) playable = top(c);
        if (playable)
            tap(playable);
        else if (stock()->numCards() > 0)
            tap(stock()->topCard(false));
        else
            break;
        run(0.15f);
    }
    // The loop can also end with no pair and an empty stock while the game is still open; it is
    // then ended by hand so that the summary appears.
    if (!game->gameDone) game->confirmEndGame(cards::GameController::endManual);
    run(12.0f);
    ASSERT_TRUE(summary()->isVisible);
    EXPECT_FALSE(summary()->restartBtn->sceneObject().activeSelf());
    const int final = engine::Mathf::roundToInt(session().score);
    EXPECT_GT(final, 0);
    EXPECT_EQ(summary()->finalValue->text(), foundation::Formatter::commaSep(final));
    EXPECT_EQ(eventValue("isCash"), "true");
    // The entry of 2.00 is reported in hundredths.
    EXPECT_EQ(eventValue("entryFee"), "200");

    submitToTheResultsLine("g-cash", final);
}
