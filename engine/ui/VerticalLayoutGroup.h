#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in a column, top to bottom in sibling order, spacing apart.
class VerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void setSpacing(float spacing) { spacing_ = spacing; }

protected:
    void layout(const std::vector<RectTransform*>& children, Vec2 area) override;

private:
    float spacing_ = 0.0f;
};

}  // namespace engine
