#pragma once

#include <memory>

#include "cards/game/GameSession.h"
#include "cards/game/SessionParams.h"
#include "cards/model/Card.h"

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

    // The tunables, each with its ...Default twin; their start values and match rules are
    // spiderParams' below.
    float scorePtsSolvedStackDefault{};
    float scorePtsGameDoneDefault{};
    float scorePtsTableFlipDefault{};
    float scorePtsTimeRemainDefault{};
    float scorePtsUndoFlipCostDefault{};
    float scorePtsSolvedStack{};
    float scorePtsGameDone{};
    float scorePtsTableFlip{};
    float scorePtsTimeRemain{};
    float scorePtsUndoFlipCost{};
    // Stored only: the game always deals one suit.
    int suits{};
    int suitsDefault{};
    // The time bonus of the current game, 0 until it ends.
    float scoreFromTime = 0.0f;
    // Completed runs removed in the current game.
    int solvedStacks = 0;

    SpiderSolitaireGameSession();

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
    // key keeps the default.
    template <class Rules>
    void addSolitaireParams(const Rules& rules);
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

// Spider's tunables in the order of addSolitaireParams.
inline constexpr auto spiderParams = [] {
    using S = SpiderSolitaireGameSession;
    using Param = cards::SessionParam<S>;
    return cards::sessionParams<S>(
        Param::count("Suits", &S::suits, &S::suitsDefault, 1), Param::round(),
        Param::points("ScoreSolvedStack", &S::scorePtsSolvedStack, &S::scorePtsSolvedStackDefault, 200.0f),
        Param::points("ScoreGameDone", &S::scorePtsGameDone, &S::scorePtsGameDoneDefault, 200.0f),
        Param::points("ScoreTableFlip", &S::scorePtsTableFlip, &S::scorePtsTableFlipDefault, 50.0f),
        Param::points("ScoreTimeRemain", &S::scorePtsTimeRemain, &S::scorePtsTimeRemainDefault, 4.0f),
        Param::points("ScoreUndoFlipCost", &S::scorePtsUndoFlipCost, &S::scorePtsUndoFlipCostDefault, 20.0f));
}();

template <class Rules>
void SpiderSolitaireGameSession::addSolitaireParams(const Rules& rules) {
    spiderParams.read(*this, rules);
}

}  // namespace spider
