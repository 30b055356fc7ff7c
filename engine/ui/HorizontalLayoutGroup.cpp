#include "engine/ui/HorizontalLayoutGroup.h"

#include <algorithm>

#include "engine/core/RectTransform.h"

namespace engine {

void HorizontalLayoutGroup::layout(const std::vector<RectTransform*>& children, Vec2 area) {
    if (children.empty()) return;
    float width = spacing_ * static_cast<float>(children.size() - 1);
    for (auto* c : children) width += c->size().x;
    float x = alignOffset(Vec2{width, 0.0f}, Vec2{area.x, 0.0f}).x;
    for (auto* c : children) {
        Vec2 size = c->size();
        float y = alignOffset(Vec2{0.0f, size.y}, area).y;
        place(*c, Vec2{x, y}, size);
        x += size.x + spacing_;
    }
}

}  // namespace engine
