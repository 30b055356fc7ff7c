#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/RectTransform.h"

namespace engine {

void VerticalLayoutGroup::layout(const std::vector<RectTransform*>& children, Vec2 area) {
    if (children.empty()) return;
    float height = spacing_ * static_cast<float>(children.size() - 1);
    for (auto* c : children) height += c->size().y;
    float y = alignOffset(Vec2{0.0f, height}, Vec2{0.0f, area.y}).y;
    for (auto* c : children) {
        Vec2 size = c->size();
        float x = alignOffset(Vec2{size.x, 0.0f}, area).x;
        place(*c, Vec2{x, y}, size);
        y += size.y + spacing_;
    }
}

}  // namespace engine
