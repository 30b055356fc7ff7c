#include "foundation/tween/Spinner.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace foundation {

void Spinner::onFrame() {
    engine::Transform& t = transform();
    t.setEulerAngles(t.eulerAngles() + spin * engine::Time::deltaTime());
}

}  // namespace foundation
