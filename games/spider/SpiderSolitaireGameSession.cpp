/*
 * Keeps the score of a Spider game as plain arithmetic on the tunable point values. spiderParams
 * fills those values at construction, from defaults or from match rules, and the scoring methods
 * then add them to score. Resetting a game clears the score fields but leaves the tunables alone.
 */
#include "games/spider/SpiderSolitaireGameSession.h"

#include <algorithm>
#include <cmath>

namespace spider {

SpiderSolitaireGameSession::SpiderSolitaireGameSession() : GameSession(Rounds{.solo = soloRoundTime}) {
    spiderParams.init(*this);
}

void SpiderSolitaireGameSession::addSolitaireParams(int paramSuits, float paramRoundTime,
                                                    float paramScorePtsSolvedStack,
                                                    float paramScorePtsGameDone, float paramScorePtsTableFlip,
                                                    float paramScorePtsTimeRemain,
                                                    float paramScorePtsUndoFlipCost) {
    spiderParams.take(*this, paramSuits, paramRoundTime, paramScorePtsSolvedStack, paramScorePtsGameDone,
                      paramScorePtsTableFlip, paramScorePtsTimeRemain, paramScorePtsUndoFlipCost);
}

// The round default is set first because spiderParams also covers the round time, and useDefaults
// would otherwise pick up the old one.
void SpiderSolitaireGameSession::setDefaultParams(bool tourneyMode) {
    setRoundDefault(tourneyMode);
    spiderParams.useDefaults(*this);
}

float SpiderSolitaireGameSession::scoreCardTableFlip(const cards::Card& /*card*/) {
    score += scorePtsTableFlip;
    return scorePtsTableFlip;
}

// Returns the full flip value even when the floor at 0 took off less.
float SpiderSolitaireGameSession::undoScoreCardTableFlip(const cards::Card& /*card*/) {
    score = std::max(score - scorePtsTableFlip, 0.0f);
    return scorePtsTableFlip;
}

float SpiderSolitaireGameSession::scoreSolvedStack() {
    ++solvedStacks;
    score += scorePtsSolvedStack;
    return scorePtsSolvedStack;
}

float SpiderSolitaireGameSession::scoreGameDone() {
    score += scorePtsGameDone;
    return scorePtsGameDone;
}

float SpiderSolitaireGameSession::computeTimeBonus(float timeRemain, float /*timeMax*/, int faceDownCards) {
    // The casts keep the fraction. With 15 cards down x is 0.5, so 0.875 of the bonus remains: at
    // 4 points and 100 seconds that is 350.
    const float x = static_cast<float>(faceDownCards) / static_cast<float>(faceDownDealt);
    scoreFromTime = (1.0f - x * x * x) * scorePtsTimeRemain * timeRemain;
    return scoreFromTime;
}

float SpiderSolitaireGameSession::scoreBonusTime(float timeRemain, float timeMax, int faceDownCards) {
    const float bonus = computeTimeBonus(timeRemain, timeMax, faceDownCards);
    score += bonus;
    return bonus;
}

void SpiderSolitaireGameSession::undoScore(float prevScore, bool didFlip) {
    // Starting from prevScore already drops the flip's points: 240 before the move and a cost of
    // 20 give 220.
    score = didFlip ? std::max(prevScore - scorePtsUndoFlipCost, 0.0f) : prevScore;
}

void SpiderSolitaireGameSession::resetScore() {
    GameSession::resetScore();
    scoreFromTime = 0.0f;
    solvedStacks = 0;
}

}  // namespace spider
