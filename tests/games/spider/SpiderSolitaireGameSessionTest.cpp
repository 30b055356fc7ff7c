/*
 * Checks how a Spider session takes its parameters, keeps score and shares the active-game slot. A
 * test starts from setDefaultParams, which fills the fields, then may lay match rules over them
 * with addSolitaireParams; a value that fails its test leaves the default standing. The scoring
 * calls add to the session's running score and return the points of the step, so tests compare
 * both the return value and the total. Sessions are local to each test, but the active slot is
 * static and outlives them, which is why the fixture clears it on both sides of a test.
 */
#include "games/spider/SpiderSolitaireGameSession.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>

using spider::SpiderSolitaireGameSession;
using Rules = std::map<std::string, std::string>;

namespace {

const cards::Card spade{cards::Card::Value::Five, cards::Card::Suit::Spades};

class SpiderSolitaireGameSessionTest : public ::testing::Test {
protected:
    // The slot is static, so a session left in it by another test would still be there; clearing
    // before and after keeps the tests independent of their order.
    void SetUp() override { cards::GameSession::setActiveGame(nullptr); }
    void TearDown() override { cards::GameSession::setActiveGame(nullptr); }
};

}  // namespace

TEST_F(SpiderSolitaireGameSessionTest, DefaultsAndTheRoundOfEachMode) {
    SpiderSolitaireGameSession tourney;
    tourney.setDefaultParams(true);
    EXPECT_FLOAT_EQ(tourney.roundTime, 300.0f);
    EXPECT_FLOAT_EQ(tourney.roundTimeDefault, 300.0f);
    EXPECT_EQ(tourney.suits, 1);
    EXPECT_FLOAT_EQ(tourney.scorePtsSolvedStack, 200.0f);
    EXPECT_FLOAT_EQ(tourney.scorePtsGameDone, 200.0f);
    EXPECT_FLOAT_EQ(tourney.scorePtsTableFlip, 50.0f);
    EXPECT_FLOAT_EQ(tourney.scorePtsTimeRemain, 4.0f);
    EXPECT_FLOAT_EQ(tourney.scorePtsUndoFlipCost, 20.0f);

    SpiderSolitaireGameSession solo;
    solo.setDefaultParams(false);
    EXPECT_FLOAT_EQ(solo.roundTime, 600.0f);
    EXPECT_FLOAT_EQ(solo.roundTimeDefault, 600.0f) << "outside a tournament the default becomes 600 too";
}

TEST_F(SpiderSolitaireGameSessionTest, AValueOfAnEarlierMatchNeverOutlivesItsGame) {
    SpiderSolitaireGameSession session;
    session.setDefaultParams(true);
    // All three values differ from the defaults of 50, 300 and 1, so the second setDefaultParams
    // has something to put back.
    session.addSolitaireParams(Rules{{"ScoreTableFlip", "7"}, {"RoundTime", "120"}, {"Suits", "4"}});
    // Proves that the rules were really taken; without it the checks below would pass even if
    // addSolitaireParams did nothing.
    ASSERT_FLOAT_EQ(session.scorePtsTableFlip, 7.0f);
    session.setDefaultParams(true);
    EXPECT_FLOAT_EQ(session.scorePtsTableFlip, 50.0f);
    EXPECT_FLOAT_EQ(session.roundTime, 300.0f);
    EXPECT_EQ(session.suits, 1);
}

