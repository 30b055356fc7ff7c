/*
 * Plays complete games through taps and compares what the session holds with what the summary, the
 * key-value store and the end event report. A simple player picks stacks until the game is
 * decided, then the tests wait for the summary and check its rows against each other. The
 * tournament fixture reuses that player but enters from a local lobby and finishes by submitting
 * the score to the results line. Waiting matters throughout: rows are read after they have had
 * time to show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/store/KeyValueStore.h"
#include "foundation/util/Formatter.h"
#include "games/flenz21/Flenz21ScoreSummaryView.h"
#include "tests/games/flenz21/Flenz21Table.h"
#include "tests/support/TempFolder.h"

using namespace flenz21_testing;

namespace {

class Flenz21EndToEndTest : public Flenz21Table {
protected:
    flenz21::Flenz21ScoreSummaryView& stats() const { return *game->flenzSummaryView; }

    // A player's line: the stack the waste card makes 21 on, else the fullest stack it keeps at
    // or under 21, else a skip; with nothing to skip, any stack.
    int choose() const {
        // The result is -1 when no stack accepts the card, which the caller takes as a wish to
        // skip.
        const PlayingCard* card = wasteTop();
        int best = -1;
        for (int i = 0; i < 4; ++i) {
            CardStack* s = table(i);
            if (!s->canAdd(card)) continue;
            const int lowest = s->lowestSum() + card->model->BlackjackValue();
            // An ace may count 10 more than in the low sum. It can be the card itself or lie in
            // the stack, where differing sums also reveal it. With an ace at a low sum of 1, a
            // king gives 1 + 10 = 11, and 11 + 10 = 21, so that stack is chosen at once.
            const bool ace = card->model->val == Value::Ace || s->lowestSum() != s->blackjackSum() ||
                             std::any_of(s->cards.begin(), s->cards.end(),
                                         [](const auto& c) { return c->model->val == Value::Ace; });
            if (lowest == 21 || (ace && lowest + 10 == 21)) return i;
            // The strict comparison keeps the leftmost stack when two are equally full.
            if (best < 0 || s->lowestSum() > table(best)->lowestSum()) best = i;
        }
        return best;
    }
    // Plays by taps until the game is decided (at most `moves` moves).
    void playByTaps(int moves) {
        // The cap keeps the loop finite even if the game never reaches its end.
        for (int move = 0; move < moves && !game->gameDone; ++move) {
            if (!wasteTop() || !wasteTop()->moveable) break;
            // With no fitting stack the card is skipped while the draw pile lasts. After that it
            // goes on stack 0 whatever the sum, so that the game can still finish.
            const int target = choose();
            if (target >= 0)
                place(target, 0.7f);
            else if (stock()->numCards() > 0)
                tapDeck();
            else
                place(0, 0.7f);
            // A clear's bubbles keep the counter busy; waiting for them keeps the line simple.
            for (int f = 0; f < 120 && !game->inputOpen() && !game->gameDone; ++f) t.step();
        }
    }
    bool runUntilSummary(float limit) {
        // Visibility is tested before each step, so a summary that is already up returns true
        // without moving time on.
        for (const float end = now() + limit; now() < end; t.step())
            if (summary()->isVisible) return true;
        return false;
    }
    // The summary's rows once they have all shown, checked against the session.
    void expectSummaryRows(const char* title) {
        // Gives the rows time to finish before their text is read.
        run(10.0f);
        auto& s = session();
        // The total and the time part are rounded first and the play score is their difference, so
        // the three rows always add up. With 1000.6 in all and 300.3 from time they read 1001, 300
        // and 701; rounding 700.3 by itself would give 700 and leave the rows one short.
        const int final = engine::Mathf::roundToInt(s.score);
        const int fromTime = engine::Mathf::roundToInt(s.scoreFromTime);
        EXPECT_EQ(summary()->windowTitle->text(), title);
        EXPECT_EQ(summary()->finalValue->text(), foundation::Formatter::commaSep(final));
        EXPECT_EQ(summary()->timeValue->text(), foundation::Formatter::commaSep(fromTime));
        EXPECT_EQ(summary()->scoreValue->text(), foundation::Formatter::commaSep(final - fromTime));
        EXPECT_EQ(text(stats().stackLabel), std::to_string(s.solvedStacks));
        EXPECT_EQ(text(stats().streakLabel), std::to_string(s.streakMax));
        const int unused = std::stoi(text(stats().discardLabel));
        const int cleared = std::stoi(text(stats().clearLabel));
        EXPECT_EQ(cleared + unused, 52) << "every card is cleared or unused, none twice";
        // Skipped cards, cards lost to busts and cards still in play make up the unused count, so
        // a bust does not count as a clear.
        EXPECT_EQ(unused, s.discards + s.bustedCards + game->countRemaining());
        // The records must hold the same rounded total as the summary, together with the day and
        // year that tell whether today's best still applies.
        EXPECT_EQ(t.engine.store().getInt("HIGHSCORE_Flenz21", 0), final);
        EXPECT_EQ(t.engine.store().getInt("Flenz21_TopScoreToday", 0), final);
        EXPECT_EQ(t.engine.store().getInt("Flenz21_TopScoreTodayDay", 0), engine::WallClock::localDayOfYear());
        EXPECT_EQ(t.engine.store().getInt("Flenz21_TopScoreTodayYear", 0), engine::WallClock::localYear());
        EXPECT_EQ(eventValue("score", "game Done Flenz21"), std::to_string(final));
        EXPECT_EQ(eventValue("unused", "game Done Flenz21"), std::to_string(unused));
        EXPECT_EQ(eventValue("solved", "game Done Flenz21"), std::to_string(s.solvedStacks));
    }
};

}  // namespace

TEST_F(Flenz21EndToEndTest, EndToEndAWholeDeckPlayedByTapsEndsCompleteWithItsRowsAndRecords) {
    start(deckStarting({}));
    // Each move uses up one waste card by placing or skipping it, so 200 moves are ample for 52
    // cards.
    playByTaps(200);
    ASSERT_TRUE(game->gameDone);
    ASSERT_TRUE(runUntilSummary(8.0f));
    EXPECT_EQ(stock()->numCards(), 0);
    EXPECT_GT(session().solvedStacks, 5);
    EXPECT_GT(session().scoreFromTime, 0.0f);
    expectSummaryRows("Game Complete");
    EXPECT_TRUE(summary()->restartBtn->sceneObject().activeSelf());

    // Restart deals again from a fresh shuffle, with no new "game Start".
    const size_t starts = std::count_if(analytics->events().begin(), analytics->events().end(),
                                        [](const auto& e) { return e.name == "game Start"; });
    summary()->newGame();
    run(5.0f);
    EXPECT_TRUE(game->inputOpen());
    EXPECT_EQ(stock()->numCards(), 51);
    EXPECT_FLOAT_EQ(session().score, 0.0f);
    EXPECT_EQ(std::count_if(analytics->events().begin(), analytics->events().end(),
                            [](const auto& e) { return e.name == "game Start"; }),
              static_cast<std::ptrdiff_t>(starts));
}

TEST_F(Flenz21EndToEndTest, EndToEndThreeBustsStrikeOutToTheNoMovesSummary) {
    // The ace and king clear stack 0 first, so there is a score to report. The other nine cards
    // form three groups of king, queen and five, each worth 10 + 10 + 5 = 25 and therefore a bust.
    start(deckStarting({C(Value::Ace), C(Value::King), C(Value::King, Suit::Spades), C(Value::Queen),
                        C(Value::Five), C(Value::King, Suit::Clubs), C(Value::Queen, Suit::Spades),
                        C(Value::Five, Suit::Spades), C(Value::King, Suit::Diamonds), C(Value::Queen, Suit::Clubs),
                        C(Value::Five, Suit::Clubs)}));
    place(0);
    place(0);
    // Lets the clear finish before the next placement.
    run(2.5f);
    // k / 3 sends three cards in a row to the same stack: 0 to 2 go to stack 1, 3 to 5 to stack 2,
    // and 6 to 8 to stack 3. Each group ends in one strike.
    for (int k = 0; k < 9; ++k) place(1 + k / 3, 1.0f);
    EXPECT_EQ(session().strikes, 3);
    ASSERT_TRUE(runUntilSummary(3.0f));
    expectSummaryRows("Out of Moves");
    EXPECT_EQ(eventValue("busts", "game Done Flenz21"), "3");
    EXPECT_EQ(eventValue("reason", "game Done Flenz21"), "NoMoves");
}

TEST_F(Flenz21EndToEndTest, EndToEndAGameLeftToTheClockEndsOnTimeWithoutABonus) {
    start();
    place(0);
    // The first placement has started the clock, so cutting it to 2 s lets the next 2.2 s run past
    // the end.
    game->timeNow = 2.0f;
    run(2.2f);
    EXPECT_TRUE(game->timedOut());
    EXPECT_FALSE(summary()->isVisible) << "the summary waits 2 s after time-up";
    tapDeck();
    ASSERT_TRUE(runUntilSummary(2.5f));
    // Of 52 cards the deal turned one and the placement turned another, which leaves 50; the tap
    // after time-up must not take a third.
    EXPECT_EQ(stock()->numCards(), 50) << "no skip after time-up";
    EXPECT_FLOAT_EQ(session().scoreFromTime, 0.0f);
    run(8.0f);
    EXPECT_EQ(summary()->windowTitle->text(), "Time's Up");
}

TEST_F(Flenz21EndToEndTest, TheDealTurnsTheShuffledDeckInOrderAndTwoPlayersOfOneMatchGetTheSameDeal) {
    // Starts a fresh match with the given seed and returns its cards in the order they will be
    // played. The match has to begin before start, because the deal is drawn from its seed.
    auto dealOf = [this](uint32_t seed) {
        platform::MatchInfo match;
        match.id = "f-1";
        match.seed = seed;
        auto platform = std::make_shared<platform::FakeTourney>();
        platform::TourneyPlatform::install(platform);
        app::VarnexBuildConfig::Instance().TourneyEnabled = true;
        platform->beginMatch(match);
        start();
        std::string order = name(wasteTop());
        // The top of the draw pile is the last element, so walking backwards gives the order of
        // drawing.
        for (int i = stock()->numCards() - 1; i >= 0; --i) order += name(stock()->cards[static_cast<size_t>(i)].get());
        std::string deck;
        for (const auto& card : game->deck->cards) deck += name(*card);
        EXPECT_EQ(order, deck) << "the waste takes the deck's first card, the draw pile the rest in order";
        // Drops the active session so that the next call can start another game in the same
        // fixture.
        cards::GameSession::setActiveGame(nullptr);
        return order;
    };
    const std::string first = dealOf(4242);
    EXPECT_EQ(dealOf(4242), first);
    EXPECT_NE(dealOf(77), first) << "another match, another deal";
}

// --- the tournament: from the lobby to the results file ---

namespace {

class Flenz21TournamentEndToEndTest : public Flenz21EndToEndTest {
protected:
    // Set in the constructor, which GoogleTest runs before SetUp.
    Flenz21TournamentEndToEndTest() { tourney = true; }
    void installPlatform() override {
        // Two matches with different rules: the first changes the round time and the exact-stack
        // points and costs cash, the second allows no strikes and costs points.
        useLocalLobby(R"({"matches": [
            {"id": "f-cash", "name": "Cash", "seed": 31, "rules": {"RoundTime": 120, "ScoreStackExact": 450},
             "cash": true, "entryCash": "2.00"},
            {"id": "f-zero", "name": "No strikes", "seed": 5, "rules": {"StrikeMax": 0}, "cash": false,
             "entryPoints": 3}]})");
    }
    // Call this once the summary's rows have settled. The final value must match the rounded
    // session score, which is also the number expected on the results line.
    void submitAndExpectLine(const std::string& id) {
        const int final = engine::Mathf::roundToInt(session().score);
        EXPECT_EQ(summary()->finalValue->text(), foundation::Formatter::commaSep(final));
        EXPECT_FALSE(summary()->restartBtn->sceneObject().activeSelf());
        submitToTheResultsLine(id, final);
    }
};

}  // namespace

TEST_F(Flenz21TournamentEndToEndTest, EndToEndAMatchFromTheLobbyToTheResultsLine) {
    enterMatchFromLobby("f-cash", flenz21::flenz21SceneName);
    // A fatal assertion inside a helper leaves only that helper, so the test has to stop itself.
    if (HasFatalFailure()) return;
    awaitDeal(8.0f);
    EXPECT_FLOAT_EQ(game->timeMax, 120.0f) << "the match's round";
    EXPECT_FLOAT_EQ(session().scorePtsStackExact, 450.0f);
    playByTaps(40);
    // Forty moves may not finish the deck, in which case a manual end brings up the summary.
    if (!game->gameDone) game->confirmEndGame(cards::GameController::endManual);
    ASSERT_TRUE(runUntilSummary(8.0f));
    run(10.0f);
    EXPECT_EQ(eventValue("isCash", "game Done Flenz21"), "true");
    // The event gives the fee in hundredths: an entry of 2.00 becomes 200, and the 3 points of the
    // other match become 300.
    EXPECT_EQ(eventValue("entryFee", "game Done Flenz21"), "200");
    submitAndExpectLine("f-cash");
}

TEST_F(Flenz21TournamentEndToEndTest, EndToEndAStrikeLimitOfZeroEndsTheMatchAtTheFirstTurn) {
    enterMatchFromLobby("f-zero", flenz21::flenz21SceneName);
    if (HasFatalFailure()) return;
    // No card is placed here. Zero strikes already meet a limit of zero, so the game ends without
    // any input.
    run(6.0f);
    EXPECT_EQ(session().strikeMax, 0);
    EXPECT_TRUE(game->gameDone);
    EXPECT_FALSE(game->inputOpen());
    ASSERT_TRUE(runUntilSummary(3.0f));
    run(10.0f);
    EXPECT_EQ(summary()->windowTitle->text(), "Out of Moves");
    EXPECT_EQ(eventValue("entryFee", "game Done Flenz21"), "300");
    submitAndExpectLine("f-zero");
}
