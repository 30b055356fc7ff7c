#pragma once

#include <array>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace engine {

// A transform for UI: a rectangle placed by anchors (fractions of the parent's rectangle),
// a pivot (the fraction of its own rectangle that sits at its position) and a size delta
// (its size beyond what the anchors span). The local position follows from these and the
// parent's rectangle, so resizing a parent moves and stretches its anchored children.
class RectTransform : public Transform {
public:
    using Transform::Transform;

    Vec2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(Vec2 v) { changeDrawn(anchorMin_, v); }
    Vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(Vec2 v) { changeDrawn(anchorMax_, v); }
    void setAnchors(Vec2 min, Vec2 max) {
        changeDrawn(anchorMin_, min);
        changeDrawn(anchorMax_, max);
    }
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 v) { changeDrawn(pivot_, v); }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    void setAnchoredPosition(Vec2 v) { changeDrawn(anchoredPosition_, v); }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vec2 v) { changeDrawn(sizeDelta_, v); }

    // The corners relative to the anchors (left-bottom and right-top).
    Vec2 offsetMin() const;
    void setOffsetMin(Vec2 v);
    Vec2 offsetMax() const;
    void setOffsetMax(Vec2 v);

    enum class Axis { Horizontal, Vertical };
    void setSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in local space, around the pivot.
    Rect rect() const;
    Vec2 size() const;

    Vec3 localPosition() const override;
    void setLocalPosition(Vec3 position) override;

    // World corners: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> worldCorners() const;
    std::array<Vec3, 4> localCorners() const;

private:
    Rect parentRect() const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_;
    Vec2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine
