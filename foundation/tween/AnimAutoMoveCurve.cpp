/*
 * Moves the object in parent space, easing each axis separately from one shared clock value, so
 * the axes differ in shape but not in timing.
 */
#include "foundation/tween/AnimAutoMoveCurve.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace foundation {

using engine::Mathf;

namespace {
const engine::AnimationCurve* orNull(const std::optional<engine::AnimationCurve>& c) {
    return c ? &*c : nullptr;
}
}  // namespace

void AnimAutoMoveCurve::apply() {
    const float t = getOffsetTime();
    const float vx = Anims::getPct(t, animPeriod, animMode, orNull(animCurveX));
    // The fallback copies x's eased fraction, not its coordinate: vx 0.5 puts y halfway between
    // animMin.y and animMax.y.
    const float vy = animCurveY ? Anims::getPct(t, animPeriod, animMode, &*animCurveY) : vx;
    const float vz = animCurveZ ? Anims::getPct(t, animPeriod, animMode, &*animCurveZ) : vx;
    mTransform->setLocalPosition({Mathf::lerpUnclamped(animMin.x, animMax.x, vx),
                                  Mathf::lerpUnclamped(animMin.y, animMax.y, vy),
                                  Mathf::lerpUnclamped(animMin.z, animMax.z, vz)});
}

}  // namespace foundation
