/*
 * Runs a round's countdown and the gate that decides whether touches count. While the clock flows,
 * each frame goes through onFrame to updateTimer, which spends the start buffer, then the round
 * time, then latches the time-out and stops both clock and input. That latch makes timerStart and
 * inputStart do nothing, so a new round needs timerReset before them. Leaving the foreground saves
 * both running states and returning restores them through the same start methods.
 */
#include "cards/game/TimedGameController.h"

#include "cards/game/GameSession.h"
#include "cards/game/GameTimerView.h"
#include "engine/base/Clock.h"
#include "engine/core/Scene.h"

namespace cards {

void TimedGameController::appPaused() {
    if (!GameSession::appInForeground) return;
    GameSession::appInForeground = false;
    // Both states are saved before the pause calls below, which clear the very flags being read.
    inputResumeOnForeground = inputActive;
    timeResumeOnForeground = timeFlowing;
    timerPause();
    inputPause();
}

void TimedGameController::appResumed() {
    if (GameSession::appInForeground) return;
    GameSession::appInForeground = true;
    if (timeResumeOnForeground) timerStart();
    if (inputResumeOnForeground) inputStart();
}

// Stores a moment, not a countdown, so a later call replaces an earlier one even when it ends
// sooner. Call it after inputStart, which zeroes it.
void TimedGameController::inputDelay(float time) { inputDelayTime = timeSinceSceneLoad() + time; }

void TimedGameController::inputPause() { inputActive = false; }

void TimedGameController::inputStart() {
    if (timedOut_) return;
    inputActive = true;
    inputDelayTime = 0.0f;
}

void TimedGameController::timerPause() { timeFlowing = false; }

void TimedGameController::timerStart() {
    if (timedOut_) return;
    timeFlowing = true;
}

void TimedGameController::setRoundTime(float newTimeMax) {
    if (GameSession::isRoundTime(newTimeMax)) timeMax = newTimeMax;
}

void TimedGameController::timerReset() {
    timedOut_ = false;
    timeNow = timeMax;
    timeBuffer = timeBufferMax;
    if (timerView) timerView->resetTimer(timeMax);
    inputDelayTime = 0.0f;
}

void TimedGameController::updateTimer() {
    if (timeFlowing) {
        bool clockMoves = true;
        if (timeBuffer > 0.0f) {
            // With 0.1 s of buffer left and a 0.3 s frame, this gives -0.2, and the clock then
            // loses just 0.2 s.
            timeBuffer -= frameTime();
            if (timeBuffer > 0.0f) {
                clockMoves = false;
            } else {
                // A frame that straddles the end of the buffer counts only the part after it.
                timeNow += timeBuffer;
                timeBuffer = 0.0f;
            }
        } else {
            timeNow -= frameTime();
        }
        if (clockMoves && timeNow <= 0.0f) {
            timeNow = 0.0f;
            // Latched before timeout() runs, so an override that calls timerStart or inputStart
            // there is refused.
            timedOut_ = true;
            timeout();
            timerPause();
            inputPause();
        }
    }
    if (timerView) timerView->setTimer(timeNow, timeMax, true);
}

bool TimedGameController::isInputActive() const {
    return inputActive && timeSinceSceneLoad() >= inputDelayTime;
}

float TimedGameController::frameTime() const {
    return timeSource_ ? timeSource_->frameTime() : scene().clock().deltaTime();
}

float TimedGameController::timeSinceSceneLoad() const {
    return timeSource_ ? timeSource_->timeSinceSceneLoad() : scene().clock().timeSinceSceneLoad();
}

void TimedGameController::onFrame() {
    if (timeFlowing) updateTimer();
}

void TimedGameController::onAppPause(bool paused) {
    if (paused)
        appPaused();
    else
        appResumed();
}

}  // namespace cards
