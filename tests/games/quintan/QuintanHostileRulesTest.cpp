#include <gtest/gtest.h>

#include "games/quintan/QuintanGameController.h"
#include "games/quintan/QuintanScene.h"
#include "tests/support/HostileRules.h"

namespace {

// Every rule the game reads, set to each value a hostile match organiser might send.
class QuintanHostileRulesTest : public testing_support::HostileRulesMatch<quintan::QuintanGameController> {
protected:
    QuintanHostileRulesTest()
        : HostileRulesMatch(app::AppModel::GameConfig::Quintan, "QUINTAN_FTUE_seen", {"GameMode", "RoundTime"}) {}
    void registerScenes() override { quintan::registerScenes(t.engine); }
};

}  // namespace

TEST_F(QuintanHostileRulesTest, EndToEndNoHostileRuleValueChangesTheGameAndEveryMatchReports) {
    playEveryHostileMatch(300.0f);
}
