/*
 * Drives the lobby by pressing its buttons, then steps frames until a condition holds or the frame
 * limit is reached. playMatch, finishMatch and exitPlatform first wait for the state they need, or
 * report the score that leads to it, and return false when it does not come.
 */
#include "platform/tourney/TourneyDriver.h"

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/base/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/input/HeadlessPointer.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Button.h"
#include "platform/tourney/TourneyLobby.h"
#include "platform/tourney/TourneyPlatform.h"

namespace platform {

TourneyDriver::TourneyDriver(engine::HeadlessBackend& backend, TourneyPlatform& platform, Press press)
    : backend_(backend), platform_(platform), press_(press) {}

// Searched for at each call, since the lobby belongs to a scene that comes and goes between
// matches.
TourneyLobby* TourneyDriver::lobby() const {
    return engine::Engine::current().scene().findObjectOfType<TourneyLobby>();
}

// Checks before stepping, so a condition already met costs no frame. With maxFrames 10 it steps at
// most 10 times and checks 11 times.
bool TourneyDriver::stepUntil(const std::function<bool()>& done) {
    for (int frame = 0; !done(); ++frame) {
        if (frame == maxFrames) return false;
        backend_.step();
    }
    return true;
}

// True means the press was delivered, not that the button acted on it. Click steps no frame,
// Pointer steps two.
bool TourneyDriver::press(engine::Button& button) {
    if (press_ == Press::Click) {
        button.click();
        return true;
    }
    auto* rect = button.sceneObject().rectTransform();
    if (!rect) return false;
    // An overlay canvas puts world units on screen pixels, so the middle of the world corners is
    // where a finger lands on the button.
    auto corners = rect->worldCorners();
    // Corners 0 and 2 are opposite: (100, 40) and (300, 110) give (200, 75).
    engine::Vec2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    engine::HeadlessPointer finger(engine::Engine::current().input());
    finger.touchDown(centre);
    // The finger stays down for a whole frame, so the press and the release are seen in separate
    // frames.
    backend_.step();
    finger.touchUp();
    backend_.step();
    return true;
}

bool TourneyDriver::playMatch(const std::string& matchId) {
    if (!stepUntil([this] { return lobby() != nullptr; })) {
        engine::Log::error("TourneyDriver: the lobby is not shown");
        return false;
    }
    engine::Button* play = lobby()->playButton(matchId);
    if (!play) {
        engine::Log::error("TourneyDriver: the lobby lists no match \"" + matchId + "\"");
        return false;
    }
    // The lobby begins the match a frame after the press, so the press alone proves nothing.
    if (!press(*play) || !stepUntil([this] { return platform_.isMatchInProgress(); })) {
        engine::Log::error("TourneyDriver: match \"" + matchId + "\" did not begin");
        return false;
    }
    return true;
}

bool TourneyDriver::finishMatch(double score) {
    platform_.reportScore(score);
    // The lobby comes back at the end of the next frame; until then the old scene answers.
    backend_.step();
    if (!stepUntil([this] { return lobby() != nullptr; })) {
        engine::Log::error("TourneyDriver: the lobby did not come back after the score report");
        return false;
    }
    return true;
}

bool TourneyDriver::exitPlatform() {
    if (!stepUntil([this] { return lobby() != nullptr; }) || !lobby()->exitButton()) {
        engine::Log::error("TourneyDriver: the lobby is not shown");
        return false;
    }
    if (!press(*lobby()->exitButton())) return false;
    backend_.step();
    return true;
}

}  // namespace platform
