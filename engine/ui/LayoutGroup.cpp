/*
 * Gathers the children to arrange, passes them with the padded area to the subclass's layout(),
 * and offers it helpers for measuring, aligning and placing. Measuring comes before aligning,
 * since alignment needs the block's size.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

void LayoutGroup::layoutNow() {
    RectTransform* rt = sceneObject().rectTransform();
    if (!rt) return;
    std::vector<RectTransform*> children;
    // Inactive children are left out, so they take up no space.
    for (SceneObject* child : sceneObject().children())
        if (child->activeSelf() && child->rectTransform()) children.push_back(child->rectTransform());
    Vec2 size = rt->size();
    Vec2 area{size.x - padding_.left - padding_.right, size.y - padding_.top - padding_.bottom};
    layout(children, area);
}

void LayoutGroup::place(RectTransform& child, Vec2 topLeft, Vec2 size) {
    Vec2 pivot = child.pivot();
    child.setAnchors(Vec2{0.0f, 1.0f}, Vec2{0.0f, 1.0f});
    child.setSizeDelta(size);
    // Converts a y-down corner to the pivot's y-up position: a 100x40 child with a centred pivot
    // and its corner at (10, 20) goes to (60, -40).
    child.setAnchoredPosition(Vec2{topLeft.x + pivot.x * size.x, -(topLeft.y + (1.0f - pivot.y) * size.y)});
}

Vec2 LayoutGroup::alignOffset(Vec2 block, Vec2 area) const {
    // A block larger than the area gives a negative difference and may start before the padding.
    return Vec2{padding_.left + (area.x - block.x) * alignmentX(alignment_),
                padding_.top + (area.y - block.y) * (1.0f - alignmentY(alignment_))};
}

Vec2 LayoutGroup::childSize(const RectTransform& child) const {
    Vec2 size = child.size();
    if (!controlWidth_ && !controlHeight_) return size;
    SceneObject* object = child.sceneObject();
    auto* element = object ? object->getComponent<LayoutElement>() : nullptr;
    if (!element) return size;
    if (controlWidth_) size.x = element->preferredWidth();
    // Uses the width settled just above, so the order matters.
    if (controlHeight_) size.y = element->preferredHeight(size.x);
    return size;
}

}  // namespace engine
