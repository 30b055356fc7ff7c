/*
 * Keeps the running score and counters of a game, and turns table events into points. The scoring
 * methods add their award to the score themselves and also hand it back, so a caller that adds the
 * returned value counts it twice. Only computeTimeBonus leaves the score alone. Whether an award
 * is due is not tested here; the caller decides that before calling.
 */
#include "games/flenz21/Flenz21GameSession.h"

#include <algorithm>
#include <cmath>

namespace flenz21 {

Flenz21GameSession::Flenz21GameSession()
    : GameSession(Rounds{.tourney = tourneyRoundTime, .solo = soloRoundTime}) {
    setRoundDefault(false);
    flenz21Params.init(*this);
}

void Flenz21GameSession::setDefaultParams(bool tourneyMode) {
    setRoundDefault(tourneyMode);
    flenz21Params.useDefaults(*this);
}

void Flenz21GameSession::addSolitaireParams(float paramRoundTime, float paramScorePtsTimeRemain,
                                            float paramScoreSolveStackExact, float paramScoreSolveStackWild,
                                            float paramScoreSolveStackFull, float paramScorePerfect,
                                            float paramScore777, float paramScoreNoBust,
                                            float paramScoreStreakStep, int paramStrikeMax,
                                            int paramAllowLucky7) {
    // Arguments are matched by position, and the floats convert silently if swapped: the
    // perfect-game points come before those for 777 and no bust.
    flenz21Params.take(*this, paramRoundTime, paramScorePtsTimeRemain, paramScoreSolveStackExact,
                       paramScoreSolveStackWild, paramScoreSolveStackFull, paramScorePerfect, paramScore777,
                       paramScoreNoBust, paramScoreStreakStep, paramStrikeMax, paramAllowLucky7);
}

void Flenz21GameSession::addSolitaireParams(const app::MultiplayerModel::MatchRules& rules) {
    flenz21Params.read(*this, rules);
}

void Flenz21GameSession::resetScore() {
    GameSession::resetScore();
    scoreFromTime = 0.0f;
    streak = 0;
    solvedCards = 0;
    solvedStacks = 0;
    streakMax = 0;
    discards = 0;
    bustedCards = 0;
    bustedStacks = 0;
    strikes = 0;
}

float Flenz21GameSession::scoreStackClear(StackClearType clearType) {
    // Stays 0 for a value outside the enum, so such a call changes nothing.
    float pts = 0.0f;
    switch (clearType) {
        case StackClearType::ExactValue:
            pts = scorePtsStackExact;
            break;
        case StackClearType::Wild:
            pts = scorePtsStackWild;
            break;
        case StackClearType::FullCount:
            pts = scorePtsStackFull;
            break;
        case StackClearType::AllSevens:
            pts = scorePts777;
            break;
    }
    score += pts;
    return pts;
}

void Flenz21GameSession::scoreStreak(float& scoreDelta, int& bonusLevel) {
    ++streak;
    streakMax = std::max(streakMax, streak);
    // The first clear earns no extra. With a step of 250, three clears in a row add 0, 250 and
    // 500.
    bonusLevel = streak - 1;
    scoreDelta = scorePtsStreakStep * static_cast<float>(bonusLevel);
    score += scoreDelta;
}

float Flenz21GameSession::scoreNoBustGame() {
    score += scorePtsNoBust;
    return scorePtsNoBust;
}

float Flenz21GameSession::scorePerfectGame() {
    score += scorePtsPerfect;
    return scorePtsPerfect;
}

float Flenz21GameSession::computeSolvedCardScale() const {
    // The casts keep the fraction: 26 of 52 cards gives 0.5, where integer division would give 0.
    return std::clamp(static_cast<float>(solvedCards) / static_cast<float>(deckCards), 0.0f, 1.0f);
}

float Flenz21GameSession::computeTimeBonus(float timeRemain, float /*timeMax*/) {
    // A clock that ran past zero leaves no seconds, not a penalty.
    const float seconds = std::isfinite(timeRemain) ? std::max(0.0f, timeRemain) : 0.0f;
    // With 26 cards, 60 seconds and a rate of 10 this is 0.5 x 60 x 10 = 300.
    scoreFromTime = computeSolvedCardScale() * seconds * scorePtsTimeRemain;
    return scoreFromTime;
}

float Flenz21GameSession::scoreBonusTime(int cards, float timeRemain, float timeMax) {
    // Must be set first, since the bonus is scaled by this count.
    solvedCards = cards;
    score += computeTimeBonus(timeRemain, timeMax);
    return scoreFromTime;
}

}  // namespace flenz21
