#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in cells of one size, filled row by row from the top-left (or column by column
// with startAxis Vertical). Without a constraint as many columns fit as the width allows.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize() const { return cellSize_; }
    void setCellSize(Vec2 size) { cellSize_ = size; }
    Vec2 spacing() const { return spacing_; }
    void setSpacing(Vec2 spacing) { spacing_ = spacing; }
    Axis startAxis() const { return startAxis_; }
    void setStartAxis(Axis axis) { startAxis_ = axis; }
    Constraint constraint() const { return constraint_; }
    void setConstraint(Constraint c) { constraint_ = c; }
    int constraintCount() const { return constraintCount_; }
    void setConstraintCount(int count) { constraintCount_ = count < 1 ? 1 : count; }

protected:
    void layout(const std::vector<RectTransform*>& children, Vec2 area) override;

private:
    Vec2 cellSize_{100.0f, 100.0f};
    Vec2 spacing_;
    Axis startAxis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace engine
