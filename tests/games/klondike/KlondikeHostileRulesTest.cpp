/*
 * Plays the Klondike scene through the shared hostile-rules fixture, which gets from here the
 * game's config, its help-seen key, the names of the rules and the scene registration.
 */
#include <gtest/gtest.h>

#include "games/klondike/KlondikeScene.h"
#include "games/klondike/SolitaireGameController.h"
#include "tests/support/HostileRules.h"

namespace {

// Every rule the game reads, set to each value a hostile match organiser might send.
class KlondikeHostileRulesTest
    : public testing_support::HostileRulesMatch<klondike::SolitaireGameController> {
protected:
    // The fixture can vary just the names it is given, so a rule the game newly reads has to be
    // added here.
    KlondikeHostileRulesTest()
        : HostileRulesMatch(
              app::AppModel::GameConfig::Klondike, "FTUE_seen",
              {"DrawCards", "RoundTime", "ScoreFoundationPerValue", "ScoreFoundationPerFace",
               "ScoreTableToFoundation", "ScoreWasteToFoundation", "ScoreWasteToTable", "ScoreTableFlip",
               "ScoreRedraw", "ScoreTimeRemain", "FreeRedraws", "MinSolvedCards", "MinMoves"}) {}
    void registerScenes() override { klondike::registerScenes(t.engine); }
};

}  // namespace

TEST_F(KlondikeHostileRulesTest, EndToEndNoHostileRuleValueChangesTheGameAndEveryMatchReports) {
    playEveryHostileMatch(300.0f);
}
