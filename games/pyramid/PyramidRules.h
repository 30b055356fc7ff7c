#pragma once

#include <optional>
#include <utility>

#include "cards/model/Card.h"

namespace pyramid {

// The pyramid's shape: seven rows from the apex, row r holding r + 1 piles and starting at
// index r(r + 1) / 2; pile k of row r lies under piles k + r + 1 and k + r + 2.
inline constexpr int pyramidRows = 7;
inline constexpr int pyramidPiles = pyramidRows * (pyramidRows + 1) / 2;

constexpr int rowStart(int row) { return row * (row + 1) / 2; }

// The row of pile `index`; -1 outside the pyramid.
constexpr int rowOf(int index) {
    if (index < 0 || index >= pyramidPiles) return -1;
    int row = 0;
    while (rowStart(row + 1) <= index) ++row;
    return row;
}

constexpr bool inBottomRow(int index) { return rowOf(index) == pyramidRows - 1; }

// The two piles over pile `index`; none for the bottom row and outside the pyramid.
constexpr std::optional<std::pair<int, int>> coveringPiles(int index) {
    const int row = rowOf(index);
    if (row < 0 || row == pyramidRows - 1) return std::nullopt;
    return std::pair{index + row + 1, index + row + 2};
}

// A pile's card is free in the bottom row, or once both piles over it are empty. `isEmpty`
// answers for a pile index.
template <class IsEmpty>
bool isFree(int index, IsEmpty&& isEmpty) {
    const auto over = coveringPiles(index);
    if (!over) return rowOf(index) >= 0;
    return isEmpty(over->first) && isEmpty(over->second);
}

constexpr bool isKing(cards::Card::Value value) { return value == cards::Card::Value::King; }

// Two cards clear together when their values add up to 13; a King clears alone, never in a pair.
constexpr bool valuesPair(cards::Card::Value a, cards::Card::Value b) {
    return static_cast<int>(a) + static_cast<int>(b) == 13 && !isKing(a) && !isKing(b);
}

}  // namespace pyramid
