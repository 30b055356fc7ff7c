#include "cards/table/CardStack.h"
#include "engine/core/Scene.h"
#include "games/poker/PokerStreakBonusView.h"
