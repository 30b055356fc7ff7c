/*
 * Pins down how a game session keeps score, round time, identifiers and difficulty values, and how
 * the single active-session slot behaves when session classes of different kinds share it. The
 * slot is static, so GameSessionTest empties it after each test, while the remaining state lives
 * in sessions built inside the tests. Two small derived sessions exercise the typed reads of the
 * slot and the virtual reset. The table-driven tests feed values at and beyond each limit and
 * expect a fallback for what is refused. Reporting a finished score runs on a separate fixture
 * with a fake bridge.
 */
#include "cards/game/GameSession.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/app/tournament/BridgeFixture.h"

using cards::GameSession;

namespace {

// The two static functions hide the base ones of the same name, so callers get the slot's content
// as this class, or null when it holds another kind of session.
class KlondikeLikeSession : public GameSession {
public:
    static std::shared_ptr<KlondikeLikeSession> ActiveGame() { return activeGameOf<KlondikeLikeSession>(); }
    static void setActiveGame(std::shared_ptr<KlondikeLikeSession> s) {
        GameSession::setActiveGame(std::move(s));
    }
    int moves = 0;
    // The base part must be reset here as well, because an override that cleared only moves would
    // leave the score standing.
    void resetScore() override {
        GameSession::resetScore();
        moves = 0;
    }
};

class SpiderLikeSession : public GameSession {
public:
    static std::shared_ptr<SpiderLikeSession> ActiveGame() { return activeGameOf<SpiderLikeSession>(); }
};

class GameSessionTest : public ::testing::Test {
protected:
    // Without this, a session left in the slot would outlive its test and break the expectation
    // that none is active at the start.
    void TearDown() override { GameSession::setActiveGame(nullptr); }
};

}  // namespace

TEST_F(GameSessionTest, AFreshSessionHoldsTheDefaults) {
    GameSession session;
    EXPECT_EQ(session.score, 0.0f);
    EXPECT_EQ(session.roundTime, 300.0f);
    EXPECT_EQ(session.roundTimeDefault, 300.0f);
    EXPECT_EQ(session.scoreDrop, 10.0f);
    EXPECT_EQ(session.scoreClear, 10.0f);
    EXPECT_EQ(session.difficulty, 0);
    EXPECT_EQ(session.gameId, "");
    EXPECT_EQ(session.playerId, "");
    EXPECT_EQ(session.entryId, "");
    EXPECT_FALSE(session.multiplayer);
    EXPECT_FALSE(GameSession::ActiveGame()) << "none at process start";
}

// Each value is judged by itself, so one refused parameter does not discard the others. In the
// third row -4 falls back to difficulty 0 and NaN, which is not above zero, to a drop of 10, yet
// infinity is above zero and is taken.
TEST_F(GameSessionTest, DifficultyParametersAboveZeroAreTakenOthersKeepTheDefault) {
    struct Case {
        int difficulty;
        float drop, clear;
        int expectDifficulty;
        float expectDrop, expectClear;
    };
    const Case cases[] = {
        {0, -1.0f, 5.0f, 0, 10.0f, 5.0f},
        {2, 3.0f, 0.0f, 2, 3.0f, 10.0f},
        {-4, NAN, INFINITY, 0, 10.0f, INFINITY},
        {1, 0.5f, 20.0f, 1, 0.5f, 20.0f},
    };
    for (const auto& c : cases) {
        GameSession session;
        session.difficultyDefault = 0;
        session.addParamDifficulty(c.difficulty, c.drop, c.clear);
        EXPECT_EQ(session.difficulty, c.expectDifficulty) << c.difficulty;
        EXPECT_EQ(session.scoreDrop, c.expectDrop) << c.drop;
        EXPECT_EQ(session.scoreClear, c.expectClear) << c.clear;
    }
}

TEST_F(GameSessionTest, ScoreRules) {
    GameSession session;
    session.scoreClear = 12.5f;
    session.scoreDrop = 3.0f;
    // Two clears give 25 and three drops 9, so the score is 34; the drop of -1 below takes 3 away
    // again and leaves 31.
    session.addClear(2);
    session.addDrop(3);
    EXPECT_FLOAT_EQ(session.score, 34.0f);
    const float saved = session.score;
    session.addDrop(-1);
    EXPECT_FLOAT_EQ(session.score, 31.0f);
    session.resetScore();
    EXPECT_EQ(session.score, 0.0f);
    session.undoScore(saved);
    EXPECT_EQ(session.score, saved) << "restored exactly";
}

