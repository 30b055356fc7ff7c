/*
 * Scores a Golf-style game from three counters: the streak, the cards played and the stacks
 * cleared. The scoring calls add their points to score and also report them to the caller.
 * scoreCard has to run before scoreStreak, which reads the streak that scoreCard has just raised.
 * The undo methods step back only the counters, and these must match the table because later stack
 * points and the time bonus are worked out from them.
 */
#include "games/golf/GolfGameSessionBase.h"

#include <algorithm>
#include <cmath>

namespace golf {

GolfGameSessionBase::GolfGameSessionBase(const Table& table)
    : GameSession(Rounds{.tourney = tourneyRoundTime, .solo = soloRoundTime}),
      finalStack_(table.finalStack),
      solvedCardDivisor_(table.solvedCardDivisor) {
    roundTime = roundTimeDefault = soloRoundTime;
    golfParams.init(*this);
    // Written after init, whose table starts the stack points at 0 and would overwrite them. The
    // defaults are set as well, so that setDefaultParams brings back the game's own points.
    scorePtsStackBase = scorePtsStackBaseDefault = table.stackBase;
    scorePtsStackEach = scorePtsStackEachDefault = table.stackEach;
    scorePtsStackFinal = scorePtsStackFinalDefault = table.stackFinal;
}

void GolfGameSessionBase::setDefaultParams(bool tourneyMode) {
    setRoundDefault(tourneyMode);
    golfParams.useDefaults(*this);
}

void GolfGameSessionBase::addSolitaireParams(int paramDrawCards, float paramRoundTime,
                                             float paramScorePtsGameDone, float paramScorePtsScoreWaste,
                                             float paramScorePtsTimeRemain, float paramScorePtsCardsRemain,
                                             float paramScoreSolveStackBase, float paramScoreSolveStackEach,
                                             float paramScoreSolveStackFinal, float paramScoreStreakStep) {
    golfParams.take(*this, paramDrawCards, paramRoundTime, paramScorePtsGameDone, paramScorePtsScoreWaste,
                    paramScorePtsTimeRemain, paramScorePtsCardsRemain, paramScoreSolveStackBase,
                    paramScoreSolveStackEach, paramScoreSolveStackFinal, paramScoreStreakStep);
}

float GolfGameSessionBase::scoreCard() {
    ++streak;
    ++solvedCards;
    score += scorePtsScoreWaste;
    return scorePtsScoreWaste;
}

void GolfGameSessionBase::undoScoreCard() {
    // The floor keeps an undo without a matching play from handing streakBonusLevel a negative
    // streak.
    streak = std::max(0, streak - 1);
    solvedCards = std::max(0, solvedCards - 1);
}

void GolfGameSessionBase::scoreStreak(float& scoreDelta, int& bonusLevel) {
    bonusLevel = streakBonusLevel(streak);
    // Level 3 at the starting step of 10 adds 30 points.
    scoreDelta = scorePtsStreakStep * static_cast<float>(bonusLevel);
    score += scoreDelta;
}

float GolfGameSessionBase::scoreStackClear() {
    const int before = solvedStacks;
    solvedStacks = before + 1;
    // Only earlier clears are multiplied, so the first earns the base alone: a base of 100 and 50
    // for each give 100, 150, 200.
    float pts = scorePtsStackBase + scorePtsStackEach * static_cast<float>(before);
    // A clear counted beyond finalStack_ would earn the extra as well, not just the one that
    // reaches it.
    if (solvedStacks >= finalStack_) pts += scorePtsStackFinal;
    score += pts;
    return pts;
}

void GolfGameSessionBase::undoStackClear() { solvedStacks = std::max(0, solvedStacks - 1); }

float GolfGameSessionBase::scoreCardRemain() {
    score += scorePtsCardsRemain;
    return scorePtsCardsRemain;
}

float GolfGameSessionBase::scoreGameDone() {
    score += scorePtsGameDone;
    return scorePtsGameDone;
}

float GolfGameSessionBase::computeSolvedCardScale() const {
    // With a divisor of 40, 10 cards give 0.25; anything above 40 is held at 1, so the scale
    // cannot enlarge the bonus.
    return std::clamp(static_cast<float>(solvedCards) / solvedCardDivisor_, 0.0f, 1.0f);
}

float GolfGameSessionBase::computeTimeBonus(float timeRemain, float /*timeMax*/) {
    // A clock that ran past zero leaves no seconds, not a penalty.
    const float seconds = std::isfinite(timeRemain) ? std::max(0.0f, timeRemain) : 0.0f;
    // 60 seconds left with half the table played, at 4 points a second, give 60 x 0.5 x 4 = 120.
    scoreFromTime = seconds * computeSolvedCardScale() * scorePtsTimeRemain;
    return scoreFromTime;
}

float GolfGameSessionBase::scoreBonusTime(float timeRemain, float timeMax) {
    score += computeTimeBonus(timeRemain, timeMax);
    return scoreFromTime;
}

void GolfGameSessionBase::resetScore() {
    GameSession::resetScore();
    scoreFromCards = 0.0f;
    scoreFromTime = 0.0f;
    streak = 0;
    solvedCards = 0;
    solvedStacks = 0;
}

}  // namespace golf
