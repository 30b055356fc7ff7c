#pragma once

#include "cards/game/StreakView.h"

namespace poker {

// The poker's streak counter: the shared counter of the card table.
using PokerStreakView = cards::StreakView;

}  // namespace poker
