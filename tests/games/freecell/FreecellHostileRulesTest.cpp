/*
 * Names Freecell's configuration, its scenes and the rules to distort, and leaves playing the
 * matches to the shared HostileRulesMatch fixture.
 */
#include <gtest/gtest.h>

#include "games/freecell/FreecellScene.h"
#include "games/freecell/FreecellSolitaireGameController.h"
#include "tests/support/HostileRules.h"

namespace {

// Every rule the game reads, set to each value a hostile match organiser might send.
class FreecellHostileRulesTest
    : public testing_support::HostileRulesMatch<Freecell::FreecellSolitaireGameController> {
protected:
    // Only rules listed here are distorted, so a rule the game newly reads must be added to be
    // covered.
    FreecellHostileRulesTest()
        : HostileRulesMatch(
              app::AppModel::GameConfig::Freecell, "FTUE_seen",
              {"RoundTime", "ScoreFoundationPerValue", "ScoreFoundationPerFace", "ScoreTableToFoundation",
               "ScoreWasteToFoundation", "ScoreCardUnlock", "ScoreTimeRemain"}) {}
    void registerScenes() override { Freecell::registerScenes(t.engine); }
};

}  // namespace

TEST_F(FreecellHostileRulesTest, EndToEndNoHostileRuleValueChangesTheGameAndEveryMatchReports) {
    playEveryHostileMatch(300.0f);
}
