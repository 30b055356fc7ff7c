/*
 * Measures every child before placing the first, because aligning the column needs its total
 * height.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/RectTransform.h"

namespace engine {

void VerticalLayoutGroup::layout(const std::vector<RectTransform*>& children, Vec2 area) {
    if (children.empty()) return;
    std::vector<Vec2> sizes;
    // Three children of height 20 with spacing 5 give 70. The early return keeps the unsigned
    // size() - 1 from wrapping.
    float height = spacing_ * static_cast<float>(children.size() - 1);
    for (auto* c : children) {
        sizes.push_back(childSize(*c));
        height += sizes.back().y;
    }
    float y = alignOffset(Vec2{0.0f, height}, Vec2{0.0f, area.y}).y;
    for (size_t i = 0; i < children.size(); ++i) {
        Vec2 size = sizes[i];
        float x = alignOffset(Vec2{size.x, 0.0f}, area).x;
        place(*children[i], Vec2{x, y}, size);
        y += size.y + spacing_;
    }
}

}  // namespace engine
