/*
 * Ages a living spark on each frame, using its x scale as the remaining life, then turns and moves
 * it.
 */
#include "foundation/tween/Spark.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/loop/Time.h"
#include "engine/math/Quat.h"
#include "engine/ui/Image.h"

namespace foundation {

using engine::Vec3;

void Spark::onFrame() {
    if (!Alive) return;
    auto* image = getComponent<engine::Image>();
    if (image) image->setEnabled(true);

    const float dt = engine::Time::deltaTime();
    // Without a lifetime there is no size to shrink from; the spark is spent.
    const float s = Lifetime > 0.0f ? transform().localScale().x - dt / Lifetime : 0.0f;
    // Checked before the scale is written, so a spent spark never gets a negative size.
    if (s <= 0.0f) {
        if (image) image->setEnabled(false);
        Alive = false;
        return;
    }
    engine::Transform& t = transform();
    t.setLocalRotation(t.localRotation() * engine::Quat::angleAxis(RotateRate * dt, Vec3::forward()));
    t.setLocalScale({s, s, s});
    // Sideways speed decays by a factor while vertical speed gains a steady amount; z is held at
    // zero.
    Move = {Move.x * HorizontalDamp, Move.y + dt * VerticalRate, 0.0f};
    t.setPosition(t.position() + Move * dt);
}

}  // namespace foundation
