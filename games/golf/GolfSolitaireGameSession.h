#pragma once

#include <memory>

#include "games/golf/GolfGameSessionBase.h"

namespace golf {

// Golf's session: eight columns of five, so the eighth clear earns the final extra and the time
// bonus is scaled by the share of the 40 table cards played.
class GolfSolitaireGameSession : public GolfGameSessionBase {
public:
    static constexpr int tableStackCount = 8;
    static constexpr int tableCardCount = 40;

    GolfSolitaireGameSession();

    static std::shared_ptr<GolfSolitaireGameSession> ActiveGame() {
        return activeGameOf<GolfSolitaireGameSession>();
    }
    static void setActiveGame(std::shared_ptr<GolfSolitaireGameSession> session) {
        GameSession::setActiveGame(std::move(session));
    }

    // A bonus at every third card up to 9, every second from 11 to 19 and every card from 20,
    // each one level above the one before.
    static int streakLevel(int streakCount);
    int streakBonusLevel(int streakCount) const override { return streakLevel(streakCount); }
};

}  // namespace golf
