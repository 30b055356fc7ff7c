#include "foundation/device/DeviceMonitor.h"

#include "engine/base/Device.h"
#include "engine/core/Scene.h"
#include "engine/loop/Time.h"
#include "foundation/device/AndroidApplicationSettings.h"

namespace foundation {

using engine::ScreenOrientation;
using engine::Time;

namespace {

// Flat and unknown readings say nothing about how the player holds the screen; the engine's
// orientation type has no name for them yet, so anything outside these four counts as one.
bool isUpright(ScreenOrientation orientation) {
    switch (orientation) {
        case ScreenOrientation::Portrait:
        case ScreenOrientation::PortraitUpsideDown:
        case ScreenOrientation::LandscapeLeft:
        case ScreenOrientation::LandscapeRight:
            return true;
    }
    return false;
}

engine::Vec2 screenSize(const engine::Device& device) {
    return {static_cast<float>(device.screenWidth), static_cast<float>(device.screenHeight)};
}

}  // namespace

void DeviceMonitor::highFPS() { highFPS(highFPSDelay); }

void DeviceMonitor::highFPS(float delayTime) {
    highFPSTime = Time::timeSinceSceneLoad() + delayTime;
    Time::setTargetFrameRate(highFrameRate);
}

void DeviceMonitor::setNavColor() {
    constexpr uint32_t grey = 0xFF888888u;
    AndroidApplicationSettings::setStatusBarColor(grey);
    AndroidApplicationSettings::setNavigationBarColor(grey);
    AndroidApplicationSettings::setStatusBarState(AndroidApplicationSettings::States::Visible);
    AndroidApplicationSettings::setNavigationBarState(AndroidApplicationSettings::States::Visible);
    AndroidApplicationSettings::applyColors();
    AndroidApplicationSettings::applyStates();
}

void DeviceMonitor::onFirstFrame() {
    // showAndroidNav would switch the engine's full-screen mode off here; the engine has no
    // full-screen mode (the desktop window is never full screen), so there is nothing to leave.
    if (alwaysOn) {
        Time::setTargetFrameRate(highFrameRate);
        return;
    }
    isAlive = true;
    startSequence(monitor());
}

void DeviceMonitor::onDestroy() { isAlive = false; }

engine::Sequence DeviceMonitor::monitor() {
    const engine::Device& device = scene().device();
    resolution = screenSize(device);
    orientation = device.orientation;
    while (isAlive) {
        Time::setTargetFrameRate(Time::timeSinceSceneLoad() <= highFPSTime ? highFrameRate : lowFrameRate);
        const engine::Vec2 size = screenSize(device);
        if (size.x != resolution->x || size.y != resolution->y) {
            resolution = size;
            onResolutionChanged.invoke(size);
        }
        const ScreenOrientation now = device.orientation;
        if (isUpright(now) && now != *orientation) {
            orientation = now;
            onOrientationChanged.invoke(now);
        }
        co_await engine::waitSeconds(updateDelay);
    }
}

}  // namespace foundation
