/*
 * Drives a TimedGameController frame by frame and checks its clock, its start buffer and its input
 * gate. A time source owned by the test says how long each frame lasts, so a step of the engine
 * can count for half a second or more. Time is taken from a three-second buffer first and then
 * from the round, and at zero timeout is called once. The foreground flag is static and shared
 * with other tests, so the fixture sets it both before and after.
 */
#include "cards/game/TimedGameController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cards/game/GameSession.h"
#include "cards/game/GameTimerView.h"
#include "engine/base/Clock.h"
#include "engine/ui/TextLabel.h"
#include "tests/support/TestEngine.h"

using cards::GameSession;
using cards::GameTimerView;
using cards::TimedGameController;

namespace {

// Frames longer than the engine's cap come from here; the engine still steps its own short frames.
class ManualTime : public TimedGameController::TimeSource {
public:
    // Half a second is exact in binary, so six frames make exactly the three seconds of the buffer
    // and the tests may compare with EXPECT_EQ.
    float frame = 0.5f;
    float sinceLoad = 0.0f;
    float frameTime() const override { return frame; }
    float timeSinceSceneLoad() const override { return sinceLoad; }
};

class RecordingController : public TimedGameController {
public:
    int timeouts = 0;
    bool reopenOnTimeout = false;
    // Counts the calls, so a second time-up would show. With the flag set it also tries both
    // starts from inside the call, the earliest moment a game could try to go on.
    void timeout() override {
        ++timeouts;
        // A game that tried to go on after time-up.
        if (reopenOnTimeout) {
            timerStart();
            inputStart();
        }
    }
};

class TimedGameControllerTest : public ::testing::Test {
protected:
    // This is the engine's own step length, not the controller's: the controller reads its time
    // from the source set below.
    explicit TimedGameControllerTest(float frameTime = engine::HeadlessBackend::defaultFrameTime)
        : te(frameTime) {
        GameSession::appInForeground = true;
        auto& hud = te.create("hud");
        view = &hud.addComponent<GameTimerView>();
        clock = &te.create("clock", &hud).addComponent<engine::TextLabel>();
        view->tm_timer = clock;
        controller = &te.create("controller").addComponent<RecordingController>();
        controller->timerView = view;
        controller->setTimeSource(time);
    }
    ~TimedGameControllerTest() override { GameSession::appInForeground = true; }

    // The order matters. setRoundTime changes only timeMax, and timerReset then loads it into
    // timeNow and refills the buffer. The starts come last, because after a time-up they have no
    // effect until the round has been set up anew.
    void startRound(float roundTime) {
        controller->setRoundTime(roundTime);
        controller->timerReset();
        controller->inputStart();
        controller->timerStart();
    }

    testing_support::TestEngine te;
    // Held here as well as handed to the controller, so a test can change the frame length or the
    // load time between steps.
    std::shared_ptr<ManualTime> time = std::make_shared<ManualTime>();
    GameTimerView* view = nullptr;
    engine::TextLabel* clock = nullptr;
    RecordingController* controller = nullptr;
};

}  // namespace

TEST_F(TimedGameControllerTest, TheStartBufferHoldsTheClockAndItsOvershootCounts) {
    struct Case {
        float frame;
        int frames;
        float timeNow, timeBuffer;
        const char* shown;
    };
    // Whatever a frame takes beyond the buffer comes off the round. Eight frames of 0.4 make 3.2,
    // so 0.2 leaves 299.8; three of 1.25 make 3.75 and leave 299.25. The display drops the
    // fraction, so both read 4:59.
    const Case cases[] = {
        {0.5f, 6, 300.0f, 0.0f, "5:00"},  // the sixth frame uses the buffer up exactly
        {0.5f, 7, 299.5f, 0.0f, "4:59"},   {0.4f, 7, 300.0f, 0.2f, "5:00"},
        {0.4f, 8, 299.8f, 0.0f, "4:59"},    // 0.2 past the buffer's end
        {1.25f, 3, 299.25f, 0.0f, "4:59"},  // frames longer than the engine allows
    };
    for (const auto& c : cases) {
        // All rows share one controller; startRound gives each its full round and buffer again.
        time->frame = c.frame;
        startRound(300.0f);
        for (int i = 0; i < c.frames; ++i) te.step();
        EXPECT_NEAR(controller->timeNow, c.timeNow, 1e-4f) << c.frame << " x " << c.frames;
        EXPECT_NEAR(controller->timeBuffer, c.timeBuffer, 1e-4f) << c.frame << " x " << c.frames;
        EXPECT_EQ(clock->text(), c.shown) << c.frame << " x " << c.frames;
    }
}

