#include <gtest/gtest.h>

#include "games/hilo/HiloGameController.h"
#include "games/hilo/HiloScene.h"
#include "tests/support/HostileRules.h"

namespace {

// Every rule the game reads, set to each value a hostile match organiser might send.
class HiloHostileRulesTest : public testing_support::HostileRulesMatch<hilo::HiloGameController> {
protected:
    HiloHostileRulesTest()
        : HostileRulesMatch(app::AppModel::GameConfig::Hilo, "", {"GameMode", "RoundTime"}) {}
    void registerScenes() override { hilo::registerScenes(t.engine); }
};

}  // namespace

TEST_F(HiloHostileRulesTest, EndToEndNoHostileRuleValueChangesTheGameAndEveryMatchReports) {
    playEveryHostileMatch(180.0f);
}
