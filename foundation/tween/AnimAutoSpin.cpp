/*
 * Turns the object by frame-time steps or by a scene-time range, chosen each frame from spinSpeed.
 * onFrame() replaces the base's, so the local clock and apply() take no part.
 */
#include "foundation/tween/AnimAutoSpin.h"

#include "engine/core/Transform.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RotationBody2D.h"

namespace Varnex {

void AnimAutoSpin::init() { startAngles = mTransform->localEulerAngles(); }

void AnimAutoSpin::onEnable() {
    // Restored before the base may start a run, since constant spin adds to whatever angles it
    // finds.
    mTransform->setLocalEulerAngles(startAngles);
    AnimAutoBase::onEnable();
}

void AnimAutoSpin::onFrame() {
    if (!playing) return;
    const float dt = engine::Time::deltaTime();
    if (spinSpeed.sqrMagnitude() > engine::Mathf::Epsilon) {
        // Constant spin has no return leg, so a one-shot lasts one period even when reflected; the
        // stopping frame still turns.
        updateTime(animPeriod, false);
        if (mRB2D) {
            // The body's rotation is its object's angle about z; the body turns it the same way.
            engine::Vec3 angles = mTransform->localEulerAngles();
            angles.z += spinSpeed.z * dt;
            mTransform->setLocalEulerAngles(angles);
        } else {
            mTransform->setLocalEulerAngles(mTransform->localEulerAngles() + spinSpeed * dt);
        }
    } else {
        updateTime(animPeriod, animReflected);
        mTransform->setLocalEulerAngles(
            updateVector(animPeriod, animMode, animReflected, animMin, animMax, animPeriodOffset));
    }
}

}  // namespace Varnex
