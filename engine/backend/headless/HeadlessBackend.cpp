/*
 * Runs engine frames on request rather than in real time, each given the one checked frame time,
 * and the background switch both halts stepping and pauses the app.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "engine/loop/Engine.h"

namespace engine {

HeadlessBackend::HeadlessBackend(Engine& engine, float frameTime)
    : engine_(engine), frameTime_(defaultFrameTime) {
    setFrameTime(frameTime);
}

void HeadlessBackend::setFrameTime(float frameTime) {
    // NaN <= 0 is false, so only the finite test turns NaN away.
    if (!std::isfinite(frameTime) || frameTime <= 0.0f)
        throw std::invalid_argument("headless frame time must be above zero, got " +
                                    std::to_string(frameTime));
    if (frameTime > Clock::maxFrameTime) {
        Log::warning("headless frame time " + std::to_string(frameTime) +
                     " is above the clock's cap; frames get " + std::to_string(Clock::maxFrameTime));
        frameTime = Clock::maxFrameTime;
    }
    frameTime_ = frameTime;
}

void HeadlessBackend::step(int frames) {
    for (int i = 0; i < frames && !background_; ++i) engine_.frame(frameTime_);
}

void HeadlessBackend::stepSeconds(float seconds) {
    // The small slack absorbs rounding: 100 frames of 0.01f add up to about 0.99999998, and
    // without it stepSeconds(1) would run a 101st.
    double end = engine_.clock().unscaledTimeAsDouble() + seconds - 1e-7;
    while (!background_ && engine_.clock().unscaledTimeAsDouble() < end) engine_.frame(frameTime_);
}

void HeadlessBackend::sendToBackground() {
    background_ = true;
    engine_.setAppPaused(true);
}

void HeadlessBackend::bringToForeground() {
    background_ = false;
    engine_.setAppPaused(false);
}

}  // namespace engine
