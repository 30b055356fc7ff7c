#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace engine {

// The engine's frame clock. Backends call advance() once at the start of each frame.
// Times accumulate in double so that long sessions keep frame-exact waits; readers get
// the float seconds that game code works in.
class Clock {
public:
    // A frame longer than this (a stall, a debugger break) counts as this long, so one
    // hitch never turns into a jump of game time.
    static constexpr float maxFrameTime = 1.0f / 3.0f;

    void advance(float unscaledFrameTime);
    void resetSceneTime() { sceneStart_ = time_; }

    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double timeAsDouble() const { return time_; }
    float time() const { return static_cast<float>(time_); }
    double timeSinceSceneLoadAsDouble() const { return time_ - sceneStart_; }
    float timeSinceSceneLoad() const { return static_cast<float>(time_ - sceneStart_); }
    double unscaledTimeAsDouble() const { return unscaledTime_; }
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    int64_t frameCount() const { return frameCount_; }

    float timeScale() const { return timeScale_; }
    // Below zero counts as zero; a non-finite scale is refused with an error in the log, since
    // it would make every later time NaN.
    void setTimeScale(float scale);
    // Frames per second the window backend aims for; -1 means as fast as the display allows.
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

private:
    double time_ = 0.0;
    double sceneStart_ = 0.0;
    double unscaledTime_ = 0.0;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    int64_t frameCount_ = 0;
    float timeScale_ = 1.0f;
    int targetFrameRate_ = 60;
};

// The wall clock for dated records ("today's best"). Tests pin it.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint utcNow();
    // The local calendar date of utcNow(): day of year 1..366 and the year.
    static int localDayOfYear();
    static int localYear();

    // Pins the clock (and, optionally, the local offset from UTC) until reset().
    static void setFixed(TimePoint utc, std::optional<int> utcOffsetSeconds = std::nullopt);
    static void reset();
};

}  // namespace engine
