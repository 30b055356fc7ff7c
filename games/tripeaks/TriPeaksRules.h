#pragma once

#include <array>
#include <cstddef>

namespace tripeaks {

// The table's shape: 28 stacks of one card, numbered row by row from the top: the three peaks
// (0-2), then 6, 9 and the bottom row of 10 (18-27). Each card of the upper three rows lies under
// two cards of the row below it.
inline constexpr int tableStackCount = 28;
inline constexpr int peakCount = 3;
inline constexpr int bottomRowCount = 10;
// The rows that can be covered: dealt face down, turned up once uncovered.
inline constexpr int coveredStackCount = tableStackCount - bottomRowCount;
inline constexpr std::array<int, 4> rowStarts = {0, 3, 9, 18};

constexpr bool isPeak(int which) { return which >= 0 && which < peakCount; }

// The row of stack `which`; -1 outside the table.
constexpr int rowOf(int which) {
    if (which < 0 || which >= tableStackCount) return -1;
    int row = 0;
    while (row + 1 < static_cast<int>(rowStarts.size()) &&
           rowStarts[static_cast<std::size_t>(row) + 1] <= which)
        ++row;
    return row;
}

// The first of the two stacks that cover stack `which` (the other is the next one); -1 for the
// bottom row and outside the table. The peaks stand apart in row 1 but share the row 2 cards
// between their slopes, so the first two rows follow no single formula.
constexpr int getCoverParent(int which) {
    constexpr std::array<int, 9> upper = {3, 5, 7, 9, 10, 12, 13, 15, 16};
    if (which < 0 || which >= coveredStackCount) return -1;
    if (which < static_cast<int>(upper.size())) return upper[static_cast<std::size_t>(which)];
    return which + 9;
}

// A table card is uncovered in the bottom row, or once both stacks over it are empty.
// `isEmpty` answers for a stack index.
template <class IsEmpty>
bool isUncovered(int which, IsEmpty&& isEmpty) {
    const int c = getCoverParent(which);
    if (c < 0) return rowOf(which) >= 0;
    return isEmpty(c) && isEmpty(c + 1);
}

}  // namespace tripeaks
