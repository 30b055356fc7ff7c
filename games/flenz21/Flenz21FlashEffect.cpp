/*
 * Pops an object in, holds it and fades it out whenever it is enabled, then deactivates it, with
 * the fade-in and drift running beside the awaited steps.
 */
#include "games/flenz21/Flenz21FlashEffect.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "foundation/tween/Anims.h"

namespace flenz21 {

using foundation::Anims;
using Modes = foundation::Anims::Modes;

void Flenz21FlashEffect::onEnable() { startSequence(play()); }

engine::Sequence Flenz21FlashEffect::play() {
    // The spawner places the effect in the frame it shows it; the drift starts from there.
    co_await engine::nextFrame();
    engine::Transform* xform = &transform();
    const engine::Vec3 from = xform->position();
    startSequence(Anims::fadeIn(&sceneObject(), popTime * 0.5f, 0.0f, Modes::EaseOut));
    // Not awaited: it spans the three awaited steps, by default 0.35 + 0.45 + 0.4 = 1.2 s, so the
    // drift ends with the fade-out.
    startSequence(Anims::move(xform, from, from + xform->up() * drift, popTime + holdTime + fadeTime, 0.0f,
                              Modes::EaseOut));
    co_await Anims::scale(xform, startScale, 1.0f, popTime, 0.0f, Modes::Spring);
    co_await engine::waitSeconds(holdTime);
    co_await Anims::fadeOut(&sceneObject(), fadeTime, 0.0f, Modes::EaseIn);
    sceneObject().setActive(false);
}

}  // namespace flenz21
