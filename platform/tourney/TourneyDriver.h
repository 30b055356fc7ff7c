#pragma once

#include <functional>
#include <string>

namespace engine {
class Button;
class HeadlessBackend;
}  // namespace engine

namespace platform {

class TourneyLobby;
class TourneyPlatform;

// Plays the local platform without a player: presses the lobby's buttons (from code, exactly
// as a press, or with a scripted finger at the button's place on screen) and steps frames
// until the platform has answered. For tests and headless runs.
class TourneyDriver {
public:
    enum class Press { Click, Pointer };

    TourneyDriver(engine::HeadlessBackend& backend, TourneyPlatform& platform, Press press = Press::Click);

    // Presses Play for the match and steps until it is in progress. False, logged, when the lobby
    // is not shown, lists no such match, or the match has not begun within maxFrames.
    bool playMatch(const std::string& matchId);
    // Reports the score as the game does at its end, and steps until the lobby is shown again.
    bool finishMatch(double score);
    // Presses Exit and steps one frame, so the scene the game loads from its callback is up.
    bool exitPlatform();

    // The lobby shown now, or null.
    TourneyLobby* lobby() const;

    int maxFrames = 10;

private:
    bool press(engine::Button& button);
    bool stepUntil(const std::function<bool()>& done);

    engine::HeadlessBackend& backend_;
    TourneyPlatform& platform_;
    Press press_;
};

}  // namespace platform
