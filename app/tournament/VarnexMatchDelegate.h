#pragma once

#include "platform/tourney/MatchDelegate.h"

namespace engine {
class SceneManager;
}

namespace app {

// The receiver of the tournament platform's callbacks. Both load with the scene manager's own
// load, without the curtain: the platform's screens have been covering the app.
class VarnexMatchDelegate : public platform::MatchDelegate {
public:
    explicit VarnexMatchDelegate(engine::SceneManager& scenes) : scenes_(scenes) {}

    // OnMatchWillBegin: keeps the match record, loads the active product's game scene.
    void onMatchWillBegin(const platform::MatchInfo& match) override;
    // OnTourneyWillExit: clears the record, loads the home scene.
    void onTourneyWillExit() override;

private:
    engine::SceneManager& scenes_;
};

}  // namespace app
