/*
 * Sets the local scale afresh from the scene clock on each frame, so no error builds up.
 */
#include "foundation/tween/Pulser.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/loop/Time.h"

namespace foundation {

void Pulser::onFrame() {
    const float s = std::sin(engine::Time::timeSinceSceneLoad() * speed);
    transform().setLocalScale(scaleMin + (scaleMax - scaleMin) * s);
}

}  // namespace foundation
