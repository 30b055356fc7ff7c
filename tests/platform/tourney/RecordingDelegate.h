#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "platform/tourney/MatchDelegate.h"

namespace platform::test {

// A match delegate that notes each callback with the frame it arrived in.
struct RecordingDelegate : MatchDelegate {
    struct Event {
        std::string what;  // "begin" or "exit"
        int64_t frame = 0;
        std::optional<MatchInfo> match;
    };
    std::vector<Event> events;
    std::function<void(const MatchInfo&)> onBegin;
    std::function<void()> onExit;

    void onMatchWillBegin(const MatchInfo& match) override {
        events.push_back({"begin", frame(), match});
        if (onBegin) onBegin(match);
    }
    void onTourneyWillExit() override {
        events.push_back({"exit", frame(), std::nullopt});
        if (onExit) onExit();
    }
    static int64_t frame() { return engine::Engine::current().clock().frameCount(); }
};

// Two matches in the shape of config/matches.example.json.
inline const char* twoMatches = R"({"matches": [
  {"id": "k-points", "name": "Klondike Sprint", "seed": 1234,
   "rules": {"RoundTime": 300, "ScoreTimeRemain": 10, "DrawMode": "three"}, "cash": false, "entryPoints": 100},
  {"id": "k-cash", "name": "Klondike Cash", "seed": 99, "rules": {"RoundTime": 240}, "cash": true, "entryCash": "1.50"}
]})";

}  // namespace platform::test
