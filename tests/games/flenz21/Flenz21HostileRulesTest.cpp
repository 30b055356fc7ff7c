#include <gtest/gtest.h>

#include "games/flenz21/Flenz21GameController.h"
#include "games/flenz21/Flenz21Scene.h"
#include "tests/support/HostileRules.h"

namespace {

// Every rule the game reads, set to each value a hostile match organiser might send. The strike
// limit is left out: 0 is a limit the game takes (it ends at the first turn), played on its own
// in the end-to-end tests.
class Flenz21HostileRulesTest : public testing_support::HostileRulesMatch<flenz21::Flenz21GameController> {
protected:
    Flenz21HostileRulesTest()
        : HostileRulesMatch(app::AppModel::GameConfig::Flenz21, "FTUE_seen_Flenz21",
                            {"RoundTime", "ScoreTimeRemain", "ScoreStackExact", "ScoreStackJack", "ScoreStackFull",
                             "ScorePerfect", "Score777", "ScoreNoBust", "ScoreStreakStep", "ScoreAllowLucky7"}) {}
    void registerScenes() override { flenz21::registerScenes(t.engine); }
};

}  // namespace

TEST_F(Flenz21HostileRulesTest, EndToEndNoHostileRuleValueChangesTheGameAndEveryMatchReports) {
    playEveryHostileMatch(180.0f);
}
