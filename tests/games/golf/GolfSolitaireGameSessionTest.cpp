/*
 * Checks the session's scoring sums without a scene: streak levels, the pay for cleared columns
 * with its undo, and parameters that replace the defaults. The scoring tests call
 * setDefaultParams() first and then feed in plays in order, because the pay depends on the counts
 * reached so far.
 */
#include "games/golf/GolfSolitaireGameSession.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using golf::GolfSolitaireGameSession;

TEST(GolfSolitaireGameSessionTest, StreakLevelsByTheStreakReached) {
    // Level 0 everywhere else below 20.
    const std::map<int, int> bonus = {{3, 1},  {6, 2},  {9, 3},  {11, 4},  {13, 5}, {15, 6},
                                      {17, 7}, {19, 8}, {20, 9}, {21, 10}, {30, 19}};
    for (int s = -1; s <= 30; ++s) {
        const auto it = bonus.find(s);
        // From 20 on, each further card is worth one more level, so 22 gives 11. Below 20 only the
        // listed streaks pay.
        const int expected = it != bonus.end() ? it->second : (s >= 20 ? s - 11 : 0);
        EXPECT_EQ(GolfSolitaireGameSession::streakLevel(s), expected) << "streak " << s;
    }
}

TEST(GolfSolitaireGameSessionTest, AnUnbrokenRunPaysTheStreakStepTimesEachLevel) {
    GolfSolitaireGameSession s;
    s.setDefaultParams(false);
    std::vector<float> deltas;
    for (int i = 0; i < 21; ++i) {
        s.scoreCard();
        // The -1 values catch a call that leaves its outputs unset, since -1 is not 10 x -1.
        float delta = -1.0f;
        int level = -1;
        s.scoreStreak(delta, level);
        EXPECT_EQ(delta, 10.0f * static_cast<float>(level)) << "card " << i + 1;
        if (level > 0) deltas.push_back(delta);
    }
    EXPECT_EQ(deltas, (std::vector<float>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    // Levels 1 to 10 add up to 55, which gives 550 on top of 21 x 50 = 1050.
    EXPECT_EQ(s.score, 21 * 50.0f + 550.0f);
}

TEST(GolfSolitaireGameSessionTest, ColumnClearsGrowAndOnlyTheEighthEarnsTheFinalExtra) {
    GolfSolitaireGameSession s;
    s.setDefaultParams(false);
    std::vector<float> clears;
    for (int i = 0; i < 8; ++i) clears.push_back(s.scoreStackClear());
    // Each clear pays 25 more than the last. The eighth would pay 275, and the final extra of 125
    // makes it 400.
    EXPECT_EQ(clears, (std::vector<float>{100, 125, 150, 175, 200, 225, 250, 400}));
    EXPECT_EQ(s.solvedStacks, 8);
    EXPECT_EQ(s.score, 1625.0f);

    // The undo must bring the count back to 7, or the next clear would be paid as a ninth.
    s.undoStackClear();
    EXPECT_EQ(s.scoreStackClear(), 400.0f) << "clearing the column again pays the same";
}

TEST(GolfSolitaireGameSessionTest, AMatchMaySwitchColumnPointsOff) {
    GolfSolitaireGameSession s;
    s.setDefaultParams(true);
    s.addSolitaireParams(std::map<std::string, std::string>{
        {"ScoreStackBase", "0"}, {"ScoreStackEach", "0"}, {"ScoreStackFinal", "0"}});
    for (int i = 0; i < 8; ++i) EXPECT_EQ(s.scoreStackClear(), 0.0f);
    EXPECT_EQ(s.score, 0.0f);
}
