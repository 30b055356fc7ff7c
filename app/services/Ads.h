#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace app {

// The facade through which the games would show full-screen ads and banners. This build has no
// ad network, as a desktop build without ads: every interstitial request fails at once, there
// is never a banner (offset 0), and adVisible stays false. The counters and the listener hooks
// are kept for the network that would call them. Main thread only.
class Ads {
public:
    static inline bool adsEnabled = true;

    bool adsReady = adsEnabled;
    bool adVisible = false;
    // A component that implements IAdDisplayDelegate; held by Ref, since it may go first.
    engine::Ref<engine::Component> adDelegate;
    // Seconds of scene time.
    float lastInterstitialTime = 0.0f;
    float minInterstitialTime = 30.0f;
    int gamesStarted = 0;
    int gamesUntilInterstitial = 3;

    // Made on first use, with init.
    static Ads& Instance();

    void init();
    void reset();
    // Counts a game; true from the game after gamesUntilInterstitial on.
    bool trackGameStart();
    // Never during a tournament build; otherwise once minInterstitialTime of scene time has
    // passed since the last interstitial.
    bool shouldShowInterstitial();
    void showInterstitial(engine::Ref<engine::Component> del);
    void showTest();
    void showBanner(engine::Ref<engine::Component> del);
    void releaseBanner();
    float getBannerOffset() const;
    bool isBannerActive() const;

    // The ad network's hooks.
    void listenerEventShown();
    void listenerEventHide();
    void listenerEventFailed();
    void listenerEventClick();
    void listenerEventAvailable();
    void listenerEventFetchFailed();
    void listenerEventAudioStarting();
    void listenerEventAudioFinished();

    // Whether the build runs tournaments; the start-up hands in the catalogue's switch. Without
    // one the build counts as not running them.
    static void setTourneyEnabled(std::function<bool()> tourneyEnabled);

    // Back to the state before first use, for tests, which make many first uses in one process.
    static void resetClassState();

private:
    static float sceneTime();

    static inline std::unique_ptr<Ads> instance;
    static inline std::function<bool()> tourneyEnabled_;
};

}  // namespace app
