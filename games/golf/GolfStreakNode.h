#pragma once

#include "cards/game/StreakNode.h"

namespace golf {

// A small scene piece with a bonus mark that pops in and out: the shared node of the card table.
using GolfStreakNode = cards::StreakNode;

}  // namespace golf
