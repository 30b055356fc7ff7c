#pragma once

#include <optional>

#include "engine/base/Device.h"
#include "engine/core/Component.h"
#include "engine/math/Vec2.h"
#include "engine/routine/Sequence.h"
#include "foundation/device/AtomicEvent.h"

namespace foundation {

// Sets the engine's target frame rate to save power: 60 frames per second always, or (when not
// always on) 30 at rest and 60 while a view has asked for a boost. When not always on it also
// reports screen-size and device-orientation changes. The app's start-up object carries the one
// instance for the whole run.
class DeviceMonitor : public engine::Component {
public:
    static constexpr int highFrameRate = 60;
    static constexpr int lowFrameRate = 30;

    // Seconds between two monitor steps.
    float updateDelay = 0.5f;
    bool isAlive = true;
    // Hold 60 frames per second and run no monitor loop.
    bool alwaysOn = true;
    // Leave full-screen mode on the first frame, so the Android navigation bar stays visible.
    bool showAndroidNav = true;
    // Recorded when the monitor loop starts.
    std::optional<engine::Vec2> resolution;
    std::optional<engine::ScreenOrientation> orientation;

    // The end of the current boost, in level time (time since the scene was loaded). Kept
    // across scene loads on purpose: a boost asked for late in one scene holds in the next
    // until that scene's level time passes it.
    static inline float highFPSTime = 0.0f;
    // The length of a boost asked for without one.
    static inline float highFPSDelay = 1.0f;
    static inline AtomicEvent<engine::Vec2> onResolutionChanged;
    static inline AtomicEvent<engine::ScreenOrientation> onOrientationChanged;

    // Both set 60 frames per second at once and replace the stored end, so a later, shorter
    // boost ends an earlier, longer one sooner; callers rely on that. Cheap enough to call
    // every frame: no allocation.
    static void highFPS();
    static void highFPS(float delayTime);

    // Grey bars (0xFF888888), both visible.
    void setNavColor();

protected:
    void onFirstFrame() override;
    void onDestroy() override;

private:
    engine::Sequence monitor();
};

}  // namespace foundation
