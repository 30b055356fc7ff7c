/*
 * Sets the TriPeaks amounts for the shared Golf session and maps a streak's length to its bonus
 * level.
 */
#include "games/tripeaks/TriPeaksSolitaireGameSession.h"

namespace tripeaks {

TriPeaksSolitaireGameSession::TriPeaksSolitaireGameSession()
    : GolfGameSessionBase(Table{.stackBase = 250.0f,
                                .stackEach = 250.0f,
                                .stackFinal = 250.0f,
                                .finalStack = peakCount,
                                .solvedCardDivisor = solvedCardDivisor}) {}

int TriPeaksSolitaireGameSession::streakLevel(int streakCount) {
    const int s = streakCount;
    if (s <= 0) return 0;
    // A streak of 8 gives 4, 9 gives 0, 10 gives 5 and 11 gives 6.
    if (s >= 10) return s - 5;
    return s % 2 == 0 ? s / 2 : 0;
}

}  // namespace tripeaks
