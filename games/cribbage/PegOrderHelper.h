#pragma once

#include "engine/core/Component.h"

namespace cribbage {

// Lays out a row of peg holes while the board is built: the holes (this object's children) are
// named "Peg " and their number in the order the pegs pass them, and a row that runs the other
// way is reversed. Nothing calls it while a game runs.
class PegOrderHelper : public engine::Component {
public:
    // The number of the first child.
    int pegStart = 1;

    void SetPegNames();
    // Each child is named by its position before the reversal, so the row keeps its numbers and
    // the pegs meet them in the other direction.
    void ReversePegs();
};

}  // namespace cribbage
