#pragma once

#include <memory>

#include "platform/tourney/MatchDelegate.h"
#include "platform/tourney/MatchRules.h"
#include "platform/tourney/PlayerInfo.h"

namespace platform {

// The skill-tournament platform as the game sees it: its own screens, the match being played,
// the match's rules and shared random sequence, and the final score. Main thread only.
class TourneyPlatform {
public:
    virtual ~TourneyPlatform() = default;

    // The delegate that hears about match begins and platform exits. The platform keeps it
    // alive; a later registration replaces it.
    virtual void registerMatchDelegate(std::shared_ptr<MatchDelegate> delegate) = 0;
    // Opens the platform's screens. A delegate given here replaces the registered one;
    // null keeps the registered one.
    virtual void launch(std::shared_ptr<MatchDelegate> delegate) = 0;

    // From the delegate's match begin until the score report, an abort or the platform exit.
    virtual bool isMatchInProgress() const = 0;
    // The current match's rules; empty without a match.
    virtual MatchRules matchRules() const = 0;

    // The final score, exactly as given. Ends the match; the platform then shows its own
    // screens and the game does nothing further.
    virtual void reportScore(double score) = 0;
    // The running score while the match is played.
    virtual void updateCurrentScore(double score) = 0;
    // Ends the current match without a score; the platform shows its own screens.
    virtual void abortMatch() = 0;

    virtual PlayerInfo player() const = 0;

    // The platform's own sound-effect and music volumes, 0..1.
    virtual float soundVolume() const = 0;
    virtual void setSoundVolume(float volume) = 0;
    virtual float musicVolume() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    // The shared random sequence: during a match it is seeded by the match's seed, so every
    // player of the match draws the same numbers in the same order. Without a match it is the
    // sequence of seed 0, started afresh whenever a match ends.
    // Uniform in [0, 1); never 1.
    virtual float randomValue() = 0;
    // Uniform in [min, max); never max. min when max <= min.
    virtual int randomRange(int min, int max) = 0;
    virtual float randomRange(float min, float max) = 0;

    // The platform the process talks to. Throws std::logic_error when none is installed.
    static TourneyPlatform& current();
    static bool installed();
    // Null uninstalls.
    static void install(std::shared_ptr<TourneyPlatform> platform);
};

}  // namespace platform
