#include "games/poker/PokerStreakBonusView.h"
#include "cards/table/CardStack.h"
#include "engine/core/Scene.h"
