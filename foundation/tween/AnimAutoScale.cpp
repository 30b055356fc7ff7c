/*
 * Blends the local scale between animMin and animMax, unclamped, so easing beyond 0..1 overshoots
 * either end.
 */
#include "foundation/tween/AnimAutoScale.h"

#include "engine/core/Transform.h"

namespace Varnex {

void AnimAutoScale::apply() {
    const engine::Vec3 value = engine::Vec3::lerpUnclamped(
        animMin, animMax, foundation::Anims::getPct(getOffsetTime(), animPeriod, animMode, curve()));
    mTransform->setLocalScale(value);
}

}  // namespace Varnex
