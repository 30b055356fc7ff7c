/*
 * Checks the rules and scoring of a Pyramid session: default values by mode, which match rules are
 * accepted, pair points, recycle costs and the bonuses at the end. Most tests work on a bare
 * session with no table, setting its public counters and comparing both the returned amount and
 * the running score. Pair scoring also needs cards with an origin, which the DealtCards fixture
 * makes in a test engine. The active-game slot is shared by the whole process, so the test that
 * fills it also empties it.
 */
#include "games/pyramid/PyramidGameSession.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <string>

#include "cards/table/CardStack.h"
#include "cards/table/PlayingCard.h"
#include "tests/support/TestEngine.h"

using cards::CardStack;
using cards::PlayingCard;
using pyramid::PyramidGameSession;
using PairType = PyramidGameSession::PairType;

namespace {

using Rules = std::map<std::string, std::string>;

// Passing true selects the match defaults, with a round of 240 seconds where a solo game has 600.
// The caller must keep the returned pointer for as long as it uses a reference to the session.
std::unique_ptr<PyramidGameSession> matchSession() {
    auto session = std::make_unique<PyramidGameSession>();
    session->setDefaultParams(true);
    return session;
}

// Cards dealt to a pyramid pile or to the stock, which keep that origin wherever they lie.
class DealtCards : public ::testing::Test {
protected:
    // Only the pyramid pile is marked Table, which sets it apart from the stock as an origin. The
    // cell is a Foundation pile, to show that a card's present place does not decide its points.
    void SetUp() override {
        pyramidPile = &t.create("pile").addComponent<CardStack>();
        pyramidPile->type = CardStack::StackType::Table;
        stock = &t.create("stock").addComponent<CardStack>();
        holdingCell = &t.create("cell").addComponent<CardStack>();
        holdingCell->type = CardStack::StackType::Foundation;
    }
    // Sets only the origin and puts the card in no pile, so a test can place it elsewhere without
    // changing where it counts as dealt.
    PlayingCard* dealtTo(CardStack* origin) {
        auto* card = &t.create("card").addComponent<PlayingCard>();
        card->setOrigin(origin);
        return card;
    }
    // The pointers below own nothing: they refer to components of objects created in this engine
    // and are good only while it lives.
    testing_support::TestEngine t;
    CardStack* pyramidPile = nullptr;
    CardStack* stock = nullptr;
    CardStack* holdingCell = nullptr;
};

}  // namespace

TEST(PyramidGameSessionTest, TheActiveSlotReadsAsPyramidsOnlyWhileItHoldsAPyramidSession) {
    auto session = std::make_shared<PyramidGameSession>();
    PyramidGameSession::setActiveGame(session);
    EXPECT_EQ(PyramidGameSession::ActiveGame(), session);
    // A plain session put in through the base class fills the same slot, so the Pyramid getter
    // must check the type and return null instead of a wrongly typed pointer.
    cards::GameSession::setActiveGame(std::make_shared<cards::GameSession>());
    EXPECT_EQ(PyramidGameSession::ActiveGame(), nullptr);
    // The slot outlives the test, so it is emptied to keep this session from reaching later ones.
    cards::GameSession::setActiveGame(nullptr);
}

TEST(PyramidGameSessionTest, RoundTimeByMode) {
    PyramidGameSession solo;
    solo.setDefaultParams(false);
    EXPECT_EQ(solo.roundTime, 600.0f);
    EXPECT_EQ(solo.roundTimeDefault, 600.0f);
    EXPECT_EQ(matchSession()->roundTime, 240.0f);
    EXPECT_EQ(matchSession()->roundTimeDefault, 240.0f);
}

TEST(PyramidGameSessionTest, DefaultParamsUndoAnEarlierMatch) {
    auto owner = matchSession();
    PyramidGameSession& session = *owner;
    session.addSolitaireParams(Rules{{"DrawCards", "1"}, {"ScorePairTable", "0"}, {"FreeRedraws", "4"}});
    // Each of the three rules was moved off its default, so a value that setDefaultParams() failed
    // to reset would carry over into the next match.
    session.setDefaultParams(true);
    EXPECT_EQ(session.drawCards, 3);
    EXPECT_EQ(session.scorePtsScoreTablePair, 150.0f);
    EXPECT_EQ(session.freeRedraws, 0);
}

