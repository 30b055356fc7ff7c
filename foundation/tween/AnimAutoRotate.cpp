/*
 * Blends the local Euler angles component by component, unclamped, so easing beyond 0..1 turns
 * past the ends.
 */
#include "foundation/tween/AnimAutoRotate.h"

#include "engine/core/Transform.h"

namespace Varnex {

void AnimAutoRotate::apply() {
    const engine::Vec3 value = engine::Vec3::lerpUnclamped(
        animMin, animMax, foundation::Anims::getPct(getOffsetTime(), animPeriod, animMode, curve()));
    mTransform->setLocalEulerAngles(value);
}

}  // namespace Varnex
