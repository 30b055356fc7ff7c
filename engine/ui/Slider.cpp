/*
 * Keeps a number inside a range and turns pointer positions into it. Every new value goes through
 * set(), which clamps, rounds, stores, moves the fill and handle anchors, and only then tells
 * listeners. A press or drag works the other way: screen point, local point, fraction of the
 * track, value. The range setters send the stored value through set() again, so a changed bound
 * takes hold at once.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"

namespace engine {

// Listeners hear of it if the new bound moves the value. A value once moved is not restored when
// the bound is set back.
void Slider::setMinValue(float v) {
    min_ = v;
    set(value_, true);
}

void Slider::setMaxValue(float v) {
    max_ = v;
    set(value_, true);
}

void Slider::setWholeNumbers(bool on) {
    wholeNumbers_ = on;
    set(value_, true);
}

void Slider::setDirection(Direction d) {
    direction_ = d;
    updateVisuals();
}

void Slider::setValue(float v) { set(v, true); }

void Slider::setValueWithoutNotify(float v) { set(v, false); }

float Slider::normalizedValue() const {
    // A range of no width has no fraction to report, so it counts as 0.
    if (max_ == min_) return 0.0f;
    return Mathf::inverseLerp(min_, max_, value_);
}

void Slider::setNormalizedValue(float t) { setValue(Mathf::lerp(min_, max_, t)); }

void Slider::set(float v, bool notify) {
    // The bounds may stand in reverse, max below min, but the clamp needs them sorted.
    float lo = std::min(min_, max_);
    float hi = std::max(min_, max_);
    v = Mathf::clamp(v, lo, hi);
    if (wholeNumbers_) v = Mathf::roundHalfEven(v);
    if (v == value_) {
        // The anchors can be stale even when the value stands: 5 is at 0.5 in 0..10 but at 0.25 in
        // 0..20.
        updateVisuals();
        return;
    }
    value_ = v;
    updateVisuals();
    // Called last, so a listener that reads the slider finds the new value and anchors.
    if (notify) onValueChanged_.invoke("value change of slider '" + name() + "'", value_);
}

void Slider::updateVisuals() {
    float t = normalizedValue();
    bool horizontal = direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft;
    bool reversed = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    if (SceneObject* fill = fill_.get(); fill && fill->rectTransform()) {
        Vec2 min{0.0f, 0.0f};
        Vec2 max{1.0f, 1.0f};
        float& lo = horizontal ? min.x : min.y;
        float& hi = horizontal ? max.x : max.y;
        // A reversed fill grows from the far edge: at t = 0.3 it covers 0.7 to 1, otherwise 0 to
        // 0.3.
        if (reversed)
            lo = 1.0f - t;
        else
            hi = t;
        fill->rectTransform()->setAnchors(min, max);
    }
    if (SceneObject* handle = handle_.get(); handle && handle->rectTransform()) {
        float at = reversed ? 1.0f - t : t;
        Vec2 min = horizontal ? Vec2{at, 0.0f} : Vec2{0.0f, at};
        Vec2 max = horizontal ? Vec2{at, 1.0f} : Vec2{1.0f, at};
        handle->rectTransform()->setAnchors(min, max);
    }
}

void Slider::setFromPointer(Vec2 screenPoint) {
    RectTransform* rt = sceneObject().rectTransform();
    Canvas* canvas = sceneObject().getComponentInParent<Canvas>();
    if (!rt || !canvas) return;
    auto local = canvas->screenToLocal(*rt, screenPoint);
    if (!local) return;
    Rect r = rt->rect();
    bool horizontal = direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft;
    float length = horizontal ? r.width : r.height;
    if (length <= 0.0f) return;
    // The rectangle's own origin is taken off first: with r.x = -50 and width 200, a point at 0
    // gives 0.25.
    float t = horizontal ? (local->x - r.x) / length : (local->y - r.y) / length;
    t = Mathf::clamp01(t);
    // Measured from the left or bottom until here; the flip mirrors the one in updateVisuals().
    if (direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom) t = 1.0f - t;
    setNormalizedValue(t);
}

void Slider::onPointerDown(PointerEventData& data) {
    if (isInteractable()) setFromPointer(data.position);
}

void Slider::onDrag(PointerEventData& data) {
    if (isInteractable()) setFromPointer(data.position);
}

}  // namespace engine
