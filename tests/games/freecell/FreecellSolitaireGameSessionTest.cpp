/*
 * Checks the scoring and rule intake of a Freecell session on its own, with no table or engine
 * running. Sessions are built directly, given defaults through setDefaultParams and then, where a
 * match is played, overrides through addSolitaireParams. That order matters, because the defaults
 * overwrite whatever was taken before. Scoring calls change the score and return the amount the
 * rules give, while the get and compute calls only report it.
 */
#include "games/freecell/FreecellSolitaireGameSession.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using cards::Card;
using Freecell::FreecellSolitaireGameSession;
using Value = Card::Value;
using Suit = Card::Suit;

namespace {

using Rules = std::map<std::string, std::string>;

// One suit is enough here, as the expected points in these tests differ by value alone.
Card of(Value val) { return Card(val, Suit::Spades); }

}  // namespace

// Both classes read one shared slot. The Freecell accessor returns null when the slot holds a
// plain session, so callers must be ready for null even while a game is active.
TEST(FreecellSolitaireGameSessionTest, TheActiveSlotReadsAsFreecellsOnlyWhileItHoldsAFreecellSession) {
    auto own = std::make_shared<FreecellSolitaireGameSession>();
    FreecellSolitaireGameSession::setActiveGame(own);
    EXPECT_EQ(FreecellSolitaireGameSession::ActiveGame(), own);
    EXPECT_EQ(cards::GameSession::ActiveGame(), own);
    cards::GameSession::setActiveGame(std::make_shared<cards::GameSession>());
    EXPECT_EQ(FreecellSolitaireGameSession::ActiveGame(), nullptr);
    // The slot is static and outlives the test, so it is emptied to keep this session from
    // reaching later tests.
    cards::GameSession::setActiveGame(nullptr);
}

// The flag selects the mode: false gives a solo round of 600 seconds, true a match of 300.
TEST(FreecellSolitaireGameSessionTest, RoundTimeByMode) {
    FreecellSolitaireGameSession solo;
    solo.setDefaultParams(false);
    EXPECT_EQ(solo.roundTime, 600.0f);
    EXPECT_EQ(solo.roundTimeDefault, 600.0f);

    FreecellSolitaireGameSession match;
    match.setDefaultParams(true);
    EXPECT_EQ(match.roundTime, 300.0f);
}

TEST(FreecellSolitaireGameSessionTest, DefaultParamsUndoAnEarlierMatchsValues) {
    FreecellSolitaireGameSession session;
    session.setDefaultParams(true);
    // Three values are changed so that the second setDefaultParams has something to undo; a
    // session used again must not carry one match's rules into the next.
    session.addSolitaireParams(
        Rules{{"RoundTime", "90"}, {"ScoreCardUnlock", "3"}, {"ScoreTimeRemain", "9"}});
    ASSERT_EQ(session.roundTime, 90.0f);
    session.setDefaultParams(true);
    EXPECT_EQ(session.roundTime, 300.0f);
    EXPECT_EQ(session.scorePtsCardUnlock, 20.0f);
    EXPECT_EQ(session.scorePtsTimeRemain, 4.0f);
}

// Each row: a key, the text a match carries for it ("" leaves the key out), the value in use.
TEST(FreecellSolitaireGameSessionTest, MatchRulesIntake) {
    struct Case {
        const char* key;
        const char* text;
        float expected;
        const char* why;
    };
    // Text that is refused leaves the default in use, so a refused row expects 300, 20, 10 or 4,
    // depending on its key. The limits differ by kind: a round time must be above 0 and within
    // 86,400 seconds, while points may be 0, which switches that reward off. Numbers are read with
    // a point as the decimal mark, so "12,5" is refused as a whole and not read as 12.
    const Case cases[] = {
        {"RoundTime", "", 300.0f, "absent"},
        {"RoundTime", "120", 120.0f, "taken"},
        {"RoundTime", "0", 300.0f, "not above 0"},
        {"RoundTime", "-5", 300.0f, "negative"},
        {"RoundTime", "abc", 300.0f, "not a number"},
        {"RoundTime", "NaN", 300.0f, "not finite"},
        {"RoundTime", "inf", 300.0f, "not finite"},
        {"RoundTime", "86401", 300.0f, "above 24 hours"},
        {"RoundTime", "1e12", 300.0f, "huge"},
        {"ScoreFoundationPerFace", "0", 0.0f, "0 is taken"},
        {"ScoreFoundationPerFace", "", 20.0f, "absent"},
        {"ScoreFoundationPerFace", "-1", 20.0f, "negative"},
        {"ScoreFoundationPerValue", "12.5", 12.5f, "decimal, invariant"},
        {"ScoreFoundationPerValue", "12,5", 10.0f, "a comma is no decimal point"},
        {"ScoreTableToFoundation", "7", 7.0f, "taken"},
        {"ScoreWasteToFoundation", "8", 8.0f, "the free-cell base's key"},
        {"ScoreCardUnlock", "nan", 20.0f, "not finite"},
        {"ScoreTimeRemain", "2", 2.0f, "taken"},
        {"ScoreTimeRemain", "1e10", 4.0f, "huge"},
    };
    for (const Case& c : cases) {
        // A new session for each row keeps a value taken in one row from hiding a refusal in the
        // next.
        FreecellSolitaireGameSession session;
        session.setDefaultParams(true);
        Rules rules;
        if (*c.text) rules[c.key] = c.text;
        session.addSolitaireParams(rules);
        const std::string key = c.key;
        // Maps the key to the field it should change. The last branch takes whatever is left, so a
        // row with a new key needs its own branch here or it would be compared with the time
        // points.
        const float got = key == "RoundTime"                 ? session.roundTime
                          : key == "ScoreFoundationPerFace"  ? session.scorePtsFoundationPerFace
                          : key == "ScoreFoundationPerValue" ? session.scorePtsFoundationPerValue
                          : key == "ScoreTableToFoundation"  ? session.scorePtsTableToFoundation
                          : key == "ScoreWasteToFoundation"  ? session.scorePtsFreeToFoundation
                          : key == "ScoreCardUnlock"         ? session.scorePtsCardUnlock
                                                             : session.scorePtsTimeRemain;
        EXPECT_EQ(got, c.expected) << c.key << " = \"" << c.text << "\": " << c.why;
        // Overrides change the value in use and not the stored default, which setDefaultParams
        // needs to restore it later.
        EXPECT_EQ(session.scorePtsFoundationPerFaceDefault, 20.0f) << "defaults stay";
    }
}

TEST(FreecellSolitaireGameSessionTest, FoundationPointsByValue) {
    FreecellSolitaireGameSession session;
    // The points fall by 10 a step from 100 for the Ace to 20 for the Nine and stay at 20 up to
    // the King. That is 540 for the first nine cards and 80 for the last four, the 620 checked
    // below.
    const float expected[] = {100, 90, 80, 70, 60, 50, 40, 30, 20, 20, 20, 20, 20};
    float suit = 0.0f;
    for (int v = 1; v <= 13; ++v) {
        const float pts = session.getFoundationScore(of(static_cast<Value>(v)));
        EXPECT_EQ(pts, expected[v - 1]) << "value " << v;
        suit += pts;
    }
    EXPECT_EQ(suit, 620.0f);
    EXPECT_EQ(session.score, 0.0f) << "asking changes nothing";
    // With the face points at 0 a Queen is worth nothing, so the floor of 20 comes from this field
    // and is not a constant.
    session.scorePtsFoundationPerFace = 0.0f;
    EXPECT_EQ(session.getFoundationScore(of(Value::Queen)), 0.0f);
}

TEST(FreecellSolitaireGameSessionTest, MovesToAndFromFoundationsWithTheirBases) {
    FreecellSolitaireGameSession session;
    // Two different bases show which one each move uses: the Ace from the table earns 100 + 5, the
    // Two from a free cell 90 + 7, 202 together.
    session.scorePtsTableToFoundation = 5.0f;
    session.scorePtsFreeToFoundation = 7.0f;
    EXPECT_EQ(session.scoreCardTableToFoundation(of(Value::Ace)), 105.0f);
    EXPECT_EQ(session.scoreCardFreeToFoundation(of(Value::Two)), 97.0f);
    EXPECT_EQ(session.score, 202.0f);
    // Moves off a foundation also return a positive amount although the score drops by it, so a
    // caller must not add the result.
    EXPECT_EQ(session.scoreCardFoundationToFree(of(Value::Two)), 97.0f);
    EXPECT_EQ(session.scoreCardFoundationToTable(of(Value::Ace)), 105.0f);
    EXPECT_EQ(session.score, 0.0f);
}

