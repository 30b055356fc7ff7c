/*
 * Tests the session's rules and sums by calling it directly, with no scene or cards. A session
 * gets the defaults of its mode first, then the match's values over them, and the scoring calls
 * add up within that one session. What a later call pays therefore depends on the earlier ones:
 * the time bonus on the cards scored, a peak's bonus on the peaks already cleared.
 */
#include "games/tripeaks/TriPeaksSolitaireGameSession.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using tripeaks::TriPeaksSolitaireGameSession;

namespace {

using Rules = std::map<std::string, std::string>;

std::unique_ptr<TriPeaksSolitaireGameSession> session(bool tourneyMode) {
    auto s = std::make_unique<TriPeaksSolitaireGameSession>();
    s->setDefaultParams(tourneyMode);
    return s;
}

}  // namespace

TEST(TriPeaksSolitaireGameSessionTest, TheActiveSlotReadsAsTriPeaksOnlyWhileItHoldsATriPeaksSession) {
    auto s = std::make_shared<TriPeaksSolitaireGameSession>();
    TriPeaksSolitaireGameSession::setActiveGame(s);
    EXPECT_EQ(TriPeaksSolitaireGameSession::ActiveGame(), s);
    // The slot is shared with the base class and can hold another kind of session. The typed
    // getter then gives null, not a pointer of the wrong type.
    cards::GameSession::setActiveGame(std::make_shared<cards::GameSession>());
    EXPECT_EQ(TriPeaksSolitaireGameSession::ActiveGame(), nullptr);
    // The slot is static and outlives the test, so it is emptied for the tests that follow.
    cards::GameSession::setActiveGame(nullptr);
}

TEST(TriPeaksSolitaireGameSessionTest, DefaultsAndMatchIntake) {
    auto solo = session(false);
    EXPECT_EQ(solo->roundTime, 600.0f);
    EXPECT_EQ(solo->drawCards, 1);
    EXPECT_EQ(solo->scorePtsStackBase, 250.0f);
    EXPECT_EQ(solo->scorePtsStackEach, 250.0f);
    EXPECT_EQ(solo->scorePtsStackFinal, 250.0f);
    EXPECT_EQ(solo->scorePtsGameDone, 0.0f);

    auto match = session(true);
    // Zero is a valid price for a card but not a valid number of cards to draw, so DrawCards goes
    // back to 1 while ScorePairWaste stays 0.
    match->addSolitaireParams(Rules{{"ScorePairWaste", "0"}, {"DrawCards", "0"}, {"RoundTime", "-1"}});
    EXPECT_EQ(match->scorePtsScoreWaste, 0.0f);
    EXPECT_EQ(match->drawCards, 1);
    EXPECT_EQ(match->roundTime, 180.0f);
    // The refused -5 brings back the default of 50, not the 0 accepted just before.
    match->addSolitaireParams(Rules{{"ScorePairWaste", "-5"}});
    EXPECT_EQ(match->scorePtsScoreWaste, 50.0f);
}

TEST(TriPeaksSolitaireGameSessionTest, StreakLevelsByTheStreakReached) {
    // Up to 10 only even streaks have a level, half the streak. From there each card adds one, so
    // 11 gives 6 and 14 gives 9.
    const std::vector<int> levels = {0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 6, 7, 8, 9, 15};
    for (int s = 0; s < 15; ++s) {
        EXPECT_EQ(TriPeaksSolitaireGameSession::streakLevel(s), levels[static_cast<size_t>(s)])
            << "streak " << s;
    }
    EXPECT_EQ(TriPeaksSolitaireGameSession::streakLevel(20), 15);
    EXPECT_EQ(TriPeaksSolitaireGameSession::streakLevel(-2), 0);
}

TEST(TriPeaksSolitaireGameSessionTest, ARunOfTwelveEarnsTwoHundredEightyStreakPoints) {
    auto s = session(false);
    float streakPoints = 0.0f;
    for (int i = 0; i < 12; ++i) {
        s->scoreCard();
        float delta = 0.0f;
        int level = 0;
        s->scoreStreak(delta, level);
        streakPoints += delta;
    }
    // The levels reached are 1 to 7, at streaks 2, 4, 6, 8, 10, 11 and 12. They add up to 28, at
    // 10 points a level.
    EXPECT_EQ(streakPoints, 280.0f);
    EXPECT_EQ(s->score, 12 * 50.0f + 280.0f);
}

TEST(TriPeaksSolitaireGameSessionTest, PeaksPayTwoFiftyFiveHundredAndAThousandInAnyOrder) {
    auto s = session(false);
    EXPECT_EQ(s->scoreStackClear(), 250.0f);
    EXPECT_EQ(s->scoreStackClear(), 500.0f);
    EXPECT_EQ(s->scoreStackClear(), 1000.0f);
    EXPECT_EQ(s->score, 1750.0f);
    // Two peaks count as cleared again, so the next one is the third once more.
    s->undoStackClear();
    EXPECT_EQ(s->scoreStackClear(), 1000.0f) << "clearing it again pays the same";
}

TEST(TriPeaksSolitaireGameSessionTest, TheSharePlayedIsOverThirtyFiveSoTheWholeTableGivesPointEight) {
    struct Case {
        int played;
        float secondsLeft;
        float scale;
        float bonus;
    };
    // 21 cards of 35 give 0.6, and 50 s at 4 points a second times 0.6 give 120.
    const Case cases[] = {
        {21, 50.0f, 0.6f, 120.0f},
        {21, 100.0f, 0.6f, 240.0f},
        {28, 100.0f, 0.8f, 320.0f},
        {28, 0.0f, 0.8f, 0.0f},
    };
    for (const Case& c : cases) {
        auto s = session(false);
        for (int i = 0; i < c.played; ++i) s->scoreCard();
        EXPECT_FLOAT_EQ(s->computeSolvedCardScale(), c.scale) << c.played;
        EXPECT_FLOAT_EQ(s->computeTimeBonus(c.secondsLeft, 300.0f), c.bonus) << c.played;
    }
}
