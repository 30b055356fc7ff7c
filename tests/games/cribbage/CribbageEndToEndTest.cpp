/*
 * Plays whole Cribbage games at the test table and checks what they leave behind: the session's
 * score parts, the summary window, the stored best scores and the reported end event. playRound
 * takes one round from the discard through both counts, and waitSummary steps on until the summary
 * is up. The game tests repeat the first until gameDone is set and call the second before they
 * read a result. Three games start from a scripted deck; the match tests take their seed or their
 * rules from a match instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/screens/AlertDialog.h"
#include "engine/math/Mathf.h"
#include "engine/store/KeyValueStore.h"
#include "foundation/util/Formatter.h"
#include "tests/games/cribbage/CribbageTable.h"
#include "tests/support/TempFolder.h"

using namespace cribbage_testing;

namespace {

// Round one: four fives and the jack of the starter's suit in the hand (29), and a crib of
// fours and sixes with the starter five (24).
std::vector<std::string> bigFirstRound() {
    return round({"5H", "5C", "5S", "JD", "4H", "6H"}, {"4C", "6C"}, {"2H", "3H", "7H", "8H"}, "5D");
}

class CribbageEndToEndTest : public CribbageTable {
protected:
    // One whole round as a careful player plays it: the first two cards to the crib, the first
    // card that fits each turn, every combination of the hand and the crib found.
    void playRound(bool countAll = true) {
        ASSERT_TRUE(waitState(State::DiscardingCrib, 15.0f));
        // Both names are read before discard() is entered, so moving the first card cannot change
        // which card is taken as the second.
        discard(name(hand()->cards[0].get()), name(hand()->cards[1].get()));
        pegOut();
        for (State count : {State::CountingHand, State::CountingCrib}) {
            // A game can end in the middle of a round, by reaching 71 or by a third strike, and
            // then the next count would not come.
            if (game->gameDone) return;
            ASSERT_TRUE(waitState(count, 15.0f)) << static_cast<int>(game->state);
            // With countAll false nothing is selected, so next() closes the count with its points
            // missed.
            if (countAll) countEverything();
            next();
            settle(12.0f);
        }
    }
    void waitSummary() {
        // The limit of 1800 steps makes a game that does not end fail the assertion below instead
        // of hanging the run.
        for (int i = 0; i < 60 * 30 && !(summary() && summary()->isVisible); ++i) t.step();
        ASSERT_TRUE(summary()->isVisible);
        run(12.0f);
    }
    cribbage::CribbageScoreSummaryView* cribSummary() const { return game->cribbageSummaryView.get(); }
};

TEST_F(CribbageEndToEndTest, EndToEndAScriptedDeckCountedInFullReaches71ForTheFullBonuses) {
    start(scriptedDeck(bigFirstRound()));
    for (int r = 0; r < 5 && !game->gameDone; ++r) playRound();
    waitSummary();
    ASSERT_TRUE(game->gameDone);
    EXPECT_EQ(session().strikes, 0);
    EXPECT_EQ(session().scoreBase, 71.0f);
    EXPECT_EQ(session().scoreBonus, 1000.0f) << "no strike: the perfect game";
    EXPECT_EQ(session().solvedCards, 52) << "reaching 71 counts the whole deck for the time bonus";
    const int final = engine::Mathf::roundToInt(session().score);
    // The board gives 71 x 100 = 7100 and the perfect game 1000. Both are whole numbers, so only
    // the time part needs rounding before the sum is compared.
    EXPECT_EQ(final, 7100 + 1000 + engine::Mathf::roundToInt(session().scoreFromTime));
    EXPECT_GT(session().scoreFromTime, 0.0f);
    EXPECT_EQ(text(cribSummary()->windowTitle), "Game Complete");
    EXPECT_EQ(text(cribSummary()->finalValue), foundation::Formatter::commaSep(final));
    EXPECT_EQ(text(cribSummary()->scoreValue), "7,100");
    EXPECT_EQ(text(cribSummary()->bonusValue), "1,000");
    EXPECT_EQ(text(cribSummary()->bonusLabel), "Perfect game");
    EXPECT_EQ(t.engine.store().getInt("CRIBBAGE_71_TopScore", 0), final);
    EXPECT_EQ(t.engine.store().getInt("CRIBBAGE_71_TopScoreToday", 0), final);
    EXPECT_EQ(eventValue("score", "game Done Cribbage"), std::to_string(final));
    EXPECT_EQ(eventValue("reason", "game Done Cribbage"), "Complete");
    EXPECT_EQ(eventValue("multiplayer", "game Done Cribbage"), "0");
    EXPECT_EQ(eventValue("isCash", "game Done Cribbage"), "false");
    EXPECT_EQ(eventValue("entryFee", "game Done Cribbage"), "0");
    for (int frames = 0; game->timerView->collecting && frames < 60 * 60; ++frames) t.step();
    EXPECT_EQ(text(game->cribbageTimerView->tm_score), foundation::Formatter::commaSep(final))
        << "the HUD behind the summary shows the summary's score";
}

TEST_F(CribbageEndToEndTest, EndToEndAGameWithoutPointsRunsOutOfCardsAfterItsFifthRound) {
    start(scriptedDeck(bigFirstRound()));
    auto& s = session();
    // The values are zeroed through pointers on the running session, after start(). With nothing
    // to score the board stays at 0, and only the deck can end the game.
    for (float* pts :
         {&s.scorePts15, &s.scorePts31, &s.scorePtsLastCard, &s.scorePtsRun, &s.scorePtsPair,
          &s.scorePtsTriple, &s.scorePtsQuad, &s.scorePtsFlush, &s.scorePtsNibs, &s.scorePtsNobs})
        *pts = 0.0f;
    int rounds = 0;
    // Six is one more than the five rounds expected, so a game that runs too long shows up as a
    // wrong count.
    for (; rounds < 6 && !game->gameDone; ++rounds) {
        playRound();
        // The counter goes up after this check, so 3 means that the fourth round has just been
        // played and the label already belongs to the fifth.
        if (rounds == 3 && !game->gameDone) {
            EXPECT_EQ(text(game->roundLabel), "FINAL\nROUND");
        }
    }
    waitSummary();
    EXPECT_EQ(rounds, 5) << "the kept starter leaves three cards for a fifth round";
    EXPECT_EQ(session().stage, 5);
    EXPECT_EQ(session().scoreBonus, 100.0f) << "the deck played without a strike";
    EXPECT_EQ(text(cribSummary()->windowTitle), "Out of Cards");
    EXPECT_EQ(eventValue("reason", "game Done Cribbage"), "NoMoves");
    EXPECT_EQ(session().solvedCards, done()->numCards());
    EXPECT_EQ(engine::Mathf::roundToInt(session().score),
              100 + engine::Mathf::roundToInt(session().scoreFromTime));
}

TEST_F(CribbageEndToEndTest, EndToEndThreeCountsWithMissedPointsStrikeOut) {
    start(scriptedDeck(bigFirstRound()));
    // A round has two counts and a count costs at most one strike, so the third strike needs at
    // least a second round.
    for (int r = 0; r < 3 && !game->gameDone; ++r) playRound(false);
    waitSummary();
    EXPECT_EQ(session().strikes, 3);
    EXPECT_EQ(text(cribSummary()->windowTitle), "Out of Moves");
    EXPECT_EQ(session().scoreBonus, 0.0f) << "a game with strikes earns no end bonus";
    EXPECT_GT(session().scoreMuggins, 0.0f);
    EXPECT_EQ(eventValue("reason", "game Done Cribbage"), "NoMoves");
    const int final = engine::Mathf::roundToInt(session().score);
    // The missed points were recorded in scoreMuggins, yet they have no part in this sum.
    EXPECT_EQ(final, engine::Mathf::roundToInt(session().scoreBase * 100.0f + session().scoreFromTime));
}

TEST_F(CribbageEndToEndTest, TwoPlayersOfOneMatchGetTheSameDeal) {
    auto dealOf = [this](uint32_t seed) {
        platform::MatchInfo match;
        match.id = "c-1";
        match.seed = seed;
        auto platform = std::make_shared<platform::FakeTourney>();
        platform::TourneyPlatform::install(platform);
        app::VarnexBuildConfig::Instance().TourneyEnabled = true;
        // The match must have begun before start(), because the deal is made from its seed.
        platform->beginMatch(match);
        start();
        return contents(hand()) + "/" + contents(cpu()) + "/" + contents(done()) + "/" + contents(starter());
    };
    // The match id is the same in every call, so the seed alone accounts for an equal or a
    // different deal.
    const std::string first = dealOf(4242);
    EXPECT_EQ(dealOf(4242), first);
    EXPECT_NE(dealOf(77), first) << "another match, another deal";
}

// --- the tournament: from the lobby to the results file ---

class CribbageTournamentEndToEndTest : public CribbageEndToEndTest {
protected:
    CribbageTournamentEndToEndTest() { tourney = true; }
    void installPlatform() override {
        useLocalLobby(R"({"matches": [
            {"id": "c-cash", "name": "Cash", "seed": 31, "rules": {"RoundTime": 150, "Score15": 3},
             "cash": true, "entryCash": "2.00"}]})");
    }
};

TEST_F(CribbageTournamentEndToEndTest, EndToEndAMatchFromTheLobbyToTheResultsLine) {
    enterMatchFromLobby("c-cash", cribbage::cribbageSceneName);
    // A fatal assertion inside a helper returns from that helper only, so the test has to stop
    // itself before it uses a game that was not opened.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(waitOpen(12.0f));
    EXPECT_FLOAT_EQ(game->timeMax, 150.0f) << "the match's round";
    EXPECT_FLOAT_EQ(session().scorePts15, 3.0f);

    playRound();
    // One round may already have ended the game. If not, the player ends it by hand, which goes
    // through the confirmation dialog.
    if (!game->gameDone) {
        ASSERT_TRUE(waitState(State::DiscardingCrib, 15.0f));
        tapButton("end");
        run(0.5f);
        ASSERT_TRUE(game->endGameDialog->shown);
        game->confirmEndGame(cards::GameController::endManual);
    }
    waitSummary();
    EXPECT_FALSE(summary()->restartBtn->sceneObject().activeSelf());
    const int final = engine::Mathf::roundToInt(session().score);
    EXPECT_GT(final, 0);
    EXPECT_EQ(text(cribSummary()->finalValue), foundation::Formatter::commaSep(final));
    EXPECT_EQ(eventValue("isCash", "game Done Cribbage"), "true");
    // The entry of "2.00" is reported in hundredths, hence 200.
    EXPECT_EQ(eventValue("entryFee", "game Done Cribbage"), "200");

    submitToTheResultsLine("c-cash", final);
}

}  // namespace
