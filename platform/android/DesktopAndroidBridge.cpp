/*
 * Runs posted actions on the spot and takes the device model from the engine.
 */
#include "platform/android/DesktopAndroidBridge.h"

#include "engine/loop/Engine.h"

namespace platform {

void DesktopAndroidBridge::runOnUiThread(std::function<void()> action) {
    // Calling an empty std::function would throw.
    if (action) action();
}

std::string DesktopAndroidBridge::deviceModel() {
    return engine::Engine::exists() ? engine::Engine::current().device().model : std::string();
}

}  // namespace platform
