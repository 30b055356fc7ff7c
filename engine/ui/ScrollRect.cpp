/*
 * Moves a content rectangle under a window in response to drags, and keeps it moving after
 * release. Drag events place the content directly, measured from where the drag began, while the
 * late-frame step samples velocity during the drag and afterwards applies inertia or the elastic
 * return. Both paths get the correction for leaving the bounds from one offset calculation, done
 * in the window's local space. The late-frame step also compares positions between frames, so
 * listeners hear of movement whatever caused it.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/base/Clock.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
// Resistance that grows with the pull and never reaches the view size: in a view of 200, an
// overshoot of 100 shows as about 43. The sign of the input is kept.
float rubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           Mathf::sign(overStretching);
}
float& axis(Vec2& v, int a) { return a == 0 ? v.x : v.y; }
}  // namespace

RectTransform* ScrollRect::contentRect() const {
    SceneObject* c = content_.get();
    return c ? c->rectTransform() : nullptr;
}

RectTransform* ScrollRect::viewRect() const {
    if (SceneObject* v = viewport_.get()) return v->rectTransform();
    return sceneObject().rectTransform();
}

Rect ScrollRect::viewBounds() const {
    RectTransform* view = viewRect();
    return view ? view->rect() : Rect{};
}

Rect ScrollRect::contentBounds() const {
    RectTransform* content = contentRect();
    RectTransform* view = viewRect();
    if (!content || !view) return Rect{};
    Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 hi{-lo.x, -lo.y};
    // Corners are taken through world space into the window's space, and the minimum and maximum
    // then give a box even if the content is rotated or scaled.
    for (Vec3 corner : content->worldCorners()) {
        Vec2 p = view->inverseTransformPoint(corner).xy();
        lo = Vec2::min(lo, p);
        hi = Vec2::max(hi, p);
    }
    // Content smaller than the window is treated as window-sized, placed by its pivot.
    Rect vb = view->rect();
    Vec2 pivot = content->pivot();
    for (int a = 0; a < 2; ++a) {
        float size = axis(hi, a) - axis(lo, a);
        float viewSize = a == 0 ? vb.width : vb.height;
        if (size < viewSize) {
            float excess = viewSize - size;
            // The pivot shares out the padding: a height of 60 in a window of 100 with pivot y = 1
            // grows 40 downward, so the content's top edge stays in place.
            axis(lo, a) -= excess * axis(pivot, a);
            axis(hi, a) += excess * (1.0f - axis(pivot, a));
        }
    }
    return Rect::minMax(lo.x, lo.y, hi.x, hi.y);
}

// With a view of 0 to 100 and content of 0 to 300, moving right by 20 opens a gap on the left and
// gives -20. Gaps within 0.001 count as none, and a switched-off axis gives 0.
Vec2 ScrollRect::calculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movementType_ == MovementType::Unrestricted) return offset;
    Rect view = viewBounds();
    Rect content = contentBounds();
    if (horizontal_) {
        float minOffset = view.xMin() - (content.xMin() + delta.x);
        float maxOffset = view.xMax() - (content.xMax() + delta.x);
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical_) {
        float minOffset = view.yMin() - (content.yMin() + delta.y);
        float maxOffset = view.yMax() - (content.yMax() + delta.y);
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::setContentPosition(Vec2 position) {
    RectTransform* content = contentRect();
    if (!content) return;
    Vec2 current = content->anchoredPosition();
    // A locked axis keeps its current value, so callers may pass a full position without checking
    // the switches.
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    if (!(position == current)) content->setAnchoredPosition(position);
}

bool ScrollRect::localPointer(Vec2 screenPoint, Vec2& local) const {
    RectTransform* view = viewRect();
    Canvas* canvas = sceneObject().getComponentInParent<Canvas>();
    if (!view || !canvas) return false;
    auto p = canvas->screenToLocal(*view, screenPoint);
    if (!p) return false;
    local = *p;
    return true;
}

void ScrollRect::onBeginDrag(PointerEventData& data) {
    RectTransform* content = contentRect();
    // Without content or a usable pointer position the drag does not start, and onDrag then
    // ignores the moves that follow.
    if (!content || !localPointer(data.position, pointerStart_)) return;
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::onDrag(PointerEventData& data) {
    RectTransform* content = contentRect();
    Vec2 local;
    if (!dragging_ || !content || !localPointer(data.position, local)) return;
    // Working from the drag's start rather than adding up small moves keeps bounds corrections
    // from building up between events.
    Vec2 position = contentStart_ + (local - pointerStart_);
    Vec2 offset = calculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        Rect view = viewBounds();
        // The full offset has already put the content at its edge; this lets it back out by the
        // damped share of the overshoot.
        if (offset.x != 0.0f) position.x -= rubberDelta(offset.x, view.width);
        if (offset.y != 0.0f) position.y -= rubberDelta(offset.y, view.height);
    }
    setContentPosition(position);
}

void ScrollRect::onEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::onLateFrame() {
    RectTransform* content = contentRect();
    if (!content) return;
    // Unscaled time keeps scrolling alive when game time is slowed or stopped. The zero check
    // below also protects the division by dt.
    float dt = scene().clock().unscaledDeltaTime();
    if (dt <= 0.0f) return;
    Vec2 offset = calculateOffset(Vec2{});
    if (!dragging_ && (!(offset == Vec2{}) || !(velocity_ == Vec2{}))) {
        Vec2 position = content->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (movementType_ == MovementType::Elastic && axis(offset, a) != 0.0f) {
                float speed = axis(velocity_, a);
                // Aims at the nearest in-bounds position, starting from the current velocity, so a
                // fling past the edge turns back smoothly. Speeds under 1 are cut to 0 to let the
                // motion end.
                axis(position, a) =
                    Mathf::smoothDamp(axis(position, a), axis(position, a) + axis(offset, a), speed,
                                      elasticity_, std::numeric_limits<float>::infinity(), dt);
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                axis(velocity_, a) = speed;
            } else if (inertia_) {
                // The power makes the decay independent of frame rate: at a rate of 0.135, a
                // velocity of 1000 falls to 135 after one second, however many frames that took.
                axis(velocity_, a) *= std::pow(decelerationRate_, dt);
                if (std::fabs(axis(velocity_, a)) < 1.0f) axis(velocity_, a) = 0.0f;
                axis(position, a) += axis(velocity_, a) * dt;
            } else {
                axis(velocity_, a) = 0.0f;
            }
        }
        if (movementType_ == MovementType::Clamped)
            position += calculateOffset(position - content->anchoredPosition());
        setContentPosition(position);
    }
    Vec2 now = content->anchoredPosition();
    if (dragging_ && inertia_ && havePrev_) {
        Vec2 newVelocity = (now - prevPosition_) / dt;
        // Blends toward the latest speed, by 20% at a dt of 0.02, so one jerky frame does not
        // decide the fling and holding still lets it fade. This must run before prevPosition_ is
        // updated below.
        velocity_ = Vec2::lerp(velocity_, newVelocity, dt * 10.0f);
    }
    if (!havePrev_ || !(now == prevPosition_)) {
        // The first frame only records a starting position; there is no earlier one to call a
        // change.
        if (havePrev_) onValueChanged_.invoke("scroll of '" + name() + "'", normalizedPosition());
        prevPosition_ = now;
        havePrev_ = true;
    }
}

Vec2 ScrollRect::normalizedPosition() const {
    Rect view = viewBounds();
    Rect content = contentBounds();
    Vec2 out;
    float hiddenX = content.width - view.width;
    float hiddenY = content.height - view.height;
    // With a view of 0 to 100 and content of -50 to 250, 200 units are hidden and 50 of them lie
    // to the left, giving 0.25.
    if (hiddenX > 0.001f) out.x = (view.xMin() - content.xMin()) / hiddenX;
    if (hiddenY > 0.001f) out.y = (view.yMin() - content.yMin()) / hiddenY;
    return out;
}

void ScrollRect::setNormalizedPosition(Vec2 position) {
    RectTransform* content = contentRect();
    if (!content) return;
    Rect view = viewBounds();
    Rect bounds = contentBounds();
    Vec2 anchored = content->anchoredPosition();
    float hiddenX = bounds.width - view.width;
    float hiddenY = bounds.height - view.height;
    // Finds where the content's left edge must be and shifts by the difference: in that same
    // layout, 0.5 wants the edge at -100, so the content moves by -50. Values outside 0 to 1 are
    // not limited here.
    if (hiddenX > 0.001f) anchored.x += (view.xMin() - position.x * hiddenX) - bounds.xMin();
    if (hiddenY > 0.001f) anchored.y += (view.yMin() - position.y * hiddenY) - bounds.yMin();
    // Written directly, so the horizontal and vertical switches do not hold it back; listeners are
    // told in a later late-frame step.
    content->setAnchoredPosition(anchored);
}

}  // namespace engine
