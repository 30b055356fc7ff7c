/*
 * Adds the spin rate times the frame time to the world angles each frame.
 */
#include "foundation/tween/Spinner.h"

#include "engine/core/Transform.h"
#include "engine/loop/Time.h"

namespace foundation {

void Spinner::onFrame() {
    engine::Transform& t = transform();
    t.setEulerAngles(t.eulerAngles() + spin * engine::Time::deltaTime());
}

}  // namespace foundation
