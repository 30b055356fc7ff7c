/*
 * Blends the parent-local position between animMin and animMax, unclamped, so easing beyond 0..1
 * overshoots the ends.
 */
#include "foundation/tween/AnimAutoMove.h"

#include "engine/core/Transform.h"

namespace Varnex {

void AnimAutoMove::apply() {
    const engine::Vec3 value = engine::Vec3::lerpUnclamped(
        animMin, animMax, foundation::Anims::getPct(getOffsetTime(), animPeriod, animMode, curve()));
    mTransform->setLocalPosition(value);
}

}  // namespace Varnex