TEST(PyramidGameSessionTest, MatchRulesAreTakenOnlyWhenTheyPassTheirTest) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        Rules rules;
        int drawCards;
        float roundTime;
        float tablePair;
        int freeRedraws;
    };
    // Zero is judged by rule: it is refused for cards per draw and for round time, but is a real
    // choice for points and free recycles. The round limit is one day, 86400 seconds, so 90000
    // falls outside it. A refused value leaves its default in place and does not stop the game.
    const Case cases[] = {
        {"absent keys keep the defaults", {}, 3, 240.0f, 150.0f, 0},
        {"zero draw cards keeps 3", {{"DrawCards", "0"}}, 3, 240.0f, 150.0f, 0},
        {"negative draw cards keeps 3", {{"DrawCards", "-2"}}, 3, 240.0f, 150.0f, 0},
        {"one draw card is taken", {{"DrawCards", "1"}}, 1, 240.0f, 150.0f, 0},
        {"a zero round keeps 240", {{"RoundTime", "0"}}, 3, 240.0f, 150.0f, 0},
        {"a round over a day keeps 240", {{"RoundTime", "90000"}}, 3, 240.0f, 150.0f, 0},
        {"a round is taken", {{"RoundTime", "90.5"}}, 3, 90.5f, 150.0f, 0},
        {"unparsable round keeps 240", {{"RoundTime", "soon"}}, 3, 240.0f, 150.0f, 0},
        {"zero pyramid pair points are taken", {{"ScorePairTable", "0"}}, 3, 240.0f, 0.0f, 0},
        {"negative points keep the default", {{"ScorePairTable", "-5"}}, 3, 240.0f, 150.0f, 0},
        {"huge points keep the default", {{"ScorePairTable", "1e12"}}, 3, 240.0f, 150.0f, 0},
        {"zero free recycles are taken", {{"FreeRedraws", "0"}}, 3, 240.0f, 150.0f, 0},
        {"free recycles are taken", {{"FreeRedraws", "2"}}, 3, 240.0f, 150.0f, 2},
    };
    for (const Case& c : cases) {
        // A new session for each case keeps an accepted value from passing for a default in the
        // next one.
        auto owner = matchSession();
        PyramidGameSession& session = *owner;
        session.addSolitaireParams(c.rules);
        EXPECT_EQ(session.drawCards, c.drawCards) << c.name;
        EXPECT_EQ(session.roundTime, c.roundTime) << c.name;
        EXPECT_EQ(session.scorePtsScoreTablePair, c.tablePair) << c.name;
        EXPECT_EQ(session.freeRedraws, c.freeRedraws) << c.name;
    }
    auto owner = matchSession();
    PyramidGameSession& session = *owner;
    // This overload takes numbers directly, so NaN arrives without any text parsing. Comparisons
    // such as less-than are false for NaN, so a check that only looks for values out of range
    // would let it through.
    session.addSolitaireParams(3, 100.0f, nan, nan, nan, nan, nan, nan, nan, 0);
    EXPECT_EQ(session.scorePtsGameDone, 200.0f) << "a value that is not a number keeps the default";
    EXPECT_EQ(session.scorePtsWasteToHand, 50.0f);
}

TEST(PyramidGameSessionTest, EachKeyReachesItsOwnValue) {
    // The arguments' order differs from the table's: a swap here would cross two values.
    auto owner = matchSession();
    PyramidGameSession& session = *owner;
    // The seven point rules get the values 1 to 7, so two that were crossed would fail both of
    // their checks below.
    session.addSolitaireParams(Rules{{"DrawCards", "2"},
                                     {"RoundTime", "120"},
                                     {"ScoreGameDone", "1"},
                                     {"ScorePairWaste", "2"},
                                     {"ScorePairMixed", "3"},
                                     {"ScorePairTable", "4"},
                                     {"ScoreTimeRemain", "5"},
                                     {"ScoreCardsRemain", "6"},
                                     {"ScoresWasteToHand", "7"},
                                     {"FreeRedraws", "8"}});
    EXPECT_EQ(session.drawCards, 2);
    EXPECT_EQ(session.roundTime, 120.0f);
    EXPECT_EQ(session.scorePtsGameDone, 1.0f);
    EXPECT_EQ(session.scorePtsScoreWastePair, 2.0f);
    EXPECT_EQ(session.scorePtsScoreMixedPair, 3.0f);
    EXPECT_EQ(session.scorePtsScoreTablePair, 4.0f);
    EXPECT_EQ(session.scorePtsTimeRemain, 5.0f);
    EXPECT_EQ(session.scorePtsCardsRemain, 6.0f);
    // The key for this value is spelled ScoresWasteToHand, with an s after Score, and is matched
    // in that spelling.
    EXPECT_EQ(session.scorePtsWasteToHand, 7.0f);
    EXPECT_EQ(session.freeRedraws, 8);
}

