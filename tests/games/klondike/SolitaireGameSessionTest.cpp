/*
 * Checks how a Klondike session takes in its rules and keeps its score. Settings come in pairs, a
 * default and a value in use: setDefaultParams copies the first over the second, and
 * addSolitaireParams then replaces what it accepts, so the calls must come in that order. The
 * scoring methods change the score at once and return the amount applied, which is less than the
 * full cost when a loss stops at 0. Apart from the first test, which uses the static active slot,
 * the tests build sessions of their own and share no state.
 */
#include "games/klondike/SolitaireGameSession.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>

using cards::Card;
using klondike::SolitaireGameSession;
using Value = Card::Value;
using Suit = Card::Suit;

namespace {

using Rules = std::map<std::string, std::string>;

Card of(Value val) { return Card(val, Suit::Hearts); }

// A session with the defaults in use, as the controller makes it in a match.
std::unique_ptr<SolitaireGameSession> matchSession() {
    auto session = std::make_unique<SolitaireGameSession>();
    // True selects tournament mode, where the round time in use comes from roundTimeDefault, 300 s
    // here. False would force 600 s, and the rows that expect a fallback to 300 would fail.
    session->setDefaultParams(true);
    return session;
}

}  // namespace

TEST(SolitaireGameSessionTest, TheActiveSlotReadsAsKlondikesOnlyWhileItHoldsAKlondikeSession) {
    auto klondikeSession = std::make_shared<SolitaireGameSession>();
    SolitaireGameSession::setActiveGame(klondikeSession);
    EXPECT_EQ(SolitaireGameSession::ActiveGame(), klondikeSession);
    EXPECT_EQ(cards::GameSession::ActiveGame(), klondikeSession);

    // A plain base session in the slot is a valid active game, so the Klondike accessor has to
    // check the type and give null instead of a pointer to the wrong class.
    cards::GameSession::setActiveGame(std::make_shared<cards::GameSession>());
    EXPECT_EQ(SolitaireGameSession::ActiveGame(), nullptr) << "another game's session is not Klondike's";
    // The slot is static and outlives the test, so it is emptied to keep this session from
    // reaching the tests that follow.
    cards::GameSession::setActiveGame(nullptr);
}

TEST(SolitaireGameSessionTest, RoundTimeByMode) {
    SolitaireGameSession solo;
    solo.roundTimeDefault = 240.0f;  // a scene override
    solo.setDefaultParams(false);
    EXPECT_EQ(solo.roundTime, 600.0f) << "solo rounds last 600 s whatever the scene sets";
    // Solo mode overwrites the default too: the 240 is gone, not just passed over.
    EXPECT_EQ(solo.roundTimeDefault, 600.0f);

    SolitaireGameSession match;
    EXPECT_EQ(match.roundTimeDefault, 300.0f);
    match.setDefaultParams(true);
    EXPECT_EQ(match.roundTime, 300.0f);
    match.roundTimeDefault = 240.0f;
    // Changing the default leaves roundTime alone, as it is a separate field; the new 240 counts
    // only once this second call copies it.
    match.setDefaultParams(true);
    EXPECT_EQ(match.roundTime, 240.0f) << "a scene override holds in tournament mode";
}

TEST(SolitaireGameSessionTest, DefaultParamsOverwriteTheValuesInUse) {
    SolitaireGameSession session;
    // Both values differ from the built-in 3, so the test can tell a copy of these fields from a
    // reset to constants.
    session.drawCardsDefault = 1;
    session.freeRedrawsDefault = 0;
    session.addSolitaireParams(Rules{{"DrawCards", "5"}, {"ScoreTableFlip", "7"}, {"MinMoves", "30"}});
    EXPECT_EQ(session.drawCards, 5);
    // Run after the match rules, this call wipes them: draws go from 5 to the default 1, the flip
    // points from 7 back to 20 and the minimum moves from 30 back to 0.
    session.setDefaultParams(true);
    EXPECT_EQ(session.drawCards, 1);
    EXPECT_EQ(session.freeRedraws, 0);
    EXPECT_EQ(session.scorePtsTableFlip, 20.0f);
    EXPECT_EQ(session.minDeckMoves, 0);
}

