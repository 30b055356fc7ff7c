#pragma once

#include "engine/core/Component.h"
#include "engine/core/DrawnChanges.h"
#include "engine/math/Color.h"

namespace engine {

class Canvas;
class RectTransform;

// Something drawn in a canvas and hit by the event system: its quad is its object's
// RectTransform. An object without a RectTransform never takes a hit.
class Graphic : public Component {
public:
    Color color() const { return color_; }
    void setColor(Color c) { changeDrawn(color_, c); }
    // False lets hits pass through to whatever is below.
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { changeDrawn(raycastTarget_, on); }

    // A control's state color (normal, pressed, disabled ...), multiplied into the color
    // without touching it, so code that sets the color and a control's states do not fight.
    Color tint() const { return tint_; }
    void setTint(Color tint) { changeDrawn(tint_, tint); }

    // The color to draw with: color times tint, alpha times the canvas groups' alpha.
    Color effectiveColor() const;
    RectTransform* rectTransform() const;
    // The nearest canvas up the parents; null outside any canvas.
    Canvas* canvas() const;

private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycastTarget_ = true;
};

}  // namespace engine
