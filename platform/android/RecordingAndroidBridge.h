#pragma once

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/android/AndroidBridge.h"

namespace platform {

// Every call of the bridge, for the recording fake.
enum class AndroidCall {
    ApiLevel,
    HasCurrentActivity,
    HasVibrator,
    HasAmplitudeControl,
    DefaultAmplitude,
    Vibrate,
    VibratePattern,
    VibrateOneShot,
    VibrateWaveform,
    VibrateOffOnWaveform,
    CancelVibration,
    RunOnUiThread,
    SetWindowFlags,
    SetSystemUiVisibility,
    SetStatusBarColor,
    SetNavigationBarColor,
    CanLaunchApp,
    DeviceModel,
    DeviceManufacturer,
};

// An Android device for tests: it records every call, answers whatever it is set to, and throws
// AndroidBridgeError on the calls it is told to fail. It holds the platform's own rules, so a
// test fails where Android would: effect arguments out of range throw as IllegalArgumentException
// does, and a window call outside a posted UI-thread action throws as a call from the wrong
// thread does. Posted actions wait until runUiThread().
class RecordingAndroidBridge : public AndroidBridge {
public:
    struct Call {
        AndroidCall call;
        // The call with its arguments, "vibrateOneShot(30, 60)".
        std::string text;
    };

    // Answers; the defaults are a recent phone with a vibrator that controls its amplitude.
    void setAndroid(bool android) { android_ = android; }
    void setApiLevel(int level) { apiLevel_ = level; }
    void setHasCurrentActivity(bool has) { activity_ = has; }
    void setHasVibrator(bool has) { vibrator_ = has; }
    void setHasAmplitudeControl(bool has) { amplitudeControl_ = has; }
    void setDefaultAmplitude(int amplitude) { defaultAmplitude_ = amplitude; }
    void setInstalledApps(std::set<std::string> packageIds) { installed_ = std::move(packageIds); }
    void setDeviceModel(std::string model) { model_ = std::move(model); }
    void setDeviceManufacturer(std::string maker) { manufacturer_ = std::move(maker); }
    // The call is still recorded, then throws AndroidBridgeError(message).
    void failOn(AndroidCall call, std::string message = "bridge call failed");
    void clearFailures() { failures_.clear(); }

    // Runs the posted actions in order, including any they post; returns how many ran.
    int runUiThread();
    size_t pendingUiActions() const { return uiQueue_.size(); }

    // Records.
    const std::vector<Call>& calls() const { return calls_; }
    std::vector<std::string> callTexts() const;
    // Only the calls of one kind, as texts.
    std::vector<std::string> callTexts(AndroidCall call) const;
    size_t count(AndroidCall call) const;
    void clearCalls() { calls_.clear(); }

    // The window as the calls left it.
    int32_t windowFlags() const { return windowFlags_; }
    int32_t systemUiVisibility() const { return systemUiVisibility_; }
    int32_t statusBarColor() const { return statusBarColor_; }
    int32_t navigationBarColor() const { return navigationBarColor_; }

    bool isAndroid() const override { return android_; }
    int apiLevel() override;
    bool hasCurrentActivity() override;
    bool hasVibrator() override;
    bool hasAmplitudeControl() override;
    int defaultAmplitude() override;
    void vibrate(int64_t milliseconds) override;
    void vibratePattern(const std::vector<int64_t>& offOnTimings, int repeat) override;
    void vibrateOneShot(int64_t milliseconds, int amplitude) override;
    void vibrateWaveform(const std::vector<int64_t>& timings, const std::vector<int>& amplitudes,
                         int repeat) override;
    void vibrateWaveform(const std::vector<int64_t>& offOnTimings, int repeat) override;
    void cancelVibration() override;
    void runOnUiThread(std::function<void()> action) override;
    void setWindowFlags(int32_t flags, int32_t mask) override;
    void setSystemUiVisibility(int32_t visibility) override;
    void setStatusBarColor(int32_t argb) override;
    void setNavigationBarColor(int32_t argb) override;
    bool canLaunchApp(std::string_view packageId) override;
    std::string deviceModel() override;
    std::string deviceManufacturer() override;

private:
    void record(AndroidCall call, std::string text);
    void requireUiThread(const char* what) const;

    bool android_ = true;
    int apiLevel_ = 33;
    bool activity_ = true;
    bool vibrator_ = true;
    bool amplitudeControl_ = true;
    int defaultAmplitude_ = androidDefaultAmplitude;
    std::set<std::string> installed_;
    std::string model_ = "TP-100";
    std::string manufacturer_ = "TestPhone";
    std::map<AndroidCall, std::string> failures_;

    std::deque<std::function<void()>> uiQueue_;
    bool onUiThread_ = false;

    std::vector<Call> calls_;
    int32_t windowFlags_ = 0;
    int32_t systemUiVisibility_ = 0;
    int32_t statusBarColor_ = 0;
    int32_t navigationBarColor_ = 0;
};

}  // namespace platform
