/*
 * Sets Golf's bonus figures for the shared session and turns a streak's length into a bonus level.
 */
#include "games/golf/GolfSolitaireGameSession.h"

namespace golf {

GolfSolitaireGameSession::GolfSolitaireGameSession()
    : GolfGameSessionBase(Table{.stackBase = 100.0f,
                                .stackEach = 25.0f,
                                .stackFinal = 125.0f,
                                .finalStack = tableStackCount,
                                .solvedCardDivisor = static_cast<float>(tableCardCount)}) {}

// Cards 3, 6 and 9 give levels 1 to 3, 11 to 19 give 4 to 8, and 20 gives 9. Zero means no bonus,
// as at 10.
int GolfSolitaireGameSession::streakLevel(int streakCount) {
    const int s = streakCount;
    if (s <= 0) return 0;
    if (s < 10) return s % 3 == 0 ? s / 3 : 0;
    if (s < 20) return s % 2 == 1 ? (s - 9) / 2 + 3 : 0;
    return s - 11;
}

}  // namespace golf