// Every key of the match rules with the texts a match may carry. Each row: the rule's text
// ("" for a missing key) and the value in use it leads to.
TEST(SolitaireGameSessionTest, MatchRulesIntake) {
    struct Case {
        const char* key;
        const char* text;
        // A float, so that whole and decimal rules share one column. The values are exact in a
        // float, which is why a plain equality check is enough.
        float expected;
        const char* why;
    };
    // Zero depends on the key. For DrawCards and RoundTime it falls back to the default, 3 and
    // 300, while for ScoreFoundationPerValue and FreeRedraws it is a real value and only a
    // negative one falls back. The upper limit for RoundTime is 24 hours, 86400 s, so 90000 is
    // refused and 300 stays.
    const Case cases[] = {
        {"DrawCards", "", 3, "missing"},
        {"DrawCards", "1", 1, "one-card draws"},
        {"DrawCards", "0", 3, "0 keeps the default"},
        {"DrawCards", "-2", 3, "negative"},
        {"DrawCards", "three", 3, "unparsable"},
        {"DrawCards", "2.5", 3, "not whole"},
        {"DrawCards", "1e12", 3, "huge"},
        {"RoundTime", "240", 240, "a 240 s round"},
        {"RoundTime", "0", 300, "0 keeps the default"},
        {"RoundTime", "-5", 300, "negative"},
        {"RoundTime", "90000", 300, "above 24 hours"},
        {"RoundTime", "nan", 300, "not a number"},
        {"RoundTime", "inf", 300, "not finite"},
        {"ScoreFoundationPerValue", "0", 0, "0 switches the points off"},
        {"ScoreFoundationPerValue", "-1", 10, "-1 keeps the default"},
        {"ScoreFoundationPerValue", "12.5", 12.5f, "decimals"},
        {"ScoreFoundationPerFace", "15", 15, ""},
        {"ScoreTableToFoundation", "5", 5, ""},
        {"ScoreWasteToFoundation", "nan", 20, "not a number"},
        {"ScoreWasteToTable", "1e10", 20, "above 1e9"},
        {"ScoreTableFlip", "x", 20, "unparsable"},
        {"ScoreRedraw", "50", 50, "the recycle cost"},
        {"ScoreTimeRemain", "-0.5", 4, "negative"},
        {"FreeRedraws", "0", 0, "every recycle costs"},
        {"FreeRedraws", "-1", 3, ""},
        {"MinSolvedCards", "10", 10, ""},
        {"MinSolvedCards", "-3", 0, ""},
        {"MinMoves", "600", 600, "taken; the deal check bounds it"},
    };
    for (const auto& c : cases) {
        // A new session for each row, so a value accepted in one row cannot pass for the default
        // in the next.
        auto session = matchSession();
        Rules rules;
        // Empty text leaves the key out altogether, so the session sees an empty map and not a key
        // with an empty value.
        if (*c.text) rules[c.key] = c.text;
        session->addSolitaireParams(rules);
        // Links each rule's key to the field it ends up in; the names do not always match, as
        // ScoreRedraw sets scorePtsWasteToHand. A key used in the rows needs an entry here,
        // because at() throws for one it does not find.
        const std::map<std::string, float> inUse = {
            {"DrawCards", static_cast<float>(session->drawCards)},
            {"RoundTime", session->roundTime},
            {"ScoreFoundationPerValue", session->scorePtsFoundationPerValue},
            {"ScoreFoundationPerFace", session->scorePtsFoundationPerFace},
            {"ScoreTableToFoundation", session->scorePtsTableToFoundation},
            {"ScoreWasteToFoundation", session->scorePtsWasteToFoundation},
            {"ScoreWasteToTable", session->scorePtsWasteToTable},
            {"ScoreTableFlip", session->scorePtsTableFlip},
            {"ScoreRedraw", session->scorePtsWasteToHand},
            {"ScoreTimeRemain", session->scorePtsTimeRemain},
            {"FreeRedraws", static_cast<float>(session->freeRedraws)},
            {"MinSolvedCards", static_cast<float>(session->minCardsSolved)},
            {"MinMoves", static_cast<float>(session->minDeckMoves)},
        };
        EXPECT_EQ(inUse.at(c.key), c.expected) << c.key << " \"" << c.text << "\": " << c.why;
    }
}

