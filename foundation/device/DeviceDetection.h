#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace foundation {

// Questions about the Android device, asked through the platform's Android bridge.
class DeviceDetection : public engine::Component {
public:
    // The Galaxy Store app.
    static constexpr const char* samsungStorePackage = "com.sec.android.app.samsungapps";

    // Whether the device can launch the app with this Android package name. A failure of the
    // launch query is logged and answers false; so does a device without a running activity
    // (or without a bridge), which has nothing to ask.
    static bool CanOpenAndroidApp(std::string_view bundleID);
    static bool CanOpenSamsungStore();
    // Whether the device model, in lower case, contains "sm-".
    static bool IsSamsumgDevice();
    // Also writes it to the log.
    static std::string GetDeviceModel();

    // Logs "Yes" or "No": whether the Galaxy Store can be opened.
    void Test();
};

}  // namespace foundation
