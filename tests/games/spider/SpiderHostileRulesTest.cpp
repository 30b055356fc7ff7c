#include <gtest/gtest.h>

#include "games/spider/SpiderScene.h"
#include "games/spider/SpiderSolitaireGameController.h"
#include "tests/support/HostileRules.h"

namespace {

// Every rule the game reads, set to each value a hostile match organiser might send.
class SpiderHostileRulesTest
    : public testing_support::HostileRulesMatch<spider::SpiderSolitaireGameController> {
protected:
    SpiderHostileRulesTest()
        : HostileRulesMatch(app::AppModel::GameConfig::Spider, "FTUE_seen_spider",
                            {"Suits", "RoundTime", "ScoreSolvedStack", "ScoreGameDone", "ScoreTableFlip",
                             "ScoreTimeRemain", "ScoreUndoFlipCost"}) {}
    void registerScenes() override { spider::registerScenes(t.engine); }
};

}  // namespace

TEST_F(SpiderHostileRulesTest, EndToEndNoHostileRuleValueChangesTheGameAndEveryMatchReports) {
    playEveryHostileMatch(300.0f);
}
