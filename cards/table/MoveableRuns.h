#pragma once

#include "cards/model/StackRule.h"

namespace cards {

class CardStack;

// Marks the run at the top of a pile: the top card and each card beneath it that the run
// continues (continuesRun under `rule`, every card above it included) become moveable, every
// card from the first break down not moveable; the cards dim themselves. An empty pile is left
// alone. Returns how many cards became moveable for the first time since their reset, the count
// games that pay for unlocked cards score.
int markMoveableRun(CardStack& stack, StackRule rule);

}  // namespace cards
