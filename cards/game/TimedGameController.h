#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace cards {

class GameTimerView;

// Base of every game controller: the round clock, counting down once per frame after a short
// start buffer; the input gate every touch asks; and the pause and resume of both when the app
// leaves and re-enters the foreground. The games depart from it in their overrides.
class TimedGameController : public engine::Component {
public:
    // Where the controller reads its time: the frame time drives the clock, the time since the
    // scene was loaded the input delays. The scene's clock unless a game or a test sets another;
    // the engine's clock holds every frame to at most 1/3 s, so a test that needs longer frames
    // gives them here.
    class TimeSource {
    public:
        virtual ~TimeSource() = default;
        virtual float frameTime() const = 0;
        virtual float timeSinceSceneLoad() const = 0;
    };

    float timeBufferMax = 3.0f;
    float timeBuffer = 3.0f;
    float timeMax = 300.0f;
    float timeNow = 0.0f;
    float inputDelayTime = 0.0f;
    bool inputActive = false;
    bool timeFlowing = false;
    bool inputResumeOnForeground = false;
    bool timeResumeOnForeground = false;
    // Set by the scene.
    engine::Ref<GameTimerView> timerView;

    // Once per stay in the background (the class-wide foreground flag is tested first): the
    // running state of input and clock is remembered and both stop.
    virtual void appPaused();
    // Once per return: starts the clock and the input whose resume flags are set.
    virtual void appResumed();
    // Input stays blocked until `time` seconds from now; inputActive is unchanged.
    virtual void inputDelay(float time);
    virtual void inputPause();
    // Cancels a pending delay. Nothing once the round has timed out.
    virtual void inputStart();
    virtual void timerPause();
    // Nothing once the round has timed out.
    virtual void timerStart();
    // Shown from the next timerReset. A time that is not finite or not in (0, 24 h] keeps the
    // round time as it was.
    virtual void setRoundTime(float newTimeMax);
    // Full time, a fresh buffer and a new round (the time-out latch is cleared); the clock's
    // running state is not changed.
    virtual void timerReset();
    // Called once when the clock reaches zero.
    virtual void timeout() {}
    // One clock step; the controller runs it every frame while the clock flows.
    virtual void updateTimer();

    // Input on and its delay passed.
    bool isInputActive() const;
    // The clock has run out in this round. From then until timerReset nothing reopens input or
    // restarts the clock, so no move is taken after time-up and the summary is reached once.
    bool timedOut() const { return timedOut_; }

    void setTimeSource(std::shared_ptr<const TimeSource> source) { timeSource_ = std::move(source); }
    float frameTime() const;
    float timeSinceSceneLoad() const;

protected:
    void onFrame() override;
    void onAppPause(bool paused) override;

private:
    std::shared_ptr<const TimeSource> timeSource_;
    bool timedOut_ = false;
};

}  // namespace cards
