/*
 * Turns haptic requests into calls on the Android bridge, choosing the call by what the device
 * supports. Initialize must run first, as it fills the capability flags that the two Vibrate
 * overloads test. The Trigger functions pass fixed strengths or patterns to those overloads, which
 * drop the request or pick the older plain call, or an effect with or without amplitudes.
 */
#include "foundation/device/Vibration.h"

#include <algorithm>

#include "platform/android/AndroidBridge.h"

namespace foundation {

namespace {

// Only reached once Initialize found a vibrator, which takes a bridge; checked anyway, so a
// bridge removed since then drops the request instead of throwing.
platform::AndroidBridge* bridge() {
    return platform::AndroidBridge::installed() ? &platform::AndroidBridge::current() : nullptr;
}

}  // namespace

void Vibration::Initialize() {
    // The engine has no console platform, whose own generic vibration would be fired here.
    platform::AndroidBridge* android = bridge();
    if (android && android->isAndroid() && !isInitialized) {
        ApiLevel = android->apiLevel();
        if (android->hasCurrentActivity()) {
            hasVibrator = android->hasVibrator();
            doesSupportVibrationEffect = ApiLevel > 25;
            // The device is asked about amplitude control only when it has a vibrator and the
            // effect API; otherwise the flag is false.
            hasAmplitudeControl = hasVibrator && doesSupportVibrationEffect && android->hasAmplitudeControl();
            if (doesSupportVibrationEffect)
                defaultAmplitude = std::clamp(android->defaultAmplitude(), 1, 255);
        }
    }
    // Set even when no Android bridge or activity was found, so a later call does not look again
    // and hasVibrator stays false.
    isInitialized = true;
}

void Vibration::TriggerImpactLight() {
    if (allowHaptics) Vibrate(30, 60, false);
}

void Vibration::TriggerImpactMedium() {
    if (allowHaptics) Vibrate(40, 120, false);
}

void Vibration::TriggerImpactHeavy() {
    if (allowHaptics) Vibrate(50, 255, false);
}

void Vibration::TriggerSelectionChange() {
    if (allowHaptics) Vibrate(60, 75, false);
}

void Vibration::TriggerNotificationSuccess() {
    // With amplitude control this gives pulses of 50, 50 and 85 ms with 50 ms gaps, 285 ms in all.
    // Without it the list is read off-first, so the motor runs only for the second and fourth
    // entries.
    if (allowHaptics) Vibrate(&successDurations, &successAmplitudes, -1, false);
}

void Vibration::TriggerNotificationWarning() {
    if (allowHaptics) Vibrate(&warningDurations, &warningAmplitudes, -1, false);
}

void Vibration::TriggerNotificationError() {
    if (allowHaptics) Vibrate(&errorDurations, &errorAmplitudes, -1, false);
}

void Vibration::Vibrate(int64_t milliseconds, int amplitude, bool cancel) {
    if (!isInitialized || !hasVibrator || !allowHaptics) return;
    platform::AndroidBridge* android = bridge();
    if (!android) return;
    // Comes after the checks, so a dropped request leaves a running vibration alone.
    if (cancel) Cancel();
    if (!doesSupportVibrationEffect) {
        android->vibrate(milliseconds);
        return;
    }
    // Amplitude 60 is sent as 60 with amplitude control and as 255 without; 0 takes the default in
    // both cases, as it is tested first.
    int sent = 255;
    if (amplitude == 0)
        sent = defaultAmplitude;
    else if (amplitude >= 1 && amplitude <= 254 && hasAmplitudeControl)
        sent = amplitude;
    android->vibrateOneShot(milliseconds, sent);
}

void Vibration::Vibrate(const std::vector<int64_t>* pattern, const std::vector<int>* amplitudes, int repeat,
                        bool cancel) {
    if (!isInitialized || !pattern || !hasVibrator || !allowHaptics) return;
    platform::AndroidBridge* android = bridge();
    if (!android) return;
    if (cancel) Cancel();
    if (!doesSupportVibrationEffect) {
        android->vibratePattern(*pattern, repeat);
        return;
    }
    if (amplitudes && amplitudes->size() == pattern->size() && hasAmplitudeControl) {
        // Limits a copy, leaving the caller's list unchanged: 300, -5, 80 becomes 255, 0, 80. Zero
        // stays legal here because it marks a pause.
        std::vector<int> limited(amplitudes->size());
        std::transform(amplitudes->begin(), amplitudes->end(), limited.begin(),
                       [](int a) { return std::clamp(a, 0, 255); });
        android->vibrateWaveform(*pattern, limited, repeat);
    } else {
        android->vibrateWaveform(*pattern, repeat);
    }
}

void Vibration::Cancel() {
    if (!hasVibrator) return;
    if (platform::AndroidBridge* android = bridge()) android->cancelVibration();
}

}  // namespace foundation
