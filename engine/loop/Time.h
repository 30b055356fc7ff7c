#pragma once

#include <cstdint>

namespace engine {

// The running engine's clock, for game code that reads the time where it needs it.
struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float timeSinceSceneLoad();
    static float unscaledTime();
    static int64_t frameCount();
    static float timeScale();
    static void setTimeScale(float scale);
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
};

}  // namespace engine
