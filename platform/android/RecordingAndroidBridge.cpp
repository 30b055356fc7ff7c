/*
 * Plays the part of Android by writing calls down as text and answering from stored values. The
 * calls go through record first, which logs them and may then throw a failure set with failOn;
 * argument and thread checks follow, so a refused call is in the log too. Actions posted with
 * runOnUiThread wait in uiQueue_ until runUiThread works through them, raising onUiThread_ around
 * each one, and the window calls insist on that flag.
 */
#include "platform/android/RecordingAndroidBridge.h"

namespace platform {

namespace {

std::string list(const std::vector<int64_t>& values) {
    std::string out = "[";
    // The separator goes before each value but the first: 0 and 50 give "[0, 50]", no values give
    // "[]".
    for (size_t i = 0; i < values.size(); ++i) out += (i ? ", " : "") + std::to_string(values[i]);
    return out + "]";
}

std::string list(const std::vector<int>& values) {
    // Widened to int64_t so that amplitudes and timings are written in the same form.
    return list(std::vector<int64_t>(values.begin(), values.end()));
}

[[noreturn]] void illegalArgument(const std::string& why) {
    throw AndroidBridgeError("IllegalArgumentException: " + why);
}

// VibrationEffect's own checks of a waveform's timings and repeat index.
void checkTimings(const std::vector<int64_t>& timings, int repeat) {
    bool anyOn = false;
    for (int64_t t : timings) {
        if (t < 0) illegalArgument("timings must all be >= 0");
        if (t > 0) anyOn = true;
    }
    // Single zeros are fine, but a waveform of zeros alone, or with no timings, is refused.
    if (!anyOn) illegalArgument("at least one timing must be > 0");
    // With three timings, -1 to 2 pass and 3 throws. The cast keeps the comparison signed; against
    // an unsigned size, -1 would turn into a huge number and be refused.
    if (repeat < -1 || repeat >= static_cast<int>(timings.size()))
        illegalArgument("repeat index out of bounds: " + std::to_string(repeat));
}

}  // namespace

void RecordingAndroidBridge::failOn(AndroidCall call, std::string message) {
    // A second message for the same call replaces the first. record does not remove the entry when
    // it throws, so later calls of that kind fail as well.
    failures_[call] = std::move(message);
}

void RecordingAndroidBridge::record(AndroidCall call, std::string text) {
    // Logged before the failure is thrown, so a failing call still shows in callTexts and count.
    calls_.push_back({call, std::move(text)});
    if (auto it = failures_.find(call); it != failures_.end()) throw AndroidBridgeError(it->second);
}

// The window calls ask this after record and before they store anything, so a call from the wrong
// thread is logged but changes no window state.
void RecordingAndroidBridge::requireUiThread(const char* what) const {
    if (!onUiThread_)
        throw AndroidBridgeError(std::string("CalledFromWrongThreadException: ") + what +
                                 " must run on the UI thread");
}

int RecordingAndroidBridge::runUiThread() {
    int ran = 0;
    // The queue is tested anew each round, so an action posted by a running action is run in the
    // same call.
    while (!uiQueue_.empty()) {
        // Taken off the queue before it runs, so an action that throws is not run again by the
        // next call.
        auto action = std::move(uiQueue_.front());
        uiQueue_.pop_front();
        onUiThread_ = true;
        try {
            action();
        } catch (...) {
            // The flag must be lowered here too, or window calls outside the queue would pass the
            // thread check after a failure. Actions behind the failed one stay queued.
            onUiThread_ = false;
            throw;
        }
        onUiThread_ = false;
        ++ran;
    }
    return ran;
}

std::vector<std::string> RecordingAndroidBridge::callTexts() const {
    std::vector<std::string> out;
    for (const auto& c : calls_) out.push_back(c.text);
    return out;
}

std::vector<std::string> RecordingAndroidBridge::callTexts(AndroidCall call) const {
    std::vector<std::string> out;
    for (const auto& c : calls_)
        if (c.call == call) out.push_back(c.text);
    return out;
}

size_t RecordingAndroidBridge::count(AndroidCall call) const {
    size_t n = 0;
    for (const auto& c : calls_) n += c.call == call;
    return n;
}

int RecordingAndroidBridge::apiLevel() {
    // The queries record themselves before reading their stored answer, so a failure set for one
    // reaches the caller in place of a value.
    record(AndroidCall::ApiLevel, "apiLevel()");
    return apiLevel_;
}

bool RecordingAndroidBridge::hasCurrentActivity() {
    record(AndroidCall::HasCurrentActivity, "hasCurrentActivity()");
    return activity_;
}

bool RecordingAndroidBridge::hasVibrator() {
    record(AndroidCall::HasVibrator, "hasVibrator()");
    return vibrator_;
}

bool RecordingAndroidBridge::hasAmplitudeControl() {
    record(AndroidCall::HasAmplitudeControl, "hasAmplitudeControl()");
    return amplitudeControl_;
}

int RecordingAndroidBridge::defaultAmplitude() {
    record(AndroidCall::DefaultAmplitude, "defaultAmplitude()");
    return defaultAmplitude_;
}

void RecordingAndroidBridge::vibrate(int64_t milliseconds) {
    record(AndroidCall::Vibrate, "vibrate(" + std::to_string(milliseconds) + ")");
}

void RecordingAndroidBridge::vibratePattern(const std::vector<int64_t>& offOnTimings, int repeat) {
    record(AndroidCall::VibratePattern,
           "vibratePattern(" + list(offOnTimings) + ", " + std::to_string(repeat) + ")");
    // The legacy call indexes the pattern with `repeat` and fails past its end.
    if (repeat < -1 || repeat >= static_cast<int>(offOnTimings.size()))
        throw AndroidBridgeError("ArrayIndexOutOfBoundsException: repeat " + std::to_string(repeat));
}

void RecordingAndroidBridge::vibrateOneShot(int64_t milliseconds, int amplitude) {
    record(AndroidCall::VibrateOneShot,
           "vibrateOneShot(" + std::to_string(milliseconds) + ", " + std::to_string(amplitude) + ")");
    if (milliseconds <= 0) illegalArgument("timing must be > 0");
    // An amplitude of 0 is refused here, unlike in a waveform, where it marks an off step.
    if (amplitude != androidDefaultAmplitude && (amplitude < 1 || amplitude > 255))
        illegalArgument("amplitude must either be DEFAULT_AMPLITUDE or between 1 and 255");
}

void RecordingAndroidBridge::vibrateWaveform(const std::vector<int64_t>& timings,
                                             const std::vector<int>& amplitudes, int repeat) {
    record(AndroidCall::VibrateWaveform, "vibrateWaveform(" + list(timings) + ", " + list(amplitudes) + ", " +
                                             std::to_string(repeat) + ")");
    // Each amplitude belongs to the timing at the same index, so the lengths must agree.
    if (timings.size() != amplitudes.size())
        illegalArgument("timing and amplitude arrays must be of equal length");
    for (int a : amplitudes)
        if (a != androidDefaultAmplitude && (a < 0 || a > 255))
            illegalArgument("amplitudes must all be DEFAULT_AMPLITUDE or between 0 and 255");
    checkTimings(timings, repeat);
}

void RecordingAndroidBridge::vibrateWaveform(const std::vector<int64_t>& offOnTimings, int repeat) {
    // This overload logs under its own AndroidCall value, so count and callTexts can tell it from
    // the one with amplitudes, though both texts start with the same name.
    record(AndroidCall::VibrateOffOnWaveform,
           "vibrateWaveform(" + list(offOnTimings) + ", " + std::to_string(repeat) + ")");
    checkTimings(offOnTimings, repeat);
}

void RecordingAndroidBridge::cancelVibration() { record(AndroidCall::CancelVibration, "cancelVibration()"); }

void RecordingAndroidBridge::runOnUiThread(std::function<void()> action) {
    // If a failure is set for this call, record throws and the action is never queued.
    record(AndroidCall::RunOnUiThread, "runOnUiThread()");
    uiQueue_.push_back(std::move(action));
}

void RecordingAndroidBridge::setWindowFlags(int32_t flags, int32_t mask) {
    record(AndroidCall::SetWindowFlags,
           "setWindowFlags(" + std::to_string(flags) + ", " + std::to_string(mask) + ")");
    requireUiThread("setWindowFlags");
    // Bits outside the mask keep their value: with 6 stored, flags 1 and mask 3, 6 without the
    // mask's bits is 4, and adding 1 gives 5. A mask of -1 has all bits set, so nothing of the old
    // value remains.
    windowFlags_ = static_cast<int32_t>((static_cast<uint32_t>(windowFlags_) & ~static_cast<uint32_t>(mask)) |
                                        (static_cast<uint32_t>(flags) & static_cast<uint32_t>(mask)));
}

void RecordingAndroidBridge::setSystemUiVisibility(int32_t visibility) {
    record(AndroidCall::SetSystemUiVisibility, "setSystemUiVisibility(" + std::to_string(visibility) + ")");
    requireUiThread("setSystemUiVisibility");
    systemUiVisibility_ = visibility;
}

void RecordingAndroidBridge::setStatusBarColor(int32_t argb) {
    record(AndroidCall::SetStatusBarColor, "setStatusBarColor(" + std::to_string(argb) + ")");
    requireUiThread("setStatusBarColor");
    statusBarColor_ = argb;
}

void RecordingAndroidBridge::setNavigationBarColor(int32_t argb) {
    record(AndroidCall::SetNavigationBarColor, "setNavigationBarColor(" + std::to_string(argb) + ")");
    requireUiThread("setNavigationBarColor");
    navigationBarColor_ = argb;
}

bool RecordingAndroidBridge::canLaunchApp(std::string_view packageId) {
    record(AndroidCall::CanLaunchApp, "canLaunchApp(" + std::string(packageId) + ")");
    // The answer depends only on whether the exact package id is in installed_.
    return installed_.count(std::string(packageId)) > 0;
}

std::string RecordingAndroidBridge::deviceModel() {
    record(AndroidCall::DeviceModel, "deviceModel()");
    return model_;
}

std::string RecordingAndroidBridge::deviceManufacturer() {
    record(AndroidCall::DeviceManufacturer, "deviceManufacturer()");
    return manufacturer_;
}

}  // namespace platform
