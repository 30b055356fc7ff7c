#include "app/services/Leaderboards.h"

namespace app {

Leaderboards& Leaderboards::Instance() {
    static Leaderboards instance;
    return instance;
}

// A platform with leaderboards would first ask whether its player is signed in; the desktop has
// no such player to ask about, and the answer would change nothing here.
void Leaderboards::recordScore(int64_t) {}

}  // namespace app
