#pragma once

#include <span>

#include "cards/model/Card.h"

namespace cribbage {

// What the card played last makes of the count, read from the ranks of the count in the order
// played (the last one last).

// The cards just before the last one that share its rank, back to the first of another rank:
// 1 makes a pair, 2 three of a kind, 3 four of a kind.
int peggingPairLength(std::span<const cards::Card::Value> played);

// The largest k >= 3 for which the last k cards are k different consecutive ranks in any order
// (ace low, no wrap after the king), looked for only back to the first repeated rank; 0 if none.
int peggingRunLength(std::span<const cards::Card::Value> played);

}  // namespace cribbage