TEST_F(DealtCards, PairPointsGoByWhereEachCardWasDealt) {
    PlayingCard* pyramidA = dealtTo(pyramidPile);
    PlayingCard* pyramidB = dealtTo(pyramidPile);
    PlayingCard* stockA = dealtTo(stock);
    PlayingCard* stockB = dealtTo(stock);
    // A pyramid card parked in a holding cell is still the pyramid's.
    holdingCell->addCard(pyramidB, true);
    struct Case {
        const char* name;
        PlayingCard* c1;
        PlayingCard* c2;
        PairType type;
        float points;
    };
    // A pair scores 150 when both cards came from the pyramid, 100 when one did and 50 when
    // neither did. The order of the two cards makes no difference. A King has no partner, so the
    // second card is null and the King's own origin decides.
    const Case cases[] = {
        {"two pyramid cards", pyramidA, pyramidB, PairType::Table, 150.0f},
        {"pyramid and stock card", pyramidA, stockA, PairType::Mixed, 100.0f},
        {"stock and pyramid card", stockA, pyramidA, PairType::Mixed, 100.0f},
        {"two stock cards", stockA, stockB, PairType::Waste, 50.0f},
        {"a King dealt to the pyramid", pyramidA, nullptr, PairType::Table, 150.0f},
        {"a King dealt to the stock", stockA, nullptr, PairType::Waste, 50.0f},
    };
    for (const Case& c : cases) {
        PyramidGameSession session;
        // Starting at 10 and not at 0 shows that the points are added to the score, and that the
        // undo takes off exactly what was added.
        session.score = 10.0f;
        // getPairType() has a separate one-card form for Kings, while scorePair() and
        // undoScorePair() take the null second card themselves.
        EXPECT_EQ(c.c2 ? PyramidGameSession::getPairType(c.c1, c.c2) : PyramidGameSession::getPairType(c.c1),
                  c.type)
            << c.name;
        EXPECT_EQ(session.scorePair(c.c1, c.c2), c.points) << c.name;
        EXPECT_EQ(session.score, 10.0f + c.points) << c.name;
        EXPECT_EQ(session.undoScorePair(c.c1, c.c2), c.points) << c.name;
        EXPECT_EQ(session.score, 10.0f) << c.name;
    }
    PyramidGameSession session;
    session.score = 20.0f;
    // The full 150 is returned although only 20 could be taken, so the result is the pair's value
    // and not the change in score.
    EXPECT_EQ(session.undoScorePair(pyramidA, pyramidB), 150.0f);
    EXPECT_EQ(session.score, 0.0f) << "an undone pair never takes the score below 0";
}

TEST(PyramidGameSessionTest, RecycleCostAfterTheFreeRecycles) {
    PyramidGameSession session;
    session.freeRedraws = 2;
    session.score = 500.0f;
    EXPECT_EQ(session.freeDrawsLeft(), 2);
    EXPECT_EQ(session.scoreWasteToHand(), 0.0f);
    EXPECT_EQ(session.scoreWasteToHand(), 0.0f);
    EXPECT_EQ(session.score, 500.0f) << "the free recycles cost nothing";
    EXPECT_EQ(session.scoreWasteToHand(), 50.0f);
    EXPECT_EQ(session.score, 450.0f);
    EXPECT_EQ(session.redraws, 3);
    // The result is freeRedraws less redraws, 2 - 3 = -1, and is not held at 0. Code that asks
    // whether a free recycle is left must test for more than zero, not for nonzero.
    EXPECT_EQ(session.freeDrawsLeft(), -1);

    // This session keeps the default of no free recycles, so its first one is already charged.
    PyramidGameSession poor;
    poor.score = 30.0f;
    EXPECT_EQ(poor.scoreWasteToHand(), 50.0f) << "the nominal cost, though only 30 could be taken";
    EXPECT_EQ(poor.score, 0.0f);

    // One recycle was counted, so the first call brings redraws to 0 and the second must leave it
    // there.
    poor.undoRedraw();
    poor.undoRedraw();
    EXPECT_EQ(poor.redraws, 0) << "the count never goes below 0";
}