TEST(SolitaireGameSessionTest, DirectParamsRejectWhatTheRulesReaderCannotDeliver) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    auto session = matchSession();
    // An infinity passes a test for "above 0" and a NaN makes every ordering comparison false, so
    // range checks alone would not stop them all. The finite arguments in the same call must still
    // be taken: one bad value does not void the rest.
    session->addSolitaireParams(2, inf, inf, nan, -inf, 0, inf, nan, inf, inf, 4, 52, 512);
    EXPECT_EQ(session->drawCards, 2);
    EXPECT_EQ(session->roundTime, 300.0f);
    EXPECT_EQ(session->scorePtsFoundationPerValue, 10.0f) << "an endless score is no score";
    EXPECT_EQ(session->scorePtsFoundationPerFace, 10.0f);
    // This 0 and the next come about in opposite ways. Here -inf is refused and the default,
    // already 0, stays; for the waste bonus a plain 0 is accepted and replaces the default 20.
    EXPECT_EQ(session->scorePtsTableToFoundation, 0.0f);
    EXPECT_EQ(session->scorePtsWasteToFoundation, 0.0f);
    EXPECT_EQ(session->scorePtsWasteToTable, 20.0f);
    EXPECT_EQ(session->scorePtsWasteToHand, 20.0f);
    EXPECT_EQ(session->scorePtsTimeRemain, 4.0f);
    EXPECT_EQ(session->freeRedraws, 4);
    EXPECT_EQ(session->minCardsSolved, 52);
    EXPECT_EQ(session->minDeckMoves, 512);
    EXPECT_EQ(session->drawCardsDefault, 3) << "defaults are not changed";
}

TEST(SolitaireGameSessionTest, FoundationPointsFavourTheLowestCards) {
    SolitaireGameSession session;
    // Number cards pay (11 - value) times scorePtsFoundationPerValue, with the Ace as 1: at 10
    // points the Ace gives 10 * 10 = 100, the Seven 4 * 10 = 40 and the Ten 1 * 10 = 10. Jack,
    // Queen and King pay the flat scorePtsFoundationPerFace.
    const std::pair<Value, float> cases[] = {
        {Value::Ace, 100}, {Value::Two, 90},   {Value::Three, 80}, {Value::Four, 70}, {Value::Five, 60},
        {Value::Six, 50},  {Value::Seven, 40}, {Value::Eight, 30}, {Value::Nine, 20}, {Value::Ten, 10},
        {Value::Jack, 10}, {Value::Queen, 10}, {Value::King, 10},
    };
    for (const auto& [val, pts] : cases)
        EXPECT_EQ(session.getFoundationScore(of(val)), pts) << static_cast<int>(val);
    // Both settings default to 10, so the rows above cannot show which one pays for a face card.
    // With 25 and 1 the Queen must give 25 and the Three (11 - 3) * 1 = 8.
    session.scorePtsFoundationPerFace = 25;
    session.scorePtsFoundationPerValue = 1;
    EXPECT_EQ(session.getFoundationScore(of(Value::Queen)), 25);
    EXPECT_EQ(session.getFoundationScore(of(Value::Three)), 8);
    EXPECT_EQ(session.score, 0.0f) << "only a look-up";
}

