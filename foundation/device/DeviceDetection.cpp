/*
 * Asks the Android bridge about other apps and the device model. Both store checks end in
 * CanOpenAndroidApp, which needs a running activity, while the model questions share deviceModel,
 * which also works without a bridge.
 */
#include "foundation/device/DeviceDetection.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "platform/android/AndroidBridge.h"

namespace foundation {

using engine::Log;

namespace {

// The bridge's answer; without a bridge, the engine's own model text.
std::string deviceModel() {
    if (platform::AndroidBridge::installed()) return platform::AndroidBridge::current().deviceModel();
    // With neither a bridge nor an engine the model is empty, so IsSamsumgDevice answers false.
    return engine::Engine::exists() ? engine::Engine::current().device().model : std::string();
}

}  // namespace

bool DeviceDetection::CanOpenAndroidApp(std::string_view bundleID) {
    if (!platform::AndroidBridge::installed()) return false;
    platform::AndroidBridge& android = platform::AndroidBridge::current();
    if (!android.hasCurrentActivity()) return false;
    Log::info(" ********LaunchOtherApp ");
    try {
        return android.canLaunchApp(bundleID);
    } catch (const std::exception& e) {
        Log::info(std::string("exception") + e.what());
        return false;
    }
}

bool DeviceDetection::CanOpenSamsungStore() { return CanOpenAndroidApp(samsungStorePackage); }

bool DeviceDetection::IsSamsumgDevice() {
    std::string model = deviceModel();
    // Taken as unsigned char because std::tolower is undefined for negative values other than EOF,
    // which non-ASCII bytes can be where char is signed.
    std::transform(model.begin(), model.end(), model.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Matches at any position, so "SM-1" and "x sm-1" both count.
    return model.find("sm-") != std::string::npos;
}

std::string DeviceDetection::GetDeviceModel() {
    std::string model = deviceModel();
    Log::info("Device model: " + model);
    return model;
}

void DeviceDetection::Test() { Log::info(CanOpenAndroidApp(samsungStorePackage) ? "Yes" : "No"); }

}  // namespace foundation
