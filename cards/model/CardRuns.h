#pragma once

#include "cards/model/Card.h"
#include "cards/model/StackRule.h"

namespace cards {

// Whether `above`, lying on `beneath`, continues a descending run as the pile's rule builds
// them: one value lower and of the same suit (SuitInOrderKA) or of the other color
// (AlternatingColors). The other rules build no runs.
bool continuesRun(StackRule rule, const Card& beneath, const Card& above);

}  // namespace cards
