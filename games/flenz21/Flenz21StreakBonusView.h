#pragma once

#include "cards/game/StreakBonusView.h"

namespace flenz21 {

// The label and picture of a Flenz21 bonus bubble: the card table's shared bubble face.
using Flenz21StreakBonusView = cards::StreakBonusView;

}  // namespace flenz21