// The rules by the roles of the piles a card leaves and reaches. Each row: the rule, the
// card, the score before, the score after and the amount the rule reports.
TEST(SolitaireGameSessionTest, ScoreRulesByPileRoles) {
    using Rule = float (SolitaireGameSession::*)(const Card&);
    struct Case {
        const char* move;
        Rule rule;
        Value val;
        // The reported amount is positive for gains and losses alike: it is the distance between
        // before and after.
        float before, after, reported;
    };
    // Moves from the waste to a foundation add 20 to the card's own points, so an Ace gives 100 +
    // 20 = 120, and the way back to the waste takes the same 120. From foundation to table only
    // the card's points go. The floor rows start with less than the cost: a Two costs 90, but from
    // 30 only 30 can be taken, and 30 is what is reported.
    const Case cases[] = {
        {"table to foundation, King", &SolitaireGameSession::scoreCardTableToFoundation, Value::King, 0, 10,
         10},
        {"table to foundation, Ace", &SolitaireGameSession::scoreCardTableToFoundation, Value::Ace, 5, 105,
         100},
        {"waste to foundation, Ace", &SolitaireGameSession::scoreCardWasteToFoundation, Value::Ace, 0, 120,
         120},
        {"waste to foundation, Queen", &SolitaireGameSession::scoreCardWasteToFoundation, Value::Queen, 0, 30,
         30},
        {"waste to table", &SolitaireGameSession::scoreCardWasteToTable, Value::Five, 10, 30, 20},
        {"foundation to table, Two", &SolitaireGameSession::scoreCardFoundationToTable, Value::Two, 200, 110,
         90},
        {"foundation to table, floor", &SolitaireGameSession::scoreCardFoundationToTable, Value::Two, 30, 0,
         30},
        {"foundation to waste, Ace", &SolitaireGameSession::scoreCardFoundationToWaste, Value::Ace, 500, 380,
         120},
        {"foundation to waste, floor", &SolitaireGameSession::scoreCardFoundationToWaste, Value::Ace, 100, 0,
         100},
        {"table to waste", &SolitaireGameSession::scoreCardTableToWaste, Value::Nine, 50, 30, 20},
        {"table to waste, floor", &SolitaireGameSession::scoreCardTableToWaste, Value::Nine, 15, 0, 15},
        {"table flip", &SolitaireGameSession::scoreCardTableFlip, Value::Nine, 0, 20, 20},
        {"table flip undone", &SolitaireGameSession::undoScoreCardTableFlip, Value::Nine, 35, 15, 20},
        {"table flip undone, floor", &SolitaireGameSession::undoScoreCardTableFlip, Value::Nine, 5, 0, 5},
    };
    for (const auto& c : cases) {
        SolitaireGameSession session;
        session.score = c.before;
        // The inner parentheses are required, since a call binds tighter than the member pointer
        // operator.
        EXPECT_EQ((session.*c.rule)(of(c.val)), c.reported) << c.move;
        EXPECT_EQ(session.score, c.after) << c.move;
    }
}

TEST(SolitaireGameSessionTest, AnUndoneLossGivesBackExactlyTheScoreBefore) {
    SolitaireGameSession session;
    session.score = 30;
    // The score has to be saved before the move, because a loss cut off at 0 cannot be worked out
    // backwards. The Two costs 90 but only 30 were there; adding 90 back would leave 90 instead of
    // 30.
    const float before = session.score;
    session.scoreCardFoundationToTable(of(Value::Two));
    EXPECT_EQ(session.score, 0.0f);
    session.undoScore(before);
    EXPECT_EQ(session.score, 30.0f);
}

TEST(SolitaireGameSessionTest, RecyclesAreFreeUntilTheFreeOnesAreUsed) {
    SolitaireGameSession session;
    session.score = 50;
    EXPECT_EQ(session.freeDrawsLeft(), 3);
    // A free recycle costs nothing but is still counted, and that count is what uses up the three
    // free ones.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(session.scoreWasteToHand(), 0.0f) << "recycle " << i + 1;
    EXPECT_EQ(session.score, 50.0f);
    EXPECT_EQ(session.freeDrawsLeft(), 0);
    // From the fourth recycle on each costs 20: 50 falls to 30, then to 10, and the sixth can take
    // only the last 10.
    EXPECT_EQ(session.scoreWasteToHand(), 20.0f);
    EXPECT_EQ(session.scoreWasteToHand(), 20.0f);
    EXPECT_EQ(session.score, 10.0f);
    EXPECT_EQ(session.scoreWasteToHand(), 10.0f) << "never below 0";
    EXPECT_EQ(session.score, 0.0f);
    EXPECT_EQ(session.getRedraws(), 6);
    // Free recycles less those made, 3 - 6; the result is not held at 0, so callers must expect
    // negative numbers.
    EXPECT_EQ(session.freeDrawsLeft(), -3);

    session.undoRedraw();
    EXPECT_EQ(session.getRedraws(), 5);
    session.setRedraws(0);
    session.undoRedraw();
    EXPECT_EQ(session.getRedraws(), 0) << "not below 0";
}

