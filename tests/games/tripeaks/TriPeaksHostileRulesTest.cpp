#include <gtest/gtest.h>

#include "games/tripeaks/TriPeaksScene.h"
#include "games/tripeaks/TriPeaksSolitaireGameController.h"
#include "tests/support/HostileRules.h"

namespace {

// Every rule the game reads, set to each value a hostile match organiser might send.
class TriPeaksHostileRulesTest
    : public testing_support::HostileRulesMatch<tripeaks::TriPeaksSolitaireGameController> {
protected:
    TriPeaksHostileRulesTest()
        : HostileRulesMatch(app::AppModel::GameConfig::TriPeaks, "FTUE_seen_TriPeaksSolitaire",
                            {"DrawCards", "RoundTime", "ScoreGameDone", "ScorePairWaste", "ScoreTimeRemain",
                             "ScoreCardsRemain", "ScoreStackBase", "ScoreStackEach", "ScoreStackFinal",
                             "ScoreStreakStep"}) {}
    void registerScenes() override { tripeaks::registerScenes(t.engine); }
    // TriPeaks has no back key: its bar's end button asks.
    void openEndDialog() override {
        engine::SceneObject* end = t.scene().find("end");
        ASSERT_TRUE(end);
        tap(screenOf(end->transform().position()));
    }
};

}  // namespace

TEST_F(TriPeaksHostileRulesTest, EndToEndNoHostileRuleValueChangesTheGameAndEveryMatchReports) {
    playEveryHostileMatch(180.0f);
}
