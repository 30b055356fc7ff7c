/*
 * Works out a rectangle from anchors, pivot, anchored position and size delta each time it is
 * asked for. Nothing is cached: size() and localPosition() climb through parentRect() for as long
 * as the parents are RectTransforms. The setters here run the same formulas backwards and store
 * only the inputs.
 */
#include "engine/core/RectTransform.h"

namespace engine {

namespace {
Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
Vec2 lerp(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
}  // namespace

Rect RectTransform::parentRect() const {
    // A plain-transform parent has no rectangle: anchors then collapse onto its origin.
    if (auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
    return Rect{0.0f, 0.0f, 0.0f, 0.0f};
}

Vec2 RectTransform::size() const {
    Rect pr = parentRect();
    return mul(Vec2{pr.width, pr.height}, anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::rect() const {
    Vec2 s = size();
    return Rect{-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec3 RectTransform::localPosition() const {
    Rect pr = parentRect();
    Vec2 anchorRef = Vec2{pr.x, pr.y} + mul(Vec2{pr.width, pr.height}, lerp(anchorMin_, anchorMax_, pivot_));
    Vec2 p = anchorRef + anchoredPosition_;
    return {p.x, p.y, localPosition_.z};
}

// The inverse of localPosition(), so both must compute anchorRef alike. Only z is kept in
// localPosition_; x and y become the anchored position.
void RectTransform::setLocalPosition(Vec3 position) {
    Rect pr = parentRect();
    Vec2 anchorRef = Vec2{pr.x, pr.y} + mul(Vec2{pr.width, pr.height}, lerp(anchorMin_, anchorMax_, pivot_));
    changeDrawn(anchoredPosition_, Vec2{position.x, position.y} - anchorRef);
    changeDrawn(localPosition_.z, position.z);
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition_ - mul(sizeDelta_, pivot_); }

Vec2 RectTransform::offsetMax() const { return anchoredPosition_ + mul(sizeDelta_, Vec2::one() - pivot_); }

void RectTransform::setOffsetMin(Vec2 v) {
    Vec2 delta = v - offsetMin();
    changeDrawn(sizeDelta_, sizeDelta_ - delta);
    changeDrawn(anchoredPosition_, anchoredPosition_ + mul(delta, Vec2::one() - pivot_));
}

void RectTransform::setOffsetMax(Vec2 v) {
    Vec2 delta = v - offsetMax();
    changeDrawn(sizeDelta_, sizeDelta_ + delta);
    changeDrawn(anchoredPosition_, anchoredPosition_ + mul(delta, pivot_));
}

// Solves size() for the size delta: 300 wide in a parent of 800 with anchors spanning half of it
// stores 300 - 400 = -100.
void RectTransform::setSizeWithCurrentAnchors(Axis axis, float size) {
    Rect pr = parentRect();
    if (axis == Axis::Horizontal)
        changeDrawn(sizeDelta_.x, size - pr.width * (anchorMax_.x - anchorMin_.x));
    else
        changeDrawn(sizeDelta_.y, size - pr.height * (anchorMax_.y - anchorMin_.y));
}

std::array<Vec3, 4> RectTransform::localCorners() const {
    Rect r = rect();
    return {Vec3{r.x, r.y, 0.0f}, Vec3{r.x, r.y + r.height, 0.0f}, Vec3{r.x + r.width, r.y + r.height, 0.0f},
            Vec3{r.x + r.width, r.y, 0.0f}};
}

std::array<Vec3, 4> RectTransform::worldCorners() const {
    Mat4 m = localToWorldMatrix();
    auto corners = localCorners();
    for (auto& c : corners) c = m.multiplyPoint3x4(c);
    return corners;
}

}  // namespace engine