TEST(SolitaireGameSessionTest, WithNoFreeRecyclesEveryRecycleCosts) {
    auto session = matchSession();
    session->addSolitaireParams(Rules{{"FreeRedraws", "0"}, {"ScoreRedraw", "35"}});
    session->score = 100;
    // Asking for the price neither charges nor counts: the score of 65 below leaves room for a
    // single charge of 35.
    EXPECT_EQ(session->redrawCost(), 35.0f);
    EXPECT_EQ(session->scoreWasteToHand(), 35.0f);
    EXPECT_EQ(session->score, 65.0f);
}

TEST(SolitaireGameSessionTest, TimeBonusScalesWithTheCardsHome) {
    struct Case {
        float timeRemain;
        int cards;
        float bonus;
    };
    // The expected bonus is seconds * 4 * (1 - (1 - cards / 52)^3), so the first cards home are
    // worth the most. With 100 s and 26 cards that is 400 * (1 - 0.125) = 350; with 13 cards it is
    // 400 * (1 - 0.421875) = 231.25. Time at or below zero gives 0 and never a deduction.
    const Case cases[] = {
        {100, 52, 400},     {100, 39, 393.75f}, {100, 26, 350},
        {100, 13, 231.25f}, {100, 0, 0},        {0, 52, 0},  // a timeout: no seconds left
        {-3, 52, 0},                                         // a clock that ran past zero
    };
    for (const auto& c : cases) {
        SolitaireGameSession computed;
        computed.score = 70;
        // Computing stores the bonus in scoreFromTime but does not pay it out; scoreBonusTime
        // below does add it to the score.
        EXPECT_FLOAT_EQ(computed.computeTimeBonus(c.timeRemain, 300, c.cards), c.bonus) << c.cards;
        EXPECT_FLOAT_EQ(computed.scoreFromTime, c.bonus);
        EXPECT_EQ(computed.score, 70.0f) << "computing leaves the score";

        SolitaireGameSession scored;
        scored.score = 70;
        EXPECT_FLOAT_EQ(scored.scoreBonusTime(c.timeRemain, 999, c.cards), c.bonus)
            << "timeMax plays no part";
        EXPECT_FLOAT_EQ(scored.score, 70 + c.bonus);
    }
    SolitaireGameSession tuned;
    tuned.scorePtsTimeRemain = 1;
    EXPECT_FLOAT_EQ(tuned.computeTimeBonus(60, 300, 52), 60);
}

TEST(SolitaireGameSessionTest, ResetClearsScoreBonusAndRecycles) {
    SolitaireGameSession session;
    session.score = 500;
    // This and the recycle below make all three fields non-zero before the reset: the bonus is
    // 400, and the recycle, though free, raises the count to 1.
    session.scoreBonusTime(100, 300, 52);
    session.scoreWasteToHand();
    session.resetScore();
    EXPECT_EQ(session.score, 0.0f);
    EXPECT_EQ(session.scoreFromTime, 0.0f);
    EXPECT_EQ(session.redraws, 0);

    // The recycle count belongs to the Klondike class, so a call through the base clears it only
    // if resetScore is virtual; a method that merely hid the base's would leave the 2.
    cards::GameSession& base = session;
    session.redraws = 2;
    base.resetScore();
    EXPECT_EQ(session.redraws, 0) << "the override runs through the base";
}
