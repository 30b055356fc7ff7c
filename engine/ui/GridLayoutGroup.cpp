/*
 * Splits the children into columns and rows, aligns the resulting block once, then places each
 * child from its index alone.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RectTransform.h"

namespace engine {

void GridLayoutGroup::layout(const std::vector<RectTransform*>& children, Vec2 area) {
    if (children.empty()) return;
    int n = static_cast<int>(children.size());
    // Cells need one gap fewer than their number, so adding a gap to the space makes this a plain
    // division: 320 wide with cells of 100 and gaps of 10 is 330.001 / 110, so three. The 0.001
    // keeps an exact fit from rounding down.
    auto fit = [](float space, float cell, float gap) {
        return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
    };
    auto ceilDiv = [](int a, int b) { return (a + b - 1) / b; };
    int columns = 1;
    int rows = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        // Capped at n so that no empty columns count in the aligned block.
        columns = std::min(constraintCount_, n);
        rows = ceilDiv(n, columns);
    } else if (constraint_ == Constraint::FixedRowCount) {
        rows = std::min(constraintCount_, n);
        columns = ceilDiv(n, rows);
    } else if (startAxis_ == Axis::Horizontal) {
        columns = std::min(fit(area.x, cellSize_.x, spacing_.x), n);
        rows = ceilDiv(n, columns);
    } else {
        rows = std::min(fit(area.y, cellSize_.y, spacing_.y), n);
        columns = ceilDiv(n, rows);
    }
    Vec2 block{columns * cellSize_.x + (columns - 1) * spacing_.x,
               rows * cellSize_.y + (rows - 1) * spacing_.y};
    Vec2 origin = alignOffset(block, area);
    for (int i = 0; i < n; ++i) {
        // Filling 5 children down 2 rows puts child 3 in column 1, row 1.
        int col = startAxis_ == Axis::Horizontal ? i % columns : i / rows;
        int row = startAxis_ == Axis::Horizontal ? i / columns : i % rows;
        Vec2 at{origin.x + col * (cellSize_.x + spacing_.x), origin.y + row * (cellSize_.y + spacing_.y)};
        place(*children[static_cast<size_t>(i)], at, cellSize_);
    }
}

}  // namespace engine
