#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vec2.h"
#include "engine/ui/Alignment.h"

namespace engine {

class RectTransform;

struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

// Places the active RectTransform children of its object. Children keep their own sizes
// (a grid gives them its cell size), except that a row or column that controls a child's width
// or height gives a child that knows its preferred size (a LayoutElement, such as a text label)
// that size: the width first, then the height at that width. Each child is anchored at the
// group's top-left corner. The layout runs every late frame, and at once on layoutNow().
class LayoutGroup : public Component {
public:
    RectOffset padding() const { return padding_; }
    void setPadding(RectOffset padding) { padding_ = padding; }
    // Where the block of children sits in the space the padding leaves.
    Alignment childAlignment() const { return alignment_; }
    void setChildAlignment(Alignment a) { alignment_ = a; }
    bool childControlWidth() const { return controlWidth_; }
    void setChildControlWidth(bool on) { controlWidth_ = on; }
    bool childControlHeight() const { return controlHeight_; }
    void setChildControlHeight(bool on) { controlHeight_ = on; }

    void layoutNow();

protected:
    void onLateFrame() override { layoutNow(); }
    virtual void layout(const std::vector<RectTransform*>& children, Vec2 area) = 0;
    // x from the left edge and y down from the top edge of the group, to the child's
    // top-left corner.
    void place(RectTransform& child, Vec2 topLeft, Vec2 size);
    // The offset that aligns a block of the given size inside the padded area.
    Vec2 alignOffset(Vec2 block, Vec2 area) const;
    // The size a row or column gives the child: its own, or its preferred one where controlled.
    Vec2 childSize(const RectTransform& child) const;

private:
    RectOffset padding_;
    Alignment alignment_ = Alignment::UpperLeft;
    bool controlWidth_ = false;
    bool controlHeight_ = false;
};

}  // namespace engine
