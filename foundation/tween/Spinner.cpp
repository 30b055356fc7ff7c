#include "foundation/tween/Spinner.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void Spinner::onFrame() {
    engine::Transform& t = transform();
    t.setEulerAngles(t.eulerAngles() + spin * engine::Time::deltaTime());
}
