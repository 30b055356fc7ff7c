/*
 * Lays the children out in one row, measuring them all first because the total width decides where
 * the first one starts.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include <algorithm>

#include "engine/core/RectTransform.h"

namespace engine {

void HorizontalLayoutGroup::layout(const std::vector<RectTransform*>& children, Vec2 area) {
    if (children.empty()) return;
    std::vector<Vec2> sizes;
    float width = spacing_ * static_cast<float>(children.size() - 1);
    for (auto* c : children) {
        sizes.push_back(childSize(*c));
        width += sizes.back().x;
    }
    float x = alignOffset(Vec2{width, 0.0f}, Vec2{area.x, 0.0f}).x;
    for (size_t i = 0; i < children.size(); ++i) {
        Vec2 size = sizes[i];
        // Each child is aligned by its own height, so children of different heights can start at
        // different y.
        float y = alignOffset(Vec2{0.0f, size.y}, area).y;
        place(*children[i], Vec2{x, y}, size);
        x += size.x + spacing_;
    }
}

}  // namespace engine
