/*
 * Names the poker rules to be tampered with and leaves the playing and checking of the matches to
 * a shared base class.
 */
#include <gtest/gtest.h>

#include "games/poker/PokerGameController.h"
#include "games/poker/PokerScene.h"
#include "tests/support/HostileRules.h"

namespace {

// Every rule the game reads, set to each value a hostile match organiser might send.
class PokerHostileRulesTest : public testing_support::HostileRulesMatch<poker::PokerGameController> {
protected:
    // The list decides which rules are tried: a rule added to the game is covered here only once
    // its key is added too.
    PokerHostileRulesTest()
        : HostileRulesMatch(app::AppModel::GameConfig::Poker, "FTUE_seen_Poker",
                            {"RoundTime", "ScoreTimeRemain", "ScoreMultStage1", "ScoreMultStage2",
                             "ScoreMultStage3", "ScoreMultStage4", "ScoreHandOnePair", "ScoreHandTwoPair",
                             "ScoreHandThreeOfAKind", "ScoreHandStraight", "ScoreHandFlush", "ScoreHandFullHouse",
                             "ScoreHandFourOfAKind", "ScoreHandStraightFlush", "ScoreHandRoyalFlush"}) {}
    // The base class knows no particular game, so the poker scenes are supplied through this
    // override.
    void registerScenes() override { poker::registerScenes(t.engine); }
};

}  // namespace

TEST_F(PokerHostileRulesTest, EndToEndNoHostileRuleValueChangesTheGameAndEveryMatchReports) {
    playEveryHostileMatch(180.0f);
}
