#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A failure inside an Android call (an exception the platform threw). The bridge lets it pass
// to the caller, as the platform would.
class AndroidBridgeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The app's reach into Android: the vibrator, the window and its system bars, installed apps
// and the device. Off Android every query answers "nothing there" and every action does nothing.
// Calls are made on the engine's main thread, except window calls, which Android allows only on
// its UI thread: post them with runOnUiThread.
class AndroidBridge {
public:
    // The platform's own value of VibrationEffect.DEFAULT_AMPLITUDE.
    static constexpr int androidDefaultAmplitude = -1;

    virtual ~AndroidBridge() = default;

    virtual bool isAndroid() const = 0;
    // Build.VERSION.SDK_INT; 0 off Android.
    virtual int apiLevel() = 0;
    // Whether the app has a running activity (none while it starts or after it ends).
    virtual bool hasCurrentActivity() = 0;

    // Vibrator.
    virtual bool hasVibrator() = 0;
    virtual bool hasAmplitudeControl() = 0;
    // VibrationEffect.DEFAULT_AMPLITUDE (API 26 and later).
    virtual int defaultAmplitude() = 0;
    // The calls of API 25 and earlier: a plain vibration, and a pattern of alternating off and
    // on times starting with off; `repeat` is the index to loop from, or -1 for once.
    virtual void vibrate(int64_t milliseconds) = 0;
    virtual void vibratePattern(const std::vector<int64_t>& offOnTimings, int repeat) = 0;
    // Vibration effects (API 26 and later). Amplitudes are 1..255, 0 for off, or the default.
    virtual void vibrateOneShot(int64_t milliseconds, int amplitude) = 0;
    virtual void vibrateWaveform(const std::vector<int64_t>& timings, const std::vector<int>& amplitudes,
                                 int repeat) = 0;
    // A waveform without amplitudes: the timings are read as off and on times, starting with off.
    virtual void vibrateWaveform(const std::vector<int64_t>& offOnTimings, int repeat) = 0;
    virtual void cancelVibration() = 0;

    // Window. `action` runs later on Android's UI thread; the caller does not wait for it.
    virtual void runOnUiThread(std::function<void()> action) = 0;
    // Window.setFlags: the bits of `mask` take the bits of `flags`; a mask of -1 replaces all.
    virtual void setWindowFlags(int32_t flags, int32_t mask) = 0;
    void addWindowFlags(int32_t flags) { setWindowFlags(flags, flags); }
    void clearWindowFlags(int32_t flags) { setWindowFlags(0, flags); }
    virtual void setSystemUiVisibility(int32_t visibility) = 0;
    // ARGB colors, the 32 bits read as a signed int as Android takes them.
    virtual void setStatusBarColor(int32_t argb) = 0;
    virtual void setNavigationBarColor(int32_t argb) = 0;

    // Whether the app with this package id is installed and can be launched.
    virtual bool canLaunchApp(std::string_view packageId) = 0;
    virtual std::string deviceModel() = 0;
    virtual std::string deviceManufacturer() = 0;

    // The bridge the system uses; install() replaces it (nullptr removes it).
    static void install(std::shared_ptr<AndroidBridge> bridge);
    // Throws std::logic_error when none is installed.
    static AndroidBridge& current();
    static bool installed();
};

}  // namespace platform
