/*
 * Checks the Cribbage scoring rules on a bare session, without a table or a controller. Points
 * enter through the score operations, which sort them into the pegging, hands or muggins bucket
 * and stop the board at 71. The end steps then add a bonus, multiply the board by 100 and add the
 * time bonus, in that order. Match rules replace the default point values one by one when they are
 * in range. Most tests are tables whose rows each get a new session, so no row depends on the one
 * before.
 */
#include "games/cribbage/CribbageGameSession.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "games/cribbage/CribbageAudioModel.h"

namespace {

using cribbage::CribbageGameSession;
using Rules = std::map<std::string, std::string>;
using CribType = CribbageGameSession::CribScoreType;
using CribResult = CribbageGameSession::CribResult;

// The rules are set before the score is cleared. Each call returns a session of its own, which the
// caller owns.
std::unique_ptr<CribbageGameSession> session() {
    auto s = std::make_unique<CribbageGameSession>();
    s->setDefaultParams();
    s->resetScore();
    return s;
}

// The buckets after a step, for one comparison per row.
struct Buckets {
    float score, base, pegging, hands, muggins;
    // Compares all five values exactly. The expected numbers are small and can be held by a float
    // without rounding, so no tolerance is needed.
    bool operator==(const Buckets&) const = default;
};
Buckets buckets(const CribbageGameSession& s) {
    return {s.score, s.scoreBase, s.scorePegging, s.scoreHands, s.scoreMuggins};
}
// GoogleTest finds this operator through the namespace of Buckets and prints the five values when
// a comparison fails.
std::ostream& operator<<(std::ostream& os, const Buckets& b) {
    return os << "{score " << b.score << ", base " << b.base << ", pegging " << b.pegging << ", hands " << b.hands
              << ", muggins " << b.muggins << "}";
}

// The round and the point values in use, in the order of the match-rule keys.
std::array<float, 12> roundAndPoints(const CribbageGameSession& s) {
    // The legacy switch is a bool and is left out here, so the tests check it separately.
    return {s.roundTime,     s.scorePts15,   s.scorePts31,     s.scorePtsLastCard,
            s.scorePtsRun,   s.scorePtsPair, s.scorePtsTriple, s.scorePtsQuad,
            s.scorePtsFlush, s.scorePtsNibs, s.scorePtsNobs,   s.scorePtsTimeRemain};
}

// Checked by the compiler, so a changed base class stops the build and not just a test.
static_assert(std::is_base_of_v<app::SolitaireAudioModel, cribbage::CribbageAudioModel>,
              "the Cribbage sounds come on top of every game's");

}  // namespace

TEST(CribbageGameSessionTest, TheActiveSlotReadsAsCribbagesOnlyWhileItHoldsACribbageSession) {
    auto own = std::make_shared<CribbageGameSession>();
    CribbageGameSession::setActiveGame(own);
    EXPECT_EQ(CribbageGameSession::ActiveGame(), own);
    // The slot is shared by all games. With a plain session in it the Cribbage accessor returns
    // null and does not hand out an object of the wrong type.
    cards::GameSession::setActiveGame(std::make_shared<cards::GameSession>());
    EXPECT_EQ(CribbageGameSession::ActiveGame(), nullptr);
    // The slot outlives the test, so it is emptied here to keep the session from reaching the next
    // one.
    cards::GameSession::setActiveGame(nullptr);
}

TEST(CribbageGameSessionTest, ThePointTableByOperation) {
    struct Row {
        const char* name;
        // A lambda without captures converts to this plain function pointer. In the calls the
        // first flag stands for points from pegging and the second for missed points; with both
        // false the points belong to a counted hand.
        float (*op)(CribbageGameSession&);
        float points;
    };
    const Row rows[] = {
        {"fifteen", [](CribbageGameSession& s) { return s.score15(true, false); }, 2},
        {"thirty-one", [](CribbageGameSession& s) { return s.score31(true, false); }, 2},
        {"last card", [](CribbageGameSession& s) { return s.scoreLastCard(true, false); }, 1},
        {"pair", [](CribbageGameSession& s) { return s.scorePair(true, false); }, 2},
        {"three of a kind", [](CribbageGameSession& s) { return s.scoreTriple(true, false); }, 6},
        {"four of a kind", [](CribbageGameSession& s) { return s.scoreQuad(true, false); }, 12},
        {"run of four", [](CribbageGameSession& s) { return s.scoreRun(false, false, 4); }, 4},
        {"five-card flush", [](CribbageGameSession& s) { return s.scoreFlush(false, false, 5); }, 5},
        {"four-card flush", [](CribbageGameSession& s) { return s.scoreFlush(false, false, 4); }, 4},
        {"nibs", [](CribbageGameSession& s) { return s.scoreNibs(false, false); }, 2},
        {"nobs", [](CribbageGameSession& s) { return s.scoreNobs(false, false); }, 1},
    };
    for (const Row& row : rows) {
        // A new session per row makes the score equal to the single operation. A run or a flush
        // scores by its length: at the default of 1 a card, a run of four gives 4.
        auto s = session();
        EXPECT_EQ(row.op(*s), row.points) << row.name;
        EXPECT_EQ(s->score, row.points) << row.name;
        EXPECT_EQ(s->scoreBase, row.points) << row.name;
    }
}