TEST(PyramidGameSessionTest, SolvedShareScalesBothEndBonuses) {
    struct Case {
        int solved;
        float share;
    };
    // The share is the cleared piles over 28, held between 0 and 1: 7 gives 0.25, 40 is cut to 1
    // and -3 is raised to 0.
    for (const Case c :
         {Case{0, 0.0f}, Case{7, 0.25f}, Case{14, 0.5f}, Case{28, 1.0f}, Case{40, 1.0f}, Case{-3, 0.0f}}) {
        // scoreFromCards adds up over calls, so each case needs its own session for the total to
        // equal a single card's bonus.
        PyramidGameSession session;
        session.solvedCards = c.solved;
        EXPECT_FLOAT_EQ(session.computeSolvedCardScale(), c.share) << c.solved;
        EXPECT_FLOAT_EQ(session.scoreCardRemain(), 50.0f * c.share) << c.solved;
        EXPECT_FLOAT_EQ(session.scoreFromCards, 50.0f * c.share) << c.solved;
    }

    PyramidGameSession byHand;
    byHand.solvedCards = 14;
    byHand.score = 1000.0f;
    EXPECT_FLOAT_EQ(byHand.scoreBonusTime(100.0f, 240.0f), 200.0f) << "0.5 x 100 s x 4";
    EXPECT_FLOAT_EQ(byHand.scoreFromTime, 200.0f);
    EXPECT_FLOAT_EQ(byHand.score, 1200.0f);

    PyramidGameSession timedOut;
    timedOut.solvedCards = 28;
    // At the full share, -0.2 seconds would otherwise give -0.8 points and lower the score.
    EXPECT_EQ(timedOut.scoreBonusTime(-0.2f, 240.0f), 0.0f) << "a clock run past zero is no penalty";
    // An endless remaining time gives no bonus, so the score stays a finite number.
    EXPECT_EQ(timedOut.computeTimeBonus(std::numeric_limits<float>::infinity(), 240.0f), 0.0f);
}

TEST(PyramidGameSessionTest, ClearingThePyramidWithTenCardsLeft) {
    PyramidGameSession session;
    session.solvedCards = 28;
    EXPECT_EQ(session.scoreGameDone(), 200.0f);
    for (int i = 0; i < 10; ++i) session.scoreCardRemain();
    // 200 for the finished game plus 10 cards at 50 each, with the share at 28/28. The sum is
    // checked before the time bonus of 1 x 10 x 4 = 40 is added.
    EXPECT_FLOAT_EQ(session.score, 700.0f);
    EXPECT_FLOAT_EQ(session.scoreFromCards, 500.0f);
    EXPECT_FLOAT_EQ(session.scoreBonusTime(10.0f, 240.0f), 40.0f) << "at the full share";
}

TEST(PyramidGameSessionTest, ResetClearsTheCountersButNotTheSolvedPiles) {
    PyramidGameSession session;
    session.score = 5.0f;
    session.redraws = 2;
    session.clearedStacks = 3;
    session.scoreFromCards = 4.0f;
    session.scoreFromTime = 6.0f;
    session.solvedCards = 9;
    session.resetScore();
    EXPECT_EQ(session.score, 0.0f);
    EXPECT_EQ(session.redraws, 0);
    EXPECT_EQ(session.clearedStacks, 0);
    EXPECT_EQ(session.scoreFromCards, 0.0f);
    EXPECT_EQ(session.scoreFromTime, 0.0f);
    // solvedCards survives the reset, so end bonuses computed afterwards would still be scaled by
    // 9/28 until the count is set again.
    EXPECT_EQ(session.solvedCards, 9);
}
