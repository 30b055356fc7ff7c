#pragma once

#include "cards/game/StreakNode.h"

namespace poker {

// A node of the poker's streak display: the shared node of the card table.
using PokerStreakNode = cards::StreakNode;

}  // namespace poker