TEST(CribbageGameSessionTest, CountedCombinationsScoreByKindIntoTheHandsBucket) {
    struct Row {
        CribType type;
        // Only runs and flushes depend on their length; the rows of the other kinds pass 0 and
        // still get their full points.
        int count;
        float points;
    };
    const Row rows[] = {
        {CribType::Crib15, 0, 2},   {CribType::CribPair, 0, 2},  {CribType::CribTrip, 0, 6},
        {CribType::CribQuad, 0, 12}, {CribType::CribRun, 3, 3},   {CribType::CribRun, 5, 5},
        {CribType::CribFlush, 4, 4}, {CribType::CribFlush, 5, 5}, {CribType::CribNibs, 0, 2},
        {CribType::CribNobs, 0, 1},  {CribType::CribNoScore, 0, 0},
    };
    for (const Row& row : rows) {
        auto s = session();
        // False means found, not missed, so the points must show up in the score, the base and the
        // hands bucket alike.
        const float got = s->scoreCribResult(CribResult(row.type, row.count), false);
        EXPECT_EQ(got, row.points) << static_cast<int>(row.type) << "/" << row.count;
        EXPECT_EQ(buckets(*s), (Buckets{row.points, row.points, 0, row.points, 0}))
            << static_cast<int>(row.type) << "/" << row.count;
    }
}

TEST(CribbageGameSessionTest, TheScoreStopsAt71AndMissedPointsNeverReachIt) {
    struct Row {
        const char* name;
        float before;
        float (*op)(CribbageGameSession&);
        // The operation returns what the combination is worth even when the board has less room: a
        // pair at 70 returns 2 but adds 1.
        float returned;
        // Pegging and hands add up to the base in every row, so the cap has to cut the bucket
        // together with the score. Muggins stands outside that sum and has no cap.
        Buckets after;
    };
    // Every row starts with its points on the board split 0 pegging / all hands.
    const Row rows[] = {
        {"a pair at 70 counts 1 of its 2", 70, [](CribbageGameSession& s) { return s.scorePair(true, false); }, 2,
         {71, 71, 1, 70, 0}},
        {"a fifteen at 69 fills the board exactly", 69,
         [](CribbageGameSession& s) { return s.score15(true, false); }, 2, {71, 71, 2, 69, 0}},
        {"nothing more counts at 71", 71,
         [](CribbageGameSession& s) { return s.scoreQuad(true, false); }, 12, {71, 71, 0, 71, 0}},
        {"a count at 65 adds to the hands bucket up to 71", 65,
         [](CribbageGameSession& s) { return s.scoreCribResult(CribResult(CribType::CribQuad), false); }, 12,
         {71, 71, 0, 71, 0}},
        {"a missed fifteen goes to muggins only", 10,
         [](CribbageGameSession& s) { return s.score15(false, true); }, 2, {10, 10, 0, 10, 2}},
        {"missed points count even at 71", 71,
         [](CribbageGameSession& s) { return s.scoreCribResult(CribResult(CribType::CribRun, 4), true); }, 4,
         {71, 71, 0, 71, 4}},
        {"a missed nothing records nothing", 10,
         [](CribbageGameSession& s) { return s.scoreCribResult(CribResult(CribType::CribNoScore), true); }, 0,
         {10, 10, 0, 10, 0}},
    };
    for (const Row& row : rows) {
        auto s = session();
        // With both flags false the starting points go to the hands bucket, which is why the
        // expected rows carry them there.
        s->trackScoreStats(false, false, row.before);
        EXPECT_EQ(row.op(*s), row.returned) << row.name;
        EXPECT_EQ(buckets(*s), row.after) << row.name;
    }
}

