#pragma once

namespace engine {

class Engine;

// Drives the engine without a window: fixed frame time, scripted app pause and resume.
// While the app is in the background no frames run, as on a device.
class HeadlessBackend {
public:
    static constexpr float defaultFrameTime = 1.0f / 60.0f;

    // The frame time must be finite and above zero. One above the clock's cap is held to the
    // cap (with a warning), and frameTime() reports the time each frame really gets.
    explicit HeadlessBackend(Engine& engine, float frameTime = defaultFrameTime);

    float frameTime() const { return frameTime_; }
    void setFrameTime(float frameTime);

    void step(int frames = 1);
    // Steps whole frames until at least `seconds` of unscaled time have passed.
    void stepSeconds(float seconds);

    void sendToBackground();
    void bringToForeground();
    bool inBackground() const { return background_; }

private:
    Engine& engine_;
    float frameTime_;
    bool background_ = false;
};

}  // namespace engine
