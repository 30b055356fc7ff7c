/*
 * Clamps and scales the raw frame durations that drive the game clock, and reads calendar dates
 * from a system clock that can be pinned. Both date getters go through localTm(), which honours
 * the pinned instant and offset.
 */
#include "engine/base/Clock.h"

#include <cmath>
#include <ctime>
#include <string>

#include "engine/base/Log.h"

namespace engine {

void Clock::advance(float unscaledFrameTime) {
    float dt = unscaledFrameTime;
    // The negated test also catches NaN, which fails every comparison, so it counts as 0 and never
    // reaches the totals.
    if (!(dt > 0.0f)) dt = 0.0f;
    if (dt > maxFrameTime) dt = maxFrameTime;
    unscaledDeltaTime_ = dt;
    deltaTime_ = dt * timeScale_;
    unscaledTime_ += dt;
    time_ += deltaTime_;
    ++frameCount_;
}

void Clock::setTimeScale(float scale) {
    if (!std::isfinite(scale)) {
        Log::error("time scale must be a finite number, got " + std::to_string(scale) + "; it stays " +
                   std::to_string(timeScale_));
        return;
    }
    timeScale_ = scale < 0.0f ? 0.0f : scale;
}

namespace {
std::optional<WallClock::TimePoint> fixedNow;
std::optional<int> fixedOffset;

std::tm localTm() {
    auto now = WallClock::utcNow();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    if (fixedOffset) {
        // Shifting the instant and then reading it as UTC ignores the machine's time zone: with
        // 3600, 23:30 falls on the next day.
        t += *fixedOffset;
        gmtime_r(&t, &tm);
    } else {
        localtime_r(&t, &tm);
    }
    return tm;
}
}  // namespace

WallClock::TimePoint WallClock::utcNow() { return fixedNow ? *fixedNow : std::chrono::system_clock::now(); }
int WallClock::localDayOfYear() { return localTm().tm_yday + 1; }
int WallClock::localYear() { return localTm().tm_year + 1900; }

void WallClock::setFixed(TimePoint utc, std::optional<int> utcOffsetSeconds) {
    fixedNow = utc;
    fixedOffset = utcOffsetSeconds;
}

void WallClock::reset() {
    fixedNow.reset();
    fixedOffset.reset();
}

}  // namespace engine
