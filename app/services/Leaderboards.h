#pragma once

#include <cstdint>

namespace app {

// Leaderboards of a game-services platform that this build does not have: a score is accepted
// and goes nowhere. Nothing uses it.
class Leaderboards {
public:
    static Leaderboards& Instance();

    void recordScore(int64_t score);
};

}  // namespace app
