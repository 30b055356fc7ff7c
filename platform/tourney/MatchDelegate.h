#pragma once

#include "platform/tourney/MatchInfo.h"

namespace platform {

// What the game gives the platform to hear about matches. The platform calls it on the main
// thread, inside a frame, so the scene loads it starts apply at that frame's end.
class MatchDelegate {
public:
    virtual ~MatchDelegate() = default;

    // A match is about to be played: the game loads its table for it.
    virtual void onMatchWillBegin(const MatchInfo& match) = 0;
    // The player left the platform's screens: the game goes back to its own.
    virtual void onTourneyWillExit() = 0;
};

}  // namespace platform
