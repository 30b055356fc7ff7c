/*
 * Colors all listed items from the gradient at the clock's eased position, and can recolor them at
 * once when the alpha changes.
 */
#include "foundation/tween/AnimAutoColorGradient.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteRenderer.h"

namespace foundation {

void AnimAutoColorGradient::setAllColors(engine::Color color) {
    // Stored before the override touches alpha, so setAlpha() can reapply the gradient's own color
    // between frames.
    lastColor = color;
    if (useAlphaOverride) color.a = forceAlpha;
    for (const auto& g : graphics)
        if (auto* graphic = g.get()) graphic->setColor(color);
    for (const auto& s : sprites)
        if (auto* sprite = s.get()) sprite->setColor(color);
}

void AnimAutoColorGradient::setAlpha(float newAlpha) {
    forceAlpha = newAlpha;
    useAlphaOverride = true;
    setAllColors(lastColor);
}

void AnimAutoColorGradient::apply() {
    setAllColors(gradient.evaluate(Anims::getPct(getOffsetTime(), animPeriod, animMode, curve())));
}

}  // namespace foundation
