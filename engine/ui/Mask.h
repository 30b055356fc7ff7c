#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/math/Mat4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace engine {

class SceneObject;

// Clips everything under its object (the object's own graphics and all its children) to the
// object's rectangle: nothing of it is drawn outside, and pointers there pass through to what
// lies beneath. A mask under another clips to the overlap of both. An object without a
// RectTransform has no rectangle, and its mask clips nothing.
//
// Clips are screen rectangles: under a turned or tilted transform the mask lets through the
// screen-aligned box around its projected corners, not the turned shape itself.
class Mask : public Component {
public:
    // The clip for what lies under `object`, in pixels from the top-left: `outer` (none: the
    // whole screen) cut by the object's mask when it has an active one. `worldToClip` takes the
    // space of the object's canvas to clip space. Zero-sized when nothing under it can show.
    static std::optional<Rect> clipUnder(const SceneObject& object, const std::optional<Rect>& outer,
                                         const Mat4& worldToClip, Vec2 screenSize);
};

}  // namespace engine