TEST_F(GameSessionTest, IdentifiersComeFromTextEntriesOnly) {
    GameSession session;
    session.addParam("player-1", "entry-1");
    // Only the string entry gets through: 17 and null leave the values from addParam in place.
    session.updateFromJson({{"game", "klondike"}, {"player", 17}, {"entry", nullptr}});
    EXPECT_EQ(session.gameId, "klondike");
    EXPECT_EQ(session.playerId, "player-1") << "a number is no identifier";
    EXPECT_EQ(session.entryId, "entry-1") << "null keeps the old one";
    // An array has no named entries, so the update must pass over it without losing the earlier
    // identifier.
    session.updateFromJson(nlohmann::json::array({1, 2}));
    EXPECT_EQ(session.gameId, "klondike");
}

TEST_F(GameSessionTest, TheOneSlotIsReadByEachSessionClassAsItsOwnOnlyWhenItHoldsOne) {
    auto klondike = std::make_shared<KlondikeLikeSession>();
    KlondikeLikeSession::setActiveGame(klondike);
    EXPECT_EQ(KlondikeLikeSession::ActiveGame(), klondike);
    EXPECT_EQ(GameSession::ActiveGame(), klondike);
    // The typed read gives null here instead of a pointer to the wrong class.
    EXPECT_FALSE(SpiderLikeSession::ActiveGame()) << "another game's session is active";

    // A game of another kind replaces it; coming back starts from a fresh session.
    auto spider = std::make_shared<SpiderLikeSession>();
    GameSession::setActiveGame(spider);
    EXPECT_FALSE(KlondikeLikeSession::ActiveGame());
    EXPECT_EQ(SpiderLikeSession::ActiveGame(), spider);
    // The slot only shares ownership, so replacing its content does not end a session that the
    // local pointer still holds.
    klondike->score = 5.0f;
    EXPECT_EQ(klondike->score, 5.0f) << "a holder of the replaced session keeps a valid one";
}

TEST_F(GameSessionTest, DerivedResetClearsItsOwnCountersToo) {
    KlondikeLikeSession session;
    session.score = 9.0f;
    session.moves = 4;
    // Calling through the base reference proves that the reset is virtual; a direct call would
    // pass even if it were not.
    GameSession& base = session;
    base.resetScore();
    EXPECT_EQ(session.score, 0.0f);
    EXPECT_EQ(session.moves, 0);
}

// Match rules are outside input: only a finite round of at most 24 hours is taken.
TEST_F(GameSessionTest, RoundTimeFromTheMatchRules) {
    struct Case {
        const char* text;  // null: the rule is missing
        float expected;
    };
    // A number followed by other text, as in "60,5", is refused whole and not read as 60. The
    // limit itself, 86400 seconds, is still taken, and 86401 is not.
    const Case cases[] = {
        {nullptr, 300.0f}, {"240", 240.0f}, {"90.5", 90.5f},     {"abc", 300.0f},   {"", 300.0f},
        {"0", 300.0f},     {"-60", 300.0f}, {"86400", 86400.0f}, {"86401", 300.0f}, {"1e9", 300.0f},
        {"1e10", 300.0f},  {"NaN", 300.0f}, {"inf", 300.0f},     {"60,5", 300.0f},  {"0.001", 0.001f},
    };
    for (const auto& c : cases) {
        GameSession session;
        // A value that is neither the default nor in the table shows that a refused rule sets the
        // round to 300 and does not leave the old time.
        session.roundTime = 123.0f;
        std::map<std::string, std::string> rules = {{"GameMode", "1"}};
        if (c.text) rules["RoundTime"] = c.text;
        session.readRoundTime(rules);
        EXPECT_EQ(session.roundTime, c.expected) << (c.text ? c.text : "(missing)");
    }
}

