/*
 * Counts Hi-Lo answers and turns them into points: the tapped, right and wrong counts of a stage
 * start afresh with nextStage, while the score and the wrong-answer total run on until resetScore.
 */
#include "games/hilo/HiloGameSession.h"

#include <algorithm>

namespace hilo {

HiloGameSession::HiloGameSession() : GameSession(Rounds{.tourney = fixedRoundTime, .solo = fixedRoundTime}) {
    hiloParams.init(*this);
}

void HiloGameSession::setDefaultParams() {
    // The same round in a tournament and out of one.
    setRoundDefault(false);
    hiloParams.useDefaults(*this);
}

void HiloGameSession::scoreStageTap(bool isRight) {
    ++stageCardsTapped;
    if (isRight)
        ++stageCardsRight;
    else
        ++stageCardsWrong;
    if (!isRight) ++answersWrong;
}

void HiloGameSession::nextStage() {
    stageCardsTapped = stageCardsRight = stageCardsWrong = 0;
    ++stage;
}

int HiloGameSession::scoreStreak() {
    ++streak;
    streakMax = std::max(streakMax, streak);
    // With the start value of 250 a step, three calls in a row add 0, 250 and 500 points.
    const int level = streak - 1;
    if (level >= 0) score += scorePtsStreakStep * static_cast<float>(level);
    return level;
}

float HiloGameSession::scoreBonusTime(float timeRemain, float timeMax) {
    const float bonus = computeTimeBonus(timeRemain, timeMax);
    score += bonus;
    return bonus;
}

float HiloGameSession::computeTimeBonus(float timeRemain, float /*timeMax*/) {
    // Overwrites the stored bonus and leaves the score alone; at 10 points a second, 42.5 s left
    // give 425.
    scoreFromTime = scorePtsTimeRemain * timeRemain;
    return scoreFromTime;
}

void HiloGameSession::resetScore() {
    score = scoreFromTime = 0.0f;
    streak = streakMax = answersWrong = 0;
    stage = stageCardsActive = stageCardsTapped = stageCardsRight = stageCardsWrong = 0;
}

}  // namespace hilo