TEST_F(TimedGameControllerTest, TimeRunsOutOnceAndNothingReopensTheRound) {
    controller->reopenOnTimeout = true;
    startRound(0.7f);
    te.step(7);  // the buffer and 0.5 of the round
    EXPECT_NEAR(controller->timeNow, 0.2f, 1e-5f);
    EXPECT_EQ(controller->timeouts, 0);
    // The eighth frame asks for 0.5 with only 0.2 left. The clock must stop at zero and not at
    // -0.3.
    te.step();
    EXPECT_EQ(controller->timeNow, 0.0f) << "exactly zero, not the overshoot";
    EXPECT_EQ(controller->timeouts, 1);
    EXPECT_TRUE(controller->timedOut());
    EXPECT_FALSE(controller->timeFlowing);
    EXPECT_FALSE(controller->isInputActive());
    EXPECT_EQ(clock->text(), ":00");

    // Neither a direct start nor a trip to the background and back may set the finished round
    // going again.
    controller->timerStart();
    controller->inputStart();
    controller->appPaused();
    controller->appResumed();
    te.step(10);
    EXPECT_EQ(controller->timeouts, 1);
    EXPECT_FALSE(controller->timeFlowing);
    EXPECT_FALSE(controller->isInputActive());

    // A new round opens the latch.
    controller->reopenOnTimeout = false;
    startRound(300.0f);
    EXPECT_FALSE(controller->timedOut());
    EXPECT_TRUE(controller->timeFlowing);
    EXPECT_TRUE(controller->isInputActive());
}

TEST_F(TimedGameControllerTest, TheClockMovesOnlyWhileItFlows) {
    startRound(300.0f);
    // The clock is stopped before the first step, so the twenty frames must leave the buffer
    // untouched as well as the round.
    controller->timerPause();
    te.step(20);
    EXPECT_EQ(controller->timeNow, 300.0f);
    EXPECT_EQ(controller->timeBuffer, 3.0f);
    // A reset while flowing restarts the count with a fresh buffer and keeps it flowing.
    controller->timerStart();
    // Eight frames are four seconds: the whole buffer and one second of the round. The reset thus
    // has both to restore, and the six frames after it use up exactly the new buffer.
    te.step(8);
    controller->timerReset();
    EXPECT_TRUE(controller->timeFlowing);
    EXPECT_EQ(controller->timeNow, 300.0f);
    EXPECT_EQ(controller->timeBuffer, 3.0f);
    te.step(6);
    EXPECT_EQ(controller->timeNow, 300.0f);
}

TEST_F(TimedGameControllerTest, RoundTimesThatAreNoRoundKeepTheTimeAsItWas) {
    controller->setRoundTime(120.0f);
    // The last value is one second more than a day. The day itself, 86400, is still accepted
    // below.
    for (float bad : {0.0f, -5.0f, NAN, INFINITY, 86401.0f}) {
        controller->setRoundTime(bad);
        EXPECT_EQ(controller->timeMax, 120.0f) << bad;
    }
    controller->setRoundTime(86400.0f);
    EXPECT_EQ(controller->timeMax, 86400.0f);
    EXPECT_EQ(controller->timeNow, 0.0f) << "shown from the next reset";
    controller->timerReset();
    EXPECT_EQ(controller->timeNow, 86400.0f);
    // Minutes are not turned into hours: 86400 / 60 is 1440.
    EXPECT_EQ(clock->text(), "1440:00");
}

TEST_F(TimedGameControllerTest, InputDelaysAreMeasuredFromTheSceneLoad) {
    time->sinceLoad = 10.0f;
    controller->inputStart();
    // The delay ends at 10 + 0.5 = 10.5 seconds after the load. Input is still closed at 10.49 and
    // open at 10.5 itself.
    controller->inputDelay(0.5f);
    // Two things decide whether input is open: the flag inputActive and the delay. Code that needs
    // the real answer must ask isInputActive, since the flag alone stays true here.
    EXPECT_TRUE(controller->inputActive) << "unchanged by the delay";
    EXPECT_FALSE(controller->isInputActive());
    time->sinceLoad = 10.49f;
    EXPECT_FALSE(controller->isInputActive());
    time->sinceLoad = 10.5f;
    EXPECT_TRUE(controller->isInputActive());

    controller->inputDelay(0.5f);
    controller->inputStart();
    EXPECT_TRUE(controller->isInputActive()) << "a start cancels the pending delay";

    controller->inputPause();
    controller->inputDelay(0.5f);
    time->sinceLoad = 20.0f;
    EXPECT_FALSE(controller->isInputActive()) << "a delay does not open paused input";

    // The start has to come before the delay, because a start would cancel it.
    controller->inputStart();
    controller->inputDelay(1.0f);
    controller->timerReset();
    EXPECT_TRUE(controller->isInputActive()) << "a reset clears the delay";
}

