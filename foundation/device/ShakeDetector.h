#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "engine/ui/TextLabel.h"
#include "foundation/device/IShakeDelegate.h"

namespace foundation {

// Turns the device's acceleration into shake events for a delegate: a low-pass filter over the
// frame-to-frame change of acceleration, and a pause after each shake. Without a delegate it
// only tracks the last acceleration and refreshes its debug texts.
class ShakeDetector : public engine::Component {
public:
    // Debug displays of the filtered shake strength and of the filtered change.
    engine::Ref<engine::TextLabel> outputVal;
    engine::Ref<engine::TextLabel> outputVec;
    // A component that implements IShakeDelegate; held by Ref, since it may go first.
    engine::Ref<engine::Component> shakeDelegate;

    engine::Vec3 inputBuffer;
    engine::Vec3 lastAccel;
    float inputFilterWidthInSeconds = 1.0f;
    // A shake fires when the squared length of inputBuffer exceeds it.
    float shakeThreshold = 1.0f;
    // The frame time the filter uses is held between these (seconds).
    float sampleRateMin = 0.5f;
    float sampleRateMax = 0.0167f;
    float shakeDelay = 0.5f;
    float shakeTimer = 0.0f;

protected:
    void onFirstFrame() override;
    void onFrame() override;
};

}  // namespace foundation
