#pragma once

#include <string_view>

namespace app {

// Achievements of a game-services platform that this build does not have: every operation is
// accepted and nothing is recorded. Nothing uses it.
class Achievements {
public:
    static Achievements& Instance();

    void checkAuthentication() {}
    void processAuthentication(bool success) { (void)success; }
    void recordScore(int score, int rounds) { (void)score, (void)rounds; }
    // False: nothing was reported.
    bool increment(std::string_view label, int steps = 1);
    bool reportProgress(std::string_view label, double pct = 100);
};

}  // namespace app
