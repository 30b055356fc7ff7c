/*
 * Plays Cribbage matches under extreme rule values: the fixture names the game, its help key and
 * the rules to vary, and the shared base plays the matches.
 */
#include <gtest/gtest.h>

#include "games/cribbage/CribbageGameController.h"
#include "games/cribbage/CribbageScene.h"
#include "tests/support/HostileRules.h"

namespace {

// Every rule the game reads, set to each value a hostile match organiser might send.
class CribbageHostileRulesTest : public testing_support::HostileRulesMatch<cribbage::CribbageGameController> {
protected:
    // This list has to keep up with the rules the game reads.
    CribbageHostileRulesTest()
        : HostileRulesMatch(app::AppModel::GameConfig::Cribbage, "FTUE_seen_Cribbage",
                            {"RoundTime", "Score15", "Score31", "ScoreLastCard", "ScoreRun", "ScorePair",
                             "ScoreTriple", "ScoreQuad", "ScoreFlush", "ScoreNibs", "ScoreNobs",
                             "ScoreTimeRemain", "UseLegacyTimeBonus"}) {}
    // Gives the base the scenes its matches run in.
    void registerScenes() override { cribbage::registerScenes(t.engine); }
};

}  // namespace

TEST_F(CribbageHostileRulesTest, EndToEndNoHostileRuleValueChangesTheGameAndEveryMatchReports) {
    playEveryHostileMatch(300.0f);
}
