#pragma once

#include <string_view>
#include <vector>

#include "games/freecell/FreecellScene.h"
#include "games/golf/GolfScene.h"
#include "games/hilo/HiloScene.h"
#include "games/klondike/KlondikeScene.h"
#include "games/poker/PokerScene.h"
#include "games/pyramid/PyramidScene.h"
#include "games/quintan/QuintanScene.h"
#include "games/spider/SpiderScene.h"
#include "games/tripeaks/TriPeaksScene.h"
#include "tests/support/MatchRun.h"

namespace testing_support {

// Every game the random player plays whole matches of; a new game adds its row (and its scene
// header above). Short rounds, so that many matches run to their time-up; Hi-Lo's round is its
// own three minutes whatever the rules, Quintan's its five.
inline const std::vector<MatchGame>& matchGames() {
    using P = app::AppModel::GameConfig;
    static const std::vector<MatchGame> games{
        {"Klondike", P::Klondike, "FTUE_seen", "HIGHSCORE_klondike", klondike::registerScenes,
         R"({"RoundTime": 30, "ScoreTimeRemain": 10, "DrawCards": 3})"},
        {"Tandrel", P::Tandrel, "FTUE_seen", "HIGHSCORE_klondike", klondike::registerScenes,
         R"({"RoundTime": 25, "DrawCards": 1})"},
        {"Spider", P::Spider, "FTUE_seen_spider", "HIGHSCORE_spider", spider::registerScenes,
         R"({"RoundTime": 30, "Suits": 2})"},
        {"FreeCell", P::Freecell, "FTUE_seen", "HIGHSCORE_freecell", Freecell::registerScenes,
         R"({"RoundTime": 32, "ScoreTimeRemain": 10})"},
        {"Pyramid", P::Pyramid, "FTUE_seen_pyramid", "HIGHSCORE_pyramid", pyramid::registerScenes,
         R"({"RoundTime": 30})"},
        {"Golf", P::GolfSolitaire, "FTUE_seen_GolfSolitaire", "HIGHSCORE_GolfSolitaire", golf::registerScenes,
         R"({"RoundTime": 30})"},
        {"TriPeaks", P::TriPeaks, "FTUE_seen_TriPeaksSolitaire", "HIGHSCORE_TriPeaksSolitaire",
         tripeaks::registerScenes, R"({"RoundTime": 30})", false},
        {"Hi-Lo", P::Hilo, "HILO_ftue_seen", "HILO_HIGHSCORE", hilo::registerScenes, R"({"GameMode": 1})"},
        {"Quintan", P::Quintan, "QUINTAN_FTUE_seen", "QUINTAN_TopScore", quintan::registerScenes,
         R"({"GameMode": 1})"},
        {"Poker", P::Poker, "FTUE_seen_Poker", "Poker_TopScore", poker::registerScenes, R"({"RoundTime": 30})"},
    };
    return games;
}

inline const MatchGame* findMatchGame(std::string_view name) {
    for (const auto& game : matchGames())
        if (name == game.name) return &game;
    return nullptr;
}

}  // namespace testing_support
