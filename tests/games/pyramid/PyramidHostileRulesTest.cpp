/*
 * Plays Pyramid matches under bad rule values by giving the shared HostileRulesMatch fixture this
 * game's rule keys, scenes and expected round time.
 */
#include <gtest/gtest.h>

#include "games/pyramid/PyramidGameController.h"
#include "games/pyramid/PyramidScene.h"
#include "tests/support/HostileRules.h"

namespace {

// Every rule the game reads, set to each value a hostile match organiser might send.
class PyramidHostileRulesTest : public testing_support::HostileRulesMatch<pyramid::PyramidGameController> {
protected:
    // A rule that the session learns to read must be added to this list too, or no hostile value
    // is tried for it.
    PyramidHostileRulesTest()
        : HostileRulesMatch(app::AppModel::GameConfig::Pyramid, "FTUE_seen_pyramid",
                            {"DrawCards", "RoundTime", "ScoreGameDone", "ScorePairWaste", "ScorePairMixed",
                             "ScorePairTable", "ScoreTimeRemain", "ScoreCardsRemain", "ScoresWasteToHand",
                             "FreeRedraws"}) {}
    void registerScenes() override { pyramid::registerScenes(t.engine); }
};

}  // namespace

TEST_F(PyramidHostileRulesTest, EndToEndNoHostileRuleValueChangesTheGameAndEveryMatchReports) {
    // 240 seconds is the default match round.
    playEveryHostileMatch(240.0f);
}