TEST_F(GameSessionTest, IsRoundTimeTakesOnlyFiniteRoundsUpToADay) {
    EXPECT_TRUE(GameSession::isRoundTime(0.5f));
    EXPECT_TRUE(GameSession::isRoundTime(86400.0f));
    // This is the next float above the limit, less than a hundredth of a second more, so the bound
    // is tested as inclusive and exact.
    EXPECT_FALSE(GameSession::isRoundTime(std::nextafter(86400.0f, 1e9f)));
    EXPECT_FALSE(GameSession::isRoundTime(0.0f));
    EXPECT_FALSE(GameSession::isRoundTime(-1.0f));
    EXPECT_FALSE(GameSession::isRoundTime(NAN));
    EXPECT_FALSE(GameSession::isRoundTime(INFINITY));
}

// A match's point value is bounded so that no whole game can saturate a 32-bit score: 1e9,
// which the rule reader takes, once made a 24-hour round's time bonus 2,147,483,647.
TEST_F(GameSessionTest, PointValuesRunFromZeroToWhatAWholeGameCanHold) {
    struct Case {
        float value;
        float expected;
    };
    // The fallback of 7 appears nowhere among the inputs, so a result of 7 can only mean refusal.
    // Zero is a valid point value, unlike a zero round time.
    const Case cases[] = {
        {0.0f, 0.0f},     {25.0f, 25.0f},    {10000.0f, 10000.0f}, {10000.5f, 7.0f},
        {1e9f, 7.0f},     {-1.0f, 7.0f},     {-0.0f, -0.0f},       {NAN, 7.0f},
        {INFINITY, 7.0f}, {-INFINITY, 7.0f}, {172800.0f, 7.0f},
    };
    for (const auto& c : cases) EXPECT_EQ(GameSession::pointValue(c.value, 7.0f), c.expected) << c.value;
    // The product is formed in double so that it cannot overflow: 10000 points over 86400 seconds
    // make 864 million, and twice that is still below the 32-bit maximum.
    const double wholeRoundBonus = double(GameSession::pointValueLimit) * GameSession::roundTimeLimit;
    EXPECT_LT(wholeRoundBonus * 2.0, 2147483647.0) << "room for the cards' points beside the time bonus";
}

namespace {

class GameSessionMatchTest : public app::test::BridgeFixture {};

}  // namespace

TEST_F(GameSessionMatchTest, FinishingReportsTheScoreOnlyInsideAMatch) {
    GameSession session;
    session.score = 1234.5f;
    session.finishGame();
    EXPECT_TRUE(fake->reportedScores.empty());
    fake->matchInProgress = true;
    session.finishGame();
    EXPECT_EQ(fake->reportedScores, std::vector<double>{1234.5}) << "the decimal score, unrounded";
    // The match flag is set again so that only the tournament switch can hold back the report.
    fake->matchInProgress = true;
    tourneyOn = false;
    session.finishGame();
    EXPECT_EQ(fake->reportedScores.size(), 1u) << "solo play reports nothing";
}

// Outside a tournament the solo round always; in one the game's own tournament round, or the
// default as a scene left it when the game has none.
TEST_F(GameSessionTest, TheRoundDefaultBySoloOrTournamentPlay) {
    struct Case {
        const char* name;
        GameSession::Rounds rounds;
        bool tourneyMode;
        float expected;
    };
    // A tournament round of 0 means that the game has none. The scene's 240 differs from both
    // configured rounds, so the expected number tells which source was used.
    const Case cases[] = {
        {"solo", {.tourney = 0.0f, .solo = 600.0f}, false, 600.0f},
        {"a tournament keeps the scene's default", {.tourney = 0.0f, .solo = 600.0f}, true, 240.0f},
        {"a tournament round of the game's own", {.tourney = 180.0f, .solo = 600.0f}, true, 180.0f},
        {"solo beside a tournament round", {.tourney = 180.0f, .solo = 600.0f}, false, 600.0f},
    };
    for (const auto& c : cases) {
        GameSession session(c.rounds);
        session.roundTimeDefault = 240.0f;  // a scene's override
        // Starting from 1 shows that the running time is set together with the default.
        session.roundTime = 1.0f;
        session.setRoundDefault(c.tourneyMode);
        EXPECT_EQ(session.roundTimeDefault, c.expected) << c.name;
        EXPECT_EQ(session.roundTime, c.expected) << c.name;
    }
}