TEST_F(SpiderSolitaireGameSessionTest, MatchRulesAreTakenOnlyWhenTheyPassTheirTest) {
    struct Case {
        const char* name;
        const char* key;
        const char* text;  // null: the key is absent
        // A pointer to member lets one table read a different field of the session in each case.
        float SpiderSolitaireGameSession::*field;
        float expected;
    };
    using S = SpiderSolitaireGameSession;
    // Points accept 0 while a round time must be above 0 and at most 86400 seconds. 1e30 is a
    // finite float and is still refused, so being finite is not enough: points have an upper bound
    // too.
    const Case cases[] = {
        {"a flip worth 0 is taken", "ScoreTableFlip", "0", &S::scorePtsTableFlip, 0.0f},
        {"absent keeps 50", "ScoreTableFlip", nullptr, &S::scorePtsTableFlip, 50.0f},
        {"negative keeps the default", "ScoreTableFlip", "-5", &S::scorePtsTableFlip, 50.0f},
        {"unparsable keeps the default", "ScoreSolvedStack", "lots", &S::scorePtsSolvedStack, 200.0f},
        {"non-finite keeps the default", "ScoreSolvedStack", "inf", &S::scorePtsSolvedStack, 200.0f},
        {"NaN keeps the default", "ScoreGameDone", "nan", &S::scorePtsGameDone, 200.0f},
        {"huge keeps the default", "ScoreGameDone", "1e30", &S::scorePtsGameDone, 200.0f},
        {"invariant decimal point", "ScoreTimeRemain", "2.5", &S::scorePtsTimeRemain, 2.5f},
        {"a decimal comma is unreadable", "ScoreTimeRemain", "2,5", &S::scorePtsTimeRemain, 4.0f},
        {"undo cost 0 is taken", "ScoreUndoFlipCost", "0", &S::scorePtsUndoFlipCost, 0.0f},
        {"round time taken", "RoundTime", "120", &S::roundTime, 120.0f},
        {"round time 0 keeps 300", "RoundTime", "0", &S::roundTime, 300.0f},
        {"negative round time keeps 300", "RoundTime", "-60", &S::roundTime, 300.0f},
        {"absent round time keeps 300", "RoundTime", nullptr, &S::roundTime, 300.0f},
        {"a round over 24 hours keeps 300", "RoundTime", "86401", &S::roundTime, 300.0f},
        {"a round of 24 hours is taken", "RoundTime", "86400", &S::roundTime, 86400.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpiderSolitaireGameSession session;
        // Defaults go in first, because a refused rule writes nothing and the field then shows
        // what was there before.
        session.setDefaultParams(true);
        Rules rules;
        // With a null text the map stays empty, which tests a missing key and not a key with an
        // empty value.
        if (c.text) rules[c.key] = c.text;
        session.addSolitaireParams(rules);
        EXPECT_FLOAT_EQ(session.*c.field, c.expected);
    }
}

TEST_F(SpiderSolitaireGameSessionTest, SuitsAreStoredAndNothingElseChanges) {
    struct Case {
        const char* text;
        int expected;
    };
    // The text must be a whole number of at least 1. "2.5" gives 1 and not 2, so the value is
    // refused as a whole and not cut down to its integer part.
    for (const Case& c : {Case{"4", 4}, Case{"0", 1}, Case{"-2", 1}, Case{"two", 1}, Case{"2.5", 1}}) {
        SCOPED_TRACE(c.text);
        SpiderSolitaireGameSession session;
        session.setDefaultParams(true);
        session.addSolitaireParams(Rules{{"Suits", c.text}});
        EXPECT_EQ(session.suits, c.expected);
        EXPECT_EQ(session.suitsDefault, 1);
        EXPECT_FLOAT_EQ(session.scorePtsTableFlip, 50.0f);
    }
}

TEST_F(SpiderSolitaireGameSessionTest, DirectParametersRejectNonFinitePoints) {
    SpiderSolitaireGameSession session;
    session.setDefaultParams(false);
    const float inf = std::numeric_limits<float>::infinity();
    // The first and the last argument are good and the five between are not. Each is judged on its
    // own: the 2 and the 3 are stored although the values between them are refused.
    session.addSolitaireParams(2, inf, inf, -inf, std::numeric_limits<float>::quiet_NaN(), 1e9f, 3.0f);
    EXPECT_EQ(session.suits, 2);
    EXPECT_FLOAT_EQ(session.roundTime, 600.0f);
    EXPECT_FLOAT_EQ(session.scorePtsSolvedStack, 200.0f);
    EXPECT_FLOAT_EQ(session.scorePtsGameDone, 200.0f);
    EXPECT_FLOAT_EQ(session.scorePtsTableFlip, 50.0f);
    EXPECT_FLOAT_EQ(session.scorePtsTimeRemain, 4.0f) << "more than a whole game's score can hold";
    EXPECT_FLOAT_EQ(session.scorePtsUndoFlipCost, 3.0f);
    EXPECT_FLOAT_EQ(session.scorePtsUndoFlipCostDefault, 20.0f) << "defaults never change";
}

TEST_F(SpiderSolitaireGameSessionTest, EveryScoreStep) {
    SpiderSolitaireGameSession session;
    session.setDefaultParams(false);
    // The running total goes 50, then two stacks of 200 make 450, then the finished game makes
    // 650.
    EXPECT_FLOAT_EQ(session.scoreCardTableFlip(spade), 50.0f);
    EXPECT_FLOAT_EQ(session.score, 50.0f);
    EXPECT_FLOAT_EQ(session.scoreSolvedStack(), 200.0f);
    EXPECT_FLOAT_EQ(session.scoreSolvedStack(), 200.0f);
    EXPECT_EQ(session.solvedStacks, 2);
    EXPECT_FLOAT_EQ(session.score, 450.0f);
    EXPECT_FLOAT_EQ(session.scoreGameDone(), 200.0f);
    EXPECT_FLOAT_EQ(session.score, 650.0f);

    // Set by hand below the flip's 50 points, so that 30 - 50 = -20 has to be held at 0. The call
    // still returns the full 50, not the 30 that really came off.
    session.score = 30.0f;
    EXPECT_FLOAT_EQ(session.undoScoreCardTableFlip(spade), 50.0f);
    EXPECT_FLOAT_EQ(session.score, 0.0f) << "never below 0";

    session.scoreFromTime = 12.0f;
    // solvedStacks is still 2 from the steps above, so the reset has three values to clear.
    session.resetScore();
    EXPECT_FLOAT_EQ(session.score, 0.0f);
    EXPECT_FLOAT_EQ(session.scoreFromTime, 0.0f);
    EXPECT_EQ(session.solvedStacks, 0);
}

TEST_F(SpiderSolitaireGameSessionTest, UndoRestoresTheEarlierScoreAndChargesForAFlip) {
    struct Case {
        const char* name;
        float before;
        bool flipped;
        float expected;
    };
    for (const Case& c : {Case{"no flip: exactly the earlier score", 10.0f, false, 10.0f},
                          Case{"a flip from 10 floors at 0", 10.0f, true, 0.0f},
                          Case{"a flip from 500 costs 20", 500.0f, true, 480.0f},
                          Case{"no flip from 0", 0.0f, false, 0.0f}}) {
        SCOPED_TRACE(c.name);
        SpiderSolitaireGameSession session;
        session.setDefaultParams(false);
        session.score = c.before;
        // The flip lifts the score by 50 before the undo: 10 becomes 60, and 500 becomes 550.
        if (c.flipped) session.scoreCardTableFlip(spade);
        // Undo goes back to the score handed in and does not subtract the flip's 50; a flip then
        // costs 20 more. From 500 that gives 500 - 20 = 480, and from 10 it gives -10, held at 0.
        session.undoScore(c.before, c.flipped);
        EXPECT_FLOAT_EQ(session.score, c.expected);
    }
}

TEST_F(SpiderSolitaireGameSessionTest, TheTimeBonusFallsWithTheCubeOfTheCardsLeftDown) {
    struct Case {
        int faceDown;
        float seconds;
        float expected;
    };
    // The bonus is (1 - (down / 30)^3) x 4 x seconds. With 15 cards down it is (1 - 0.125) x 4 x
    // 100 = 350, and with 30 down nothing is left.
    for (const Case& c : {Case{15, 100.0f, 350.0f}, Case{0, 100.0f, 400.0f}, Case{30, 100.0f, 0.0f},
                          Case{10, 90.0f, (1.0f - 1.0f / 27.0f) * 4.0f * 90.0f}, Case{0, 0.0f, 0.0f}}) {
        SCOPED_TRACE(c.faceDown);
        SpiderSolitaireGameSession session;
        session.setDefaultParams(false);
        session.score = 100.0f;
        EXPECT_NEAR(session.computeTimeBonus(c.seconds, 600.0f, c.faceDown), c.expected, 1e-3f);
        EXPECT_FLOAT_EQ(session.score, 100.0f) << "computing alone leaves the score";
        // The round length is 1 here and was 600 above, yet the same bonus is expected. Unlike
        // computeTimeBonus, this call also stores the bonus in scoreFromTime and adds it to the
        // score.
        EXPECT_NEAR(session.scoreBonusTime(c.seconds, 1.0f, c.faceDown), c.expected, 1e-3f)
            << "the round's length plays no part";
        EXPECT_NEAR(session.scoreFromTime, c.expected, 1e-3f);
        EXPECT_NEAR(session.score, 100.0f + c.expected, 1e-3f);
    }
}

TEST_F(SpiderSolitaireGameSessionTest, TheActiveSlotIsSpidersOnlyWhileItHoldsASpiderSession) {
    EXPECT_FALSE(SpiderSolitaireGameSession::ActiveGame());
    auto spider = std::make_shared<SpiderSolitaireGameSession>();
    // Both classes look at one slot: the session set through Spider's name also comes back from
    // the base class.
    SpiderSolitaireGameSession::setActiveGame(spider);
    EXPECT_EQ(SpiderSolitaireGameSession::ActiveGame(), spider);
    EXPECT_EQ(cards::GameSession::ActiveGame(), spider);
    // Replaces the Spider session with a plain one. The slot is then filled, but Spider's accessor
    // must return null for a session of another type.
    cards::GameSession::setActiveGame(std::make_shared<cards::GameSession>());
    EXPECT_FALSE(SpiderSolitaireGameSession::ActiveGame()) << "another game's session is not Spider's";
}
