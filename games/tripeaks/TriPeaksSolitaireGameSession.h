#pragma once

#include <memory>

#include "games/golf/GolfGameSessionBase.h"

namespace tripeaks {

// TriPeaks' session: three peaks, so the third clear earns the final extra; the time bonus is
// scaled by cards played over 35, not over the 28 table cards, so it never passes 0.8.
class TriPeaksSolitaireGameSession : public golf::GolfGameSessionBase {
public:
    static constexpr int peakCount = 3;
    static constexpr float solvedCardDivisor = 35.0f;

    TriPeaksSolitaireGameSession();

    static std::shared_ptr<TriPeaksSolitaireGameSession> ActiveGame() {
        return activeGameOf<TriPeaksSolitaireGameSession>();
    }
    static void setActiveGame(std::shared_ptr<TriPeaksSolitaireGameSession> session) {
        GameSession::setActiveGame(std::move(session));
    }

    // Below 10 a bonus at every even streak (s / 2), from 10 on at every card (s - 5).
    static int streakLevel(int streakCount);
    int streakBonusLevel(int streakCount) const override { return streakLevel(streakCount); }
};

}  // namespace tripeaks
