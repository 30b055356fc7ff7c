/*
 * Sets up Golf for the shared hostile-rules run, which plays the matches and makes the checks;
 * this fixture supplies the product, the scenes and the rule names.
 */
#include <gtest/gtest.h>

#include "games/golf/GolfScene.h"
#include "games/golf/GolfSolitaireGameController.h"
#include "tests/support/HostileRules.h"

namespace {

// Every rule the game reads, set to each value a hostile match organiser might send.
class GolfHostileRulesTest : public testing_support::HostileRulesMatch<golf::GolfSolitaireGameController> {
protected:
    // A rule missing from this list is not tried, so a new match rule has to be added here too.
    GolfHostileRulesTest()
        : HostileRulesMatch(app::AppModel::GameConfig::GolfSolitaire, "FTUE_seen_GolfSolitaire",
                            {"DrawCards", "RoundTime", "ScoreGameDone", "ScorePairWaste", "ScoreTimeRemain",
                             "ScoreCardsRemain", "ScoreStackBase", "ScoreStackEach", "ScoreStackFinal",
                             "ScoreStreakStep"}) {}
    void registerScenes() override { golf::registerScenes(t.engine); }
};

}  // namespace

TEST_F(GolfHostileRulesTest, EndToEndNoHostileRuleValueChangesTheGameAndEveryMatchReports) {
    playEveryHostileMatch(180.0f);
}
