/*
 * Moves a list of objects about their recorded resting places by smoothed random offsets. The
 * static entry forwards to the current instance, which picks the small or large settings and
 * starts one sequence per object. Those sequences share the remaining time, range, delay and
 * smoothing, so a later request changes a shake that is already running.
 */
#include "foundation/tween/ScreenShakeUI.h"

#include <limits>

#include "engine/base/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"

namespace foundation {

using engine::Vec3;

void ScreenShakeUI::onCreate() { instance = this; }

void ScreenShakeUI::onFirstFrame() {
    shakePositions.clear();
    // A null entry still gets a placeholder, so both lists keep matching indices.
    for (const auto& parent : shakeParents)
        shakePositions.push_back(parent ? parent->transform().position() : Vec3::zero());
}

void ScreenShakeUI::startShake(bool isLarge) {
    if (auto* shaker = instance.get()) shaker->_startShake(isLarge);
}

void ScreenShakeUI::_startShake(bool isLarge) {
    float range, delay, smooth;
    if (isLarge) {
        activeShakeLarge = true;
        shakeTime = shakeTimeRange.y;
        range = shakeRange.y;
        delay = shakeDelay.y;
        smooth = shakeSmoothSpeed.y;
    } else {
        // Leaves before anything is written, so the large shake keeps its time and values.
        if (shakeActive && activeShakeLarge) return;
        activeShakeLarge = false;
        shakeTime = shakeTimeRange.x;
        range = shakeRange.x;
        delay = shakeDelay.x;
        smooth = shakeSmoothSpeed.x;
    }
    currentShakeSmoothSpeed = smooth;
    currentShakeDelay = delay;
    currentShakeRange = range;
    // The running sequences read the new time and values on their next step.
    if (shakeActive) return;
    // Resting places are recorded on the first frame; an object without one has none to return to.
    for (size_t i = 0; i < shakeParents.size() && i < shakePositions.size(); ++i)
        startSequence(updateShake(shakeParents[i], shakePositions[i]));
}

engine::Sequence ScreenShakeUI::updateShake(engine::Ref<engine::SceneObject> tf, Vec3 posStart) {
    shakeActive = true;
    float rampUp = rampUpTime;
    float timeToTarget = 0.0f;
    Vec3 target, offset, velocity;
    auto& random = engine::Random::shared();
    for (;;) {
        const float dt = engine::Time::deltaTime();
        if (shakeTime <= 0.0f) {
            // Smoothing rarely ends exactly at zero offset, so the object is put back exactly.
            if (tf) tf->transform().setPosition(posStart);
            shakeActive = false;
            co_return;
        }
        shakeTime -= dt;
        if (timeToTarget <= 0.0f) {
            timeToTarget = random.range(0.0f, currentShakeDelay);
            float strength = 1.0f;
            // The ramp-up counter runs down only on the steps that draw a new target.
            if (rampUp > 0.0f) {
                rampUp -= dt;
                // With a rampUpTime of 0.5 and a frame of 0.1, the first target gets strength 0.2.
                // A rampUpTime of zero never reaches this division.
                strength = 1.0f - rampUp / rampUpTime;
            } else if (rampDownTime > 0.0f && shakeTime < rampDownTime) {
                strength = shakeTime / rampDownTime;
            }
            target = Vec3::scale(random.insideUnitSphere() * currentShakeRange, shakeScale) * strength;
        } else {
            timeToTarget -= dt;
        }
        // The offset chases the target with a velocity kept between frames, so a new target causes
        // no jump. The infinite limit leaves the speed uncapped.
        offset = engine::Mathf::smoothDamp(offset, target, velocity, currentShakeSmoothSpeed,
                                           std::numeric_limits<float>::infinity(), dt);
        // Built from the resting place rather than the current position, so offsets do not add up.
        if (tf) tf->transform().setPosition(posStart + offset);
        co_await engine::nextFrame();
    }
}

}  // namespace foundation
