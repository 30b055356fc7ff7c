/*
 * Plays one show per enabling of the object: scale up, hold, fade, then switch the object off, so
 * that the next enabling starts the show afresh.
 */
#include "cards/table/CardMarker.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/SpriteRenderer.h"

namespace cards {

using foundation::Anims;

void CardMarker::onEnable() { startSequence(showOnce()); }

engine::Sequence CardMarker::showOnce() {
    if (auto* sprite = picture.get()) {
        // A finished show leaves the picture faded out; reuse needs full alpha.
        engine::Color opaque = sprite->color();
        opaque.a = 1.0f;
        sprite->setColor(opaque);
    }
    co_await Anims::scale(&transform(), 0.0f, 1.0f, popTime, 0.0f, popMode);
    co_await engine::waitSeconds(holdTime);
    co_await Anims::fadeOut(picture.get(), fadeTime, 0.0f, Anims::Modes::EaseIn);
    sceneObject().setActive(false);
}

}  // namespace cards