TEST_F(TimedGameControllerTest, BackgroundAndForegroundPauseAndResumeOncePerChange) {
    startRound(300.0f);
    // Ten frames are five seconds, so the buffer is gone and two seconds of the round are used.
    // The time left is therefore a value that a reset on return would visibly change.
    te.step(10);
    const float left = controller->timeNow;

    // The notice comes through the backend here, which shows that the controller hears of it
    // without the test calling appPaused.
    te.backend.sendToBackground();
    EXPECT_FALSE(GameSession::appInForeground);
    EXPECT_FALSE(controller->timeFlowing);
    EXPECT_FALSE(controller->inputActive);
    EXPECT_TRUE(controller->timeResumeOnForeground);
    EXPECT_TRUE(controller->inputResumeOnForeground);

    // A second notice without a return changes nothing: the first state is the one restored.
    controller->appPaused();
    EXPECT_TRUE(controller->timeResumeOnForeground);
    EXPECT_TRUE(controller->inputResumeOnForeground);

    te.backend.bringToForeground();
    EXPECT_TRUE(GameSession::appInForeground);
    EXPECT_TRUE(controller->timeFlowing);
    EXPECT_TRUE(controller->isInputActive());
    EXPECT_EQ(controller->timeNow, left);

    // A return without a prior trip to the background does nothing.
    controller->timerPause();
    controller->appResumed();
    EXPECT_FALSE(controller->timeFlowing);
}

TEST_F(TimedGameControllerTest, WhatWasStoppedBeforeTheBackgroundStaysStopped) {
    startRound(300.0f);
    // Only the clock is stopped while input stays open, so the return must treat the two
    // separately.
    controller->timerPause();
    controller->appPaused();
    controller->appResumed();
    EXPECT_FALSE(controller->timeFlowing);
    EXPECT_TRUE(controller->isInputActive());

    // A game that wants the player to resume through its dialog clears both flags first.
    controller->timerStart();
    controller->appPaused();
    controller->inputResumeOnForeground = false;
    controller->timeResumeOnForeground = false;
    controller->appResumed();
    // The foreground flag comes back even though neither the clock nor the input was resumed.
    EXPECT_TRUE(GameSession::appInForeground);
    EXPECT_FALSE(controller->timeFlowing);
    EXPECT_FALSE(controller->inputActive);
}

TEST_F(TimedGameControllerTest, ADisplayMissingFromTheSceneIsSkipped) {
    controller->timerView = nullptr;
    startRound(1.0f);
    // Three seconds of buffer and one of round need eight frames; ten go past the end without a
    // display to write to.
    te.step(10);
    EXPECT_EQ(controller->timeouts, 1);
}

namespace {

// Long frames ask for more than the engine's clock gives.
class TimedGameControllerEngineClockTest : public TimedGameControllerTest {
protected:
    TimedGameControllerEngineClockTest() : TimedGameControllerTest(1.0f) {
        // The base fixture has already set its manual source. Passing null takes it away again, so
        // the controller falls back on the engine's clock.
        controller->setTimeSource(nullptr);
    }
};

}  // namespace

TEST_F(TimedGameControllerEngineClockTest, WithoutASourceTheSceneClockAndItsCapDriveTheClock) {
    startRound(300.0f);
    te.step();
    EXPECT_FLOAT_EQ(controller->frameTime(), engine::Clock::maxFrameTime);
    // The engine is asked for frames of a whole second, yet the buffer loses no more than the
    // clock's cap.
    EXPECT_FLOAT_EQ(controller->timeBuffer, 3.0f - engine::Clock::maxFrameTime);
    EXPECT_FLOAT_EQ(controller->timeSinceSceneLoad(), te.engine.clock().timeSinceSceneLoad());
}