TEST(FreecellSolitaireGameSessionTest, AnAceThereAndBackWithTheDefaults) {
    FreecellSolitaireGameSession session;
    session.setDefaultParams(false);
    EXPECT_EQ(session.scoreCardTableToFoundation(of(Value::Ace)), 100.0f);
    EXPECT_EQ(session.score, 100.0f);
    // The Ace leaves for a free cell although it came from the table. The sum still returns to 0
    // because both bases are 0 by default; with unequal bases it would not.
    EXPECT_EQ(session.scoreCardFoundationToFree(of(Value::Ace)), 100.0f);
    EXPECT_EQ(session.score, 0.0f);
}

TEST(FreecellSolitaireGameSessionTest, ALossStopsAtZeroAndReportsTheRulesAmount) {
    FreecellSolitaireGameSession session;
    session.score = 15.0f;
    // 15 - 20 would be -5, but the score stops at 0 while the full 20 is returned. Adding the
    // result back would therefore give 20 and not the earlier 15.
    EXPECT_EQ(session.scoreCardFoundationToTable(of(Value::King)), 20.0f);
    EXPECT_EQ(session.score, 0.0f);
}

TEST(FreecellSolitaireGameSessionTest, UnlockPointsPerCard) {
    FreecellSolitaireGameSession session;
    // The argument is a number of cards at 20 points each, so 3 cards give 60, and 0 cards are
    // allowed and add nothing.
    EXPECT_EQ(session.scoreCardUnlocked(3), 60.0f);
    EXPECT_EQ(session.scoreCardUnlocked(0), 0.0f);
    EXPECT_EQ(session.score, 60.0f);
}

// Each row: cards finished, seconds left, the bonus: the solved share is 1 - (1 - n/52)^2.
TEST(FreecellSolitaireGameSessionTest, TimeBonusBySolvedShare) {
    struct Case {
        int cards;
        float secondsLeft;
        float bonus;
    };
    // At 4 points a second, 100 seconds are worth 400 before the share. With 26 cards the share is
    // 1 - 0.5^2 = 0.75, giving 300; with 13 it is 1 - 0.75^2 = 0.4375, giving 175. Time below zero
    // counts as none, so an overrun costs nothing.
    const Case cases[] = {
        {52, 100.0f, 400.0f}, {26, 100.0f, 300.0f}, {13, 100.0f, 175.0f},
        {0, 100.0f, 0.0f},    {52, 0.0f, 0.0f},     {52, -3.0f, 0.0f},
    };
    for (const Case& c : cases) {
        FreecellSolitaireGameSession session;
        session.score = 50.0f;
        EXPECT_FLOAT_EQ(session.computeTimeBonus(c.secondsLeft, 600.0f, c.cards), c.bonus)
            << c.cards << " cards, " << c.secondsLeft << " s";
        EXPECT_EQ(session.score, 50.0f) << "computing adds nothing";
        // The round length passed here is 1 where the call above passed 600, and the same bonus is
        // expected: seconds left count in full, not as a part of the round.
        EXPECT_FLOAT_EQ(session.scoreBonusTime(c.secondsLeft, 1.0f, c.cards), c.bonus);
        EXPECT_FLOAT_EQ(session.score, 50.0f + c.bonus);
        // The bonus is added to the score and also kept by itself, so that it can be told apart
        // from points earned in play.
        EXPECT_FLOAT_EQ(session.scoreFromTime, c.bonus);
    }
}

TEST(FreecellSolitaireGameSessionTest, ResetClearsScoreAndBonus) {
    FreecellSolitaireGameSession session;
    session.scoreCardUnlocked(2);
    // Two unlocks give 40 and ten seconds with all cards home give another 40, so both fields are
    // above zero before the reset.
    session.scoreBonusTime(10.0f, 600.0f, 52);
    session.resetScore();
    EXPECT_EQ(session.score, 0.0f);
    EXPECT_EQ(session.scoreFromTime, 0.0f);
}
