#pragma once

#include <cstdint>
#include <vector>

namespace foundation {

// The system's haptic service: seven fixed haptic kinds over a one-shot vibration, a waveform
// and a cancel, played on the Android vibrator through the platform's Android bridge. Off
// Android, before Initialize, without a vibrator or with haptics switched off, every request
// is dropped silently. Main thread only.
//
// The bridge stands for the vibrator service object and the VibrationEffect class that the
// Android calls go through; hasVibrator and doesSupportVibrationEffect say whether they exist.
class Vibration {
public:
    // Written by the sound model from the player's stored haptic setting.
    static inline bool allowHaptics = true;
    static inline bool isInitialized = false;
    static inline bool hasVibrator = false;
    static inline bool hasAmplitudeControl = false;
    // VibrationEffect.DEFAULT_AMPLITUDE limited to 1..255.
    static inline int defaultAmplitude = 255;
    static inline int ApiLevel = 1;
    // API level 26 or later.
    static inline bool doesSupportVibrationEffect = false;

    // Segment i lasts durations[i] ms at amplitudes[i] (1 weakest, 255 strongest, 0 motor off).
    static inline std::vector<int64_t> successDurations{50, 50, 50, 50, 85};
    static inline std::vector<int> successAmplitudes{80, 0, 80, 0, 255};
    static inline std::vector<int64_t> warningDurations{100, 50, 100};
    static inline std::vector<int> warningAmplitudes{255, 0, 255};
    static inline std::vector<int64_t> errorDurations{40, 40, 40, 40, 40, 40, 250};
    static inline std::vector<int> errorAmplitudes{255, 0, 255, 0, 255, 0, 255};

    // Once per process; a second call changes nothing. A bridge failure passes to the caller
    // and leaves the service uninitialised, so a later call tries again.
    static void Initialize();

    static void TriggerImpactLight();
    static void TriggerImpactMedium();
    static void TriggerImpactHeavy();
    static void TriggerSelectionChange();
    static void TriggerNotificationSuccess();
    static void TriggerNotificationWarning();
    static void TriggerNotificationError();

    // Amplitude 0 plays at defaultAmplitude; anything outside 1..254 plays at 255, and so does
    // every amplitude on a vibrator without amplitude control. Before API 26 the amplitude is
    // ignored.
    static void Vibrate(int64_t milliseconds, int amplitude, bool cancel);
    // A null pattern plays nothing. Without matching amplitudes (null, another length) or
    // amplitude control, and before API 26, the platform reads the durations as alternating
    // off and on times, starting with off. `repeat` is the index to loop from, -1 for once.
    static void Vibrate(const std::vector<int64_t>* pattern, const std::vector<int>* amplitudes, int repeat,
                        bool cancel);
    // Stops a running vibration whether or not haptics are allowed.
    static void Cancel();
};

}  // namespace foundation
