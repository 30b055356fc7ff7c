#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/config/AppModel.h"

namespace engine {
class Engine;
}

namespace testing_support {

// One game as the local tournament plays it: a row of the list in MatchGames.h.
struct MatchGame {
    const char* name;
    app::AppModel::GameConfig product;
    // The stored help counter, and the best score that must still be in the store when it is
    // loaded again after the matches.
    const char* helpKey;
    const char* highScoreKey;
    void (*registerScenes)(engine::Engine&);
    // The match's "rules" object as a match file writes it.
    const char* rules;
};

struct MatchRunSettings {
    uint64_t seed = 1;
    int matches = 1;
    float frameTime = 1.0f / 60.0f;
    // Above 0: the match's "RoundTime" in place of the row's (a game that reads none keeps its own).
    float roundTime = 0.0f;
    // Played seconds a match may take before it counts as one that never ends.
    float matchLimit = 600.0f;
    // Empty, fresh: the match file, the results file and the store are written here.
    std::filesystem::path folder;
};

struct MatchRunReport {
    // Matches begun from the lobby, and of them those that reached their end of game.
    int matches = 0;
    int ended = 0;
    // Game time played, from the Play button to the end of each match.
    double playedSeconds = 0.0;
    // Each names the seed, the game and the match, says what went wrong and ends with the
    // player's last actions.
    std::vector<std::string> failures;
};

// Plays `settings.matches` matches of `game` one after the other from the lobby under the
// RandomPlayer of `settings.seed`, headless. Holds for every match: nothing throws, a match that
// ends sends one end event and writes exactly one results line, whose score is the one the
// summary showed; none is left without one; and the store loads again afterwards with the
// game's best score in it.
MatchRunReport playMatches(const MatchGame& game, const MatchRunSettings& settings);

}  // namespace testing_support
