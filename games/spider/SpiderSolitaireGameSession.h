#pragma once

#include <memory>

#include "cards/game/GameSession.h"
#include "cards/model/Card.h"
#include "foundation/util/Tools.h"

namespace spider {

// Spider's tunable point values and its score arithmetic: a table card turned face up, a
// completed run leaving the table, a cleared game, the undo of a move and the time bonus. The
// session stays in the class-wide slot from one Spider game to the next; the values in use are
// set again at every controller creation.
class SpiderSolitaireGameSession : public cards::GameSession {
public:
    // The round outside tournament mode.
    static constexpr float soloRoundTime = 600.0f;
    // The cards dealt face down: the time bonus is scaled by the share of them still down.
    static constexpr int faceDownDealt = 30;

    float scorePtsSolvedStackDefault = 200.0f;
    float scorePtsGameDoneDefault = 200.0f;
    float scorePtsTableFlipDefault = 50.0f;
    float scorePtsTimeRemainDefault = 4.0f;
    float scorePtsUndoFlipCostDefault = 20.0f;
    float scorePtsSolvedStack = 200.0f;
    float scorePtsGameDone = 200.0f;
    float scorePtsTableFlip = 50.0f;
    float scorePtsTimeRemain = 4.0f;
    float scorePtsUndoFlipCost = 20.0f;
    // The time bonus of the current game, 0 until it ends.
    float scoreFromTime = 0.0f;
    // Stored only: the game always deals one suit.
    int suits = 1;
    int suitsDefault = 1;
    // Completed runs removed in the current game.
    int solvedStacks = 0;

    // The shared slot read as Spider's: none while it holds another game's session.
    static std::shared_ptr<SpiderSolitaireGameSession> ActiveGame() {
        return activeGameOf<SpiderSolitaireGameSession>();
    }
    static void setActiveGame(std::shared_ptr<SpiderSolitaireGameSession> session) {
        GameSession::setActiveGame(std::move(session));
    }

    // Each value in use takes its argument when the argument passes its test, else its default:
    // suits above 0; a round time that is a round (GameSession::isRoundTime); point values from 0
    // to GameSession::pointValueLimit. Defaults are unchanged.
    void addSolitaireParams(int paramSuits, float paramRoundTime, float paramScorePtsSolvedStack,
                            float paramScorePtsGameDone, float paramScorePtsTableFlip,
                            float paramScorePtsTimeRemain, float paramScorePtsUndoFlipCost);
    // addSolitaireParams from the match rules, read as match rules are; a missing or unreadable
    // key reads as -1, which keeps the default.
    template <class Rules>
    void addSolitaireParams(const Rules& rules) {
        using foundation::Tools;
        addSolitaireParams(
            Tools::getInt("Suits", rules, -1), Tools::getFloat("RoundTime", rules, -1.0f),
            Tools::getFloat("ScoreSolvedStack", rules, -1.0f), Tools::getFloat("ScoreGameDone", rules, -1.0f),
            Tools::getFloat("ScoreTableFlip", rules, -1.0f), Tools::getFloat("ScoreTimeRemain", rules, -1.0f),
            Tools::getFloat("ScoreUndoFlipCost", rules, -1.0f));
    }
    // The values in use from their defaults. `tourneyMode` is the build's tournament switch:
    // outside it every round lasts soloRoundTime, and that becomes the round's default too.
    void setDefaultParams(bool tourneyMode);

    float scoreCardTableFlip(const cards::Card& card);
    // Never below 0.
    float undoScoreCardTableFlip(const cards::Card& card);
    float scoreSolvedStack();
    float scoreGameDone();
    // (1 - (faceDownCards / 30)^3) x scorePtsTimeRemain x timeRemain, kept in scoreFromTime;
    // the score is not touched. timeMax plays no part.
    float computeTimeBonus(float timeRemain, float timeMax, int faceDownCards);
    // computeTimeBonus, added to the score.
    float scoreBonusTime(float timeRemain, float timeMax, int faceDownCards);
    // Back to the score before an undone move; a move that turned a card is charged
    // scorePtsUndoFlipCost on top, never below 0.
    void undoScore(float prevScore, bool didFlip);
    void resetScore() override;
};

}  // namespace spider