TEST(CribbageGameSessionTest, TheCapNeverTakesBackAFinishedGamesScore) {
    auto s = session();
    s->trackScoreStats(false, false, 71);
    s->scorePerfectGame();
    s->multiplyBaseScore();
    // The score came to 8100 as 71 + 1000 + 71 x 99. The base is still 71 and leaves no room, so
    // the 2 points are returned but added nowhere.
    ASSERT_EQ(s->score, 8100);
    // A late pegging step after the end must not collapse the reported score to 71.
    EXPECT_EQ(s->score15(true, false), 2);
    EXPECT_EQ(buckets(*s), (Buckets{8100, 71, 0, 71, 0}));
}

TEST(CribbageGameSessionTest, MatchRulesAreTakenOnlyWhenTheyPassTheirTest) {
    struct Row {
        const char* name;
        Rules rules;
        // A round must be above zero and no longer than a day, 86400 seconds. Points may be zero
        // and go up to 10000 inclusive, so the same "0" is refused for a round and taken for the
        // flush.
        float roundTime;
        float flush;
        float nibs;
        // The switch takes whole numbers from zero up, and anything above zero turns it on. A
        // fraction or a negative number leaves it as it was.
        bool legacy;
    };
    const Row rows[] = {
        {"absent keys keep the defaults", {}, 300, 1, 2, false},
        {"a round is taken", {{"RoundTime", "120"}}, 120, 1, 2, false},
        {"a zero round keeps 300", {{"RoundTime", "0"}}, 300, 1, 2, false},
        {"a negative round keeps 300", {{"RoundTime", "-5"}}, 300, 1, 2, false},
        {"a round over a day keeps 300", {{"RoundTime", "90000"}}, 300, 1, 2, false},
        {"a non-finite round keeps 300", {{"RoundTime", "inf"}}, 300, 1, 2, false},
        {"zero flush points are taken", {{"ScoreFlush", "0"}}, 300, 0, 2, false},
        {"negative flush points keep 1", {{"ScoreFlush", "-2"}}, 300, 1, 2, false},
        {"unreadable flush points keep 1", {{"ScoreFlush", "lots"}}, 300, 1, 2, false},
        {"huge flush points keep 1", {{"ScoreFlush", "1e12"}}, 300, 1, 2, false},
        {"flush points past the limit keep 1", {{"ScoreFlush", "10001"}}, 300, 1, 2, false},
        {"flush points at the limit are taken", {{"ScoreFlush", "10000"}}, 300, 10000, 2, false},
        {"not-a-number keeps 1", {{"ScoreFlush", "nan"}}, 300, 1, 2, false},
        {"fractional nibs are taken", {{"ScoreNibs", "2.5"}}, 300, 1, 2.5f, false},
        {"legacy 2 is on", {{"UseLegacyTimeBonus", "2"}}, 300, 1, 2, true},
        {"legacy 1 is on", {{"UseLegacyTimeBonus", "1"}}, 300, 1, 2, true},
        {"legacy 0 is off", {{"UseLegacyTimeBonus", "0"}}, 300, 1, 2, false},
        {"legacy with a fraction keeps off", {{"UseLegacyTimeBonus", "1.5"}}, 300, 1, 2, false},
        {"legacy negative keeps off", {{"UseLegacyTimeBonus", "-1"}}, 300, 1, 2, false},
    };
    for (const Row& row : rows) {
        auto s = session();
        s->addParams(row.rules);
        EXPECT_EQ(s->roundTime, row.roundTime) << row.name;
        // A match changes the round in use and not the default, even in the row that takes 120.
        EXPECT_EQ(s->roundTimeDefault, 300) << row.name;
        EXPECT_EQ(s->scorePtsFlush, row.flush) << row.name;
        EXPECT_EQ(s->scorePtsNibs, row.nibs) << row.name;
        EXPECT_EQ(s->useLegacyTimeBonus, row.legacy) << row.name;
    }
}

