/*
 * Narrows a clip rectangle by one object's mask, so passing the result on as the next outer nests
 * masks.
 */
#include "engine/ui/Mask.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ScreenProjector.h"

namespace engine {

std::optional<Rect> Mask::clipUnder(const SceneObject& object, const std::optional<Rect>& outer,
                                    const Mat4& worldToClip, Vec2 screenSize) {
    const Mask* mask = object.getComponent<Mask>();
    const RectTransform* rect = object.rectTransform();
    if (!mask || !mask->isActiveAndEnabled() || !rect) return outer;
    // The product applies right to left: local to world, then to clip space, before the bounds are
    // taken in pixels.
    Rect own = ScreenProjector(worldToClip * rect->localToWorldMatrix(), screenSize).bounds(rect->rect());
    return outer ? outer->intersection(own) : own;
}

}  // namespace engine
