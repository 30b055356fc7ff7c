#pragma once

#include "platform/android/AndroidBridge.h"

namespace platform {

// The bridge on a Linux desktop, which is not Android: no vibrator, no system bars, no apps to
// launch. Actions posted to the "UI thread" run at once on the caller's thread, so nothing is
// left waiting and no second thread touches the caller's state; their window calls do nothing.
class DesktopAndroidBridge : public AndroidBridge {
public:
    bool isAndroid() const override { return false; }
    int apiLevel() override { return 0; }
    bool hasCurrentActivity() override { return false; }

    bool hasVibrator() override { return false; }
    bool hasAmplitudeControl() override { return false; }
    int defaultAmplitude() override { return androidDefaultAmplitude; }
    void vibrate(int64_t) override {}
    void vibratePattern(const std::vector<int64_t>&, int) override {}
    void vibrateOneShot(int64_t, int) override {}
    void vibrateWaveform(const std::vector<int64_t>&, const std::vector<int>&, int) override {}
    void vibrateWaveform(const std::vector<int64_t>&, int) override {}
    void cancelVibration() override {}

    void runOnUiThread(std::function<void()> action) override;
    void setWindowFlags(int32_t, int32_t) override {}
    void setSystemUiVisibility(int32_t) override {}
    void setStatusBarColor(int32_t) override {}
    void setNavigationBarColor(int32_t) override {}

    bool canLaunchApp(std::string_view) override { return false; }
    // The engine's device model ("Linux desktop"), or empty text without an engine.
    std::string deviceModel() override;
    std::string deviceManufacturer() override { return {}; }
};

}  // namespace platform
