/*
 * Works out a graphic's final color, rectangle and canvas from its scene object on every call,
 * keeping no cached copy.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

Color Graphic::effectiveColor() const {
    Color c = color_ * tint_;
    c.a *= CanvasGroup::alphaFor(sceneObject());
    return c;
}

RectTransform* Graphic::rectTransform() const { return sceneObject().rectTransform(); }

Canvas* Graphic::canvas() const { return sceneObject().getComponentInParent<Canvas>(); }

}  // namespace engine