TEST(CribbageGameSessionTest, EveryKeyReachesItsOwnValueAndTheDefaultsComeBack) {
    auto s = session();
    // The point values are all different, so two keys that were swapped would show up in the
    // array.
    s->addParams(Rules{{"RoundTime", "200"},     {"Score15", "3"},    {"Score31", "4"},     {"ScoreLastCard", "5"},
                       {"ScoreRun", "6"},        {"ScorePair", "7"},  {"ScoreTriple", "8"}, {"ScoreQuad", "9"},
                       {"ScoreFlush", "10"},     {"ScoreNibs", "11"}, {"ScoreNobs", "12"},  {"ScoreTimeRemain", "13"},
                       {"UseLegacyTimeBonus", "1"}});
    EXPECT_EQ(roundAndPoints(*s), (std::array<float, 12>{200, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_TRUE(s->useLegacyTimeBonus);

    // Going back to the defaults must also undo the legacy switch, or the rules of one match would
    // carry over into the next game.
    s->setDefaultParams();
    EXPECT_EQ(roundAndPoints(*s), (std::array<float, 12>{300, 2, 2, 1, 1, 2, 6, 12, 1, 2, 1, 5}));
    EXPECT_FALSE(s->useLegacyTimeBonus);
}

// The positional reader takes its arguments in the order of the match-rule keys, and a match's
// round falls back to the game's own 300 s whatever the default says then.
TEST(CribbageGameSessionTest, ThePositionalReaderTakesItsValuesInOrderWithTheGamesRound) {
    // Made directly and not by session(), to show that a new object already holds the defaults
    // before setDefaultParams is called.
    CribbageGameSession fresh;
    EXPECT_EQ(fresh.roundTime, 300.0f);
    EXPECT_EQ(fresh.scorePtsQuadDefault, 12.0f);
    EXPECT_EQ(fresh.scorePtsQuad, 12.0f);

    auto s = session();
    // A value that no game uses, so the check after the call can tell whether the reader wrote the
    // default back to 300.
    s->roundTimeDefault = 999.0f;
    s->addParams(200.0f, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 2);
    EXPECT_EQ(roundAndPoints(*s), (std::array<float, 12>{200, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_TRUE(s->useLegacyTimeBonus);
    EXPECT_EQ(s->roundTimeDefault, 300.0f);

    s->roundTimeDefault = 999.0f;
    // Every value here is out of range except the final 0, which is a valid "off". The round falls
    // back to 300 and not to the 999 just set, and 10001 lies one past the limit for points.
    s->addParams(0.0f, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 10001, 0);
    EXPECT_EQ(s->roundTime, 300.0f);
    EXPECT_EQ(s->roundTimeDefault, 300.0f);
    EXPECT_EQ(s->scorePts15, 2.0f);
    EXPECT_EQ(s->scorePtsTimeRemain, 5.0f);
    EXPECT_FALSE(s->useLegacyTimeBonus);
}

TEST(CribbageGameSessionTest, ResetClearsTheCountersAndKeepsTheRulesAndTheCount) {
    auto s = session();
    s->addParams(Rules{{"ScoreFlush", "3"}});
    // The steps from here on give the counters values other than zero, so the zeros expected below
    // prove that they were cleared.
    s->trackScoreStats(true, false, 20);
    s->score15(false, true);
    s->scoreStrike();
    s->nextStage();
    s->scoreNoBustGame();
    s->scoreBonusTime(26, 10, 300);
    // The running count of the pegging is no part of the score, and resetScore() leaves it alone.
    s->playedCardValue = 12;
    s->resetScore();
    EXPECT_EQ(buckets(*s), (Buckets{0, 0, 0, 0, 0}));
    EXPECT_EQ(s->scoreBonus, 0);
    EXPECT_EQ(s->scoreFromTime, 0);
    EXPECT_EQ(s->solvedCards, 0);
    EXPECT_EQ(s->strikes, 0);
    EXPECT_EQ(s->stage, 0);
    EXPECT_EQ(s->stageMax, 4);
    // The rule taken from the match is kept, so a game can be restarted under the same match
    // rules.
    EXPECT_EQ(s->scorePtsFlush, 3);
    EXPECT_EQ(s->playedCardValue, 12);
}

TEST(CribbageGameSessionTest, TheFinalScoreIsTheBoardTimes100WithTheEndBonusAndTheTimeBonus) {
    struct Row {
        const char* name;
        float board;
        int strikes;
        int cards;  // what the controller passes: 52 at 71 without the legacy switch, else its done pile
        float timeLeft;
        float bonus;
        float fromTime;
        // Follows board x 100 + bonus + time, where the time part is seconds x 5 x cards / 52. For
        // the third row that is 20 x 5 x 26 / 52 = 50, and 6000 + 100 + 50 = 6150.
        float final;
    };
    const Row rows[] = {
        {"71 with no strike and 40 s left", 71, 0, 52, 40, 1000, 200, 8300},
        {"71 with a strike", 71, 1, 52, 40, 0, 200, 7300},
        {"out of cards at 60 with no strike", 60, 0, 26, 20, 100, 50, 6150},
        {"no time left gives no time bonus", 50, 0, 30, 0, 100, 0, 5100},
        {"a clock past zero is no penalty", 50, 0, 30, -3, 100, 0, 5100},
        {"a done pile above 52 scales at most 1", 30, 1, 60, 10, 0, 50, 3050},
    };
    for (const Row& row : rows) {
        auto s = session();
        s->trackScoreStats(false, false, row.board);
        for (int i = 0; i < row.strikes; ++i) s->scoreStrike();
        // The end steps as the controller runs them.
        if (s->strikes == 0) {
            // The choice of bonus has to come first: the bonus and the multiplication both lift
            // the score past 71, and the comparison would then take any game for a perfect one.
            if (s->score < CribbageGameSession::MaxPegScore) {
                EXPECT_EQ(s->scoreNoBustGame(), 100) << row.name;
            } else {
                EXPECT_EQ(s->scorePerfectGame(), 1000) << row.name;
            }
        }
        // It returns what it added, 99 times the board, since the board is in the score once
        // already. The bonus added before is not multiplied: 71 gives 7029, and 71 + 1000 + 7029 =
        // 8100.
        EXPECT_EQ(s->multiplyBaseScore(), row.board * 99) << row.name;
        // The time bonus is added after the multiplication, so its points count once and not a
        // hundred times.
        EXPECT_EQ(s->scoreBonusTime(row.cards, row.timeLeft, 300), row.fromTime) << row.name;
        EXPECT_EQ(s->scoreBonus, row.bonus) << row.name;
        EXPECT_EQ(s->scoreFromTime, row.fromTime) << row.name;
        EXPECT_EQ(s->score, row.final) << row.name;
    }
}

TEST(CribbageGameSessionTest, TheTimeBonusAloneLeavesTheScore) {
    auto s = session();
    s->trackScoreStats(false, false, 10);
    s->solvedCards = 13;
    // 13 of 52 cards give a scale of 0.25, and 100 seconds x 5 x 0.25 makes the 125 below.
    EXPECT_EQ(s->computeSolvedCardScale(), 0.25f);
    EXPECT_EQ(s->computeTimeBonus(100, 300), 125);
    EXPECT_EQ(s->scoreFromTime, 125);
    // computeTimeBonus() records its result in scoreFromTime only; scoreBonusTime() is the one
    // that also adds it to the score.
    EXPECT_EQ(s->score, 10);
    EXPECT_EQ(s->getScoreMultiplier(), 100);
    // The board takes 61 of these 100 points and stands at 71. The bonus then lifts the score to
    // 171, and the clamp brings it back to 71.
    s->trackScoreStats(false, false, 100);
    s->scoreNoBustGame();
    s->clampScoreToMaxPeg();
    EXPECT_EQ(s->score, 71);
}

TEST(CribbageGameSessionTest, ResultsCarryTheirCardIndicesByForm) {
    struct Row {
        const char* name;
        // Each row calls a different overload of setCards(), and all of them have to fill the same
        // list of indices.
        void (*fill)(CribResult&);
        std::vector<int> cards;
    };
    const Row rows[] = {
        {"one card", [](CribResult& r) { r.setCards(3); }, {3}},
        {"five cards", [](CribResult& r) { r.setCards(0, 1, 2, 3, 4); }, {0, 1, 2, 3, 4}},
        {"a pair", [](CribResult& r) { r.setCards(std::array{1, 2}); }, {1, 2}},
        {"a triple", [](CribResult& r) { r.setCards(std::array{0, 1, 2}); }, {0, 1, 2}},
        {"four", [](CribResult& r) { r.setCards(foundation::Vector4Int(1, 2, 3, 4)); }, {1, 2, 3, 4}},
        {"a list", [](CribResult& r) { r.setCards(std::vector{0, 2, 4}); }, {0, 2, 4}},
        {"a list of six keeps five", [](CribResult& r) { r.setCards(std::vector{5, 4, 3, 2, 1, 0}); },
         {5, 4, 3, 2, 1}},
    };
    for (const Row& row : rows) {
        CribResult r(CribType::CribRun, 3);
        // The 3 given to the constructor is the length of the run, not a number of cards, so the
        // result has no cards until setCards() is called.
        EXPECT_EQ(r.numCards, 0) << row.name;
        row.fill(r);
        // Copied into a vector to compare length and order together. A result holds at most five
        // indices, as many as a hand of four with the starter, so a list of six loses its last.
        EXPECT_EQ(std::vector<int>(r.cardIndices().begin(), r.cardIndices().end()), row.cards) << row.name;
    }
}
