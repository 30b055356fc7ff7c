/*
 * Checks how frame times are validated, capped and scaled on their way into the engine's time
 * values, and that the wall clock can be pinned. Most tests step a test engine with a fixed frame
 * time and read the outcome through the static Time functions. WallClock is static state too, so
 * the test that pins it has to reset it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/loop/Time.h"
#include "support/TestEngine.h"

using namespace engine;

TEST(ClockTest, HeadlessFrameTimeIsNeverZero) {
    Engine engine;
    // NaN compares false with everything, so a plain test for values at or below zero would let it
    // through.
    for (float bad : {0.0f, -0.1f, std::numeric_limits<float>::infinity(), std::nanf("")})
        EXPECT_THROW(HeadlessBackend(engine, bad), std::invalid_argument) << bad;
}

TEST(ClockTest, TimesFollowScaleAndSceneLoadsAndStallsAreCapped) {
    testing_support::TestEngine t(0.1f);
    t.step(5);
    EXPECT_EQ(Time::frameCount(), 5);
    EXPECT_NEAR(Time::time(), 0.5f, 1e-6f);
    // Halving the scale affects later frames only: 0.5 + 2 * 0.05 = 0.6 scaled, against 0.5 + 2 *
    // 0.1 = 0.7 unscaled.
    Time::setTimeScale(0.5f);
    t.step(2);
    EXPECT_NEAR(Time::deltaTime(), 0.05f, 1e-6f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 0.1f, 1e-6f);
    EXPECT_NEAR(Time::time(), 0.6f, 1e-6f);
    EXPECT_NEAR(Time::unscaledTime(), 0.7f, 1e-6f);

    t.engine.clock().resetSceneTime();
    EXPECT_EQ(Time::timeSinceSceneLoad(), 0.0f);
    // Passed straight to the engine rather than through the backend, so this exercises the clock's
    // own cap.
    t.engine.frame(5.0f);  // a stall
    EXPECT_NEAR(Time::unscaledDeltaTime(), Clock::maxFrameTime, 1e-6f);
}

TEST(ClockTest, AHeadlessFrameTimeAboveTheCapReportsTheTimeTheClockUses) {
    // Must exist before the engine is built, because the warning is logged during construction.
    LogCapture capture;
    testing_support::TestEngine t(1.0f);
    EXPECT_EQ(t.backend.frameTime(), Clock::maxFrameTime);
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "above the clock's cap"));
    t.step();
    EXPECT_EQ(Time::unscaledDeltaTime(), t.backend.frameTime());
    t.backend.setFrameTime(0.25f);
    EXPECT_EQ(t.backend.frameTime(), 0.25f);
    // Still one warning: the later change to 0.25 lies within the cap and adds none.
    EXPECT_EQ(capture.count(LogLevel::Warning), 1u);
}

TEST(ClockTest, ANonFiniteTimeScaleIsRefusedAndBelowZeroIsZero) {
    struct Case {
        float asked;
        float kept;
        bool refused;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Refused values keep the 0.5 set before each case, while -2 is accepted and becomes 0.
    const Case cases[] = {
        {std::nanf(""), 0.5f, true}, {inf, 0.5f, true},   {-inf, 0.5f, true},
        {-2.0f, 0.0f, false},        {3.0f, 3.0f, false},
    };
    testing_support::TestEngine t(0.1f);
    for (const auto& c : cases) {
        // A new capture for each case keeps an earlier refusal from counting for a later one.
        LogCapture capture;
        Time::setTimeScale(0.5f);
        Time::setTimeScale(c.asked);
        EXPECT_EQ(Time::timeScale(), c.kept) << c.asked;
        EXPECT_EQ(capture.contains(LogLevel::Error, "time scale must be a finite number"), c.refused)
            << c.asked;
        t.step();
        // Time is a running sum, so a single NaN or infinite step would spoil every later value.
        EXPECT_TRUE(std::isfinite(Time::time())) << c.asked;
        EXPECT_NEAR(Time::deltaTime(), 0.1f * c.kept, 1e-6f) << c.asked;
    }
}

TEST(ClockTest, WallClockCanBePinnedForDatedRecords) {
    using namespace std::chrono;
    // 2026-12-31 23:30 UTC is already 2027-01-01 at UTC+1.
    auto utc = sys_days{year{2026} / 12 / 31} + hours{23} + minutes{30};
    // The second argument is the offset from UTC in seconds. 2026 is not a leap year, so 31
    // December is day 365.
    WallClock::setFixed(utc, 0);
    EXPECT_EQ(WallClock::localDayOfYear(), 365);
    EXPECT_EQ(WallClock::localYear(), 2026);
    WallClock::setFixed(utc, 3600);
    EXPECT_EQ(WallClock::localDayOfYear(), 1);
    EXPECT_EQ(WallClock::localYear(), 2027);
    // The offset shifts only the local values; the UTC time stays as given.
    EXPECT_EQ(WallClock::utcNow(), utc);
    // Without the reset, later tests in this process would still see the pinned time.
    WallClock::reset();
    EXPECT_NE(WallClock::utcNow(), WallClock::TimePoint(utc));
}
