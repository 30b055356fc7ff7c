#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace foundation {

// A countdown bar under a button that fires an action (the button's own press) when it burns
// out: full during the delay, then shrinking over timeMax seconds. It stays visible after it
// fired or was stopped until its owner hides it.
class ButtonFuse : public engine::Component {
public:
    float timeMax = 4.0f;
    float timeDelayDefault = 2.0f;
    float time = 0.0f;  // remaining, delay included
    bool timeFlowing = false;
    bool timePaused = false;
    engine::Ref<engine::Image> fuseFG;
    engine::Ref<engine::Image> fuseBG;
    std::function<void()> onDone;

    // A delay of zero or less takes timeDelayDefault.
    void startFuse(float delay, std::function<void()> actionOnDone);
    // The bar freezes where it is; the action is not fired.
    void stopFuse();
    // Refills the bar, keeping any delay still left.
    void reset();
    void pause() { timePaused = true; }
    void resume() { timePaused = false; }

protected:
    void onCreate() override;
    void onFrame() override;

private:
    void drawBar(float fraction);
};

}  // namespace foundation
