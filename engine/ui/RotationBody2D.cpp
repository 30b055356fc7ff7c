/*
 * Applies drag before turning, so each step uses the already slowed velocity; a frame with no
 * elapsed time changes neither velocity nor angle.
 */
#include "engine/ui/RotationBody2D.h"

#include "engine/base/Clock.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

void RotationBody2D::onFrame() {
    float dt = scene().clock().deltaTime();
    if (dt <= 0.0f) return;
    angularVelocity_ *= 1.0f / (1.0f + angularDrag_ * dt);
    if (angularVelocity_ == 0.0f) return;
    Vec3 euler = transform().localEulerAngles();
    euler.z += angularVelocity_ * dt;
    transform().setLocalEulerAngles(euler);
}

}  // namespace engine
