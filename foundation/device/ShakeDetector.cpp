#include "foundation/device/ShakeDetector.h"

#include <algorithm>

#include "engine/base/Culture.h"
#include "engine/base/Device.h"
#include "engine/core/Scene.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"

namespace foundation {

using engine::Vec3;

namespace {

// The engine has no text form of its own for a vector: "(x, y, z)", two decimals each.
std::string vectorText(Vec3 v) {
    auto f = [](float c) { return engine::Culture::formatFixed(c, 2, false); };
    return "(" + f(v.x) + ", " + f(v.y) + ", " + f(v.z) + ")";
}

}  // namespace

void ShakeDetector::onFirstFrame() {
    inputBuffer = Vec3{};
    lastAccel = Vec3{};
    shakeTimer = 0.0f;
}

void ShakeDetector::onFrame() {
    const Vec3 accel = scene().device().acceleration;
    if (shakeTimer > 0.0f) {
        shakeTimer -= engine::Time::deltaTime();
    } else if (auto* receiver = dynamic_cast<IShakeDelegate*>(shakeDelegate.get())) {
        // Not std::clamp: a scene may set the bounds the wrong way round, and Mathf's clamp
        // then still gives an answer rather than undefined behaviour.
        const float step = engine::Mathf::clamp(engine::Time::deltaTime(), sampleRateMax, sampleRateMin);
        inputBuffer = Vec3::lerp(inputBuffer, accel - lastAccel, step / inputFilterWidthInSeconds);
        if (inputBuffer.sqrMagnitude() > shakeThreshold) {
            receiver->shakeActivated();
            inputBuffer = Vec3{};
            shakeTimer = shakeDelay;
        }
    }
    lastAccel = accel;
    if (auto* label = outputVal.get())
        label->setText(std::to_string(engine::Mathf::floorToInt(inputBuffer.sqrMagnitude() * 100.0f)));
    if (auto* label = outputVec.get()) label->setText(vectorText(inputBuffer));
}

}  // namespace foundation
