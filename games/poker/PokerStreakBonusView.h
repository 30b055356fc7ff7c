#pragma once

#include "cards/game/StreakBonusView.h"

namespace poker {

// The poker display's bonus bubble face: the shared face of the card table, which the cribbage
// peg board raises its bonuses with too.
using PokerStreakBonusView = cards::StreakBonusView;

}  // namespace poker
