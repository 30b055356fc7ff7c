#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/ui/Listeners.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class RectTransform;
class SceneObject;

// A window (its own rectangle, or the viewport when set) onto a larger content rectangle
// that the player drags. After a drag the content keeps its velocity, decelerating, and
// elastic movement pulls content dragged past its bounds back inside.
//
// A scroll view that snaps to pages can stop the motion (stopMovement) in its own end-drag
// handler and move the content itself.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    SceneObject* content() const { return content_.get(); }
    void setContent(SceneObject* content) { content_ = content; }
    SceneObject* viewport() const { return viewport_.get(); }
    void setViewport(SceneObject* viewport) { viewport_ = viewport; }
    bool horizontal() const { return horizontal_; }
    void setHorizontal(bool on) { horizontal_ = on; }
    bool vertical() const { return vertical_; }
    void setVertical(bool on) { vertical_ = on; }
    MovementType movementType() const { return movementType_; }
    void setMovementType(MovementType type) { movementType_ = type; }
    // Seconds the elastic return roughly takes.
    float elasticity() const { return elasticity_; }
    void setElasticity(float seconds) { elasticity_ = seconds; }
    bool inertia() const { return inertia_; }
    void setInertia(bool on) { inertia_ = on; }
    // The fraction of velocity kept after one second.
    float decelerationRate() const { return decelerationRate_; }
    void setDecelerationRate(float rate) { decelerationRate_ = rate; }

    // Content units per second.
    Vec2 velocity() const { return velocity_; }
    void setVelocity(Vec2 v) { velocity_ = v; }
    void stopMovement() { velocity_ = Vec2{}; }
    bool dragging() const { return dragging_; }

    // 0 at the left or bottom end, 1 at the right or top end; 0 on an axis where the
    // content is no bigger than the window.
    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    // Told the normalized position whenever the content moved in a frame.
    Listeners<Vec2>& onValueChanged() { return onValueChanged_; }

    void onBeginDrag(PointerEventData& data) override;
    void onDrag(PointerEventData& data) override;
    void onEndDrag(PointerEventData& data) override;

protected:
    void onLateFrame() override;

private:
    RectTransform* contentRect() const;
    RectTransform* viewRect() const;
    // Both in the window's local space.
    Rect viewBounds() const;
    Rect contentBounds() const;
    // How far the content must move (after moving by delta) to be back in bounds.
    Vec2 calculateOffset(Vec2 delta) const;
    void setContentPosition(Vec2 position);
    bool localPointer(Vec2 screenPoint, Vec2& local) const;

    Ref<SceneObject> content_;
    Ref<SceneObject> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;

    Vec2 velocity_;
    bool dragging_ = false;
    Vec2 pointerStart_;
    Vec2 contentStart_;
    Vec2 prevPosition_;
    bool havePrev_ = false;
    Listeners<Vec2> onValueChanged_;
};

}  // namespace engine
