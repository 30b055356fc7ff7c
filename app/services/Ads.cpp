/*
 * Decides when an interstitial is due and reports the outcome of requests to a delegate. Pacing
 * rests on two independent measures: a count of started games and the scene time since the last
 * interstitial. A show request stores its delegate and goes straight to the failure hook, so the
 * answer arrives before the call returns. The shown hook is what restarts both measures.
 */
#include "app/services/Ads.h"

#include "app/services/IAdDisplayDelegate.h"
#include "engine/loop/Engine.h"

namespace app {

namespace {
IAdDisplayDelegate* delegateOf(const engine::Ref<engine::Component>& del) {
    // Yields null when the component is gone or lacks the interface; the hooks then update their
    // state and notify nobody.
    return dynamic_cast<IAdDisplayDelegate*>(del.get());
}
}  // namespace

Ads& Ads::Instance() {
    if (!instance) {
        instance = std::make_unique<Ads>();
        instance->init();
    }
    return *instance;
}

// The facade outlives any one engine (tests make many), so it asks for the running one each time.
float Ads::sceneTime() {
    return engine::Engine::exists() ? engine::Engine::current().clock().timeSinceSceneLoad() : 0.0f;
}

void Ads::init() {
    // Only ever raises the flag; switching adsEnabled off later does not lower adsReady.
    if (adsEnabled) adsReady = true;
}

void Ads::reset() { lastInterstitialTime = 0.0f; }

bool Ads::trackGameStart() {
    // The count includes the current game: with a limit of 3, games one to three give false and
    // the fourth gives true.
    ++gamesStarted;
    return gamesStarted > gamesUntilInterstitial;
}

bool Ads::shouldShowInterstitial() {
    if (tourneyEnabled_ && tourneyEnabled_()) return false;
    float now = sceneTime();
    // A new scene restarted the clock.
    if (lastInterstitialTime > now) lastInterstitialTime = 0.0f;
    // Strictly later: after an interstitial at 50 s with a 30 s gap, 80 s is still too early. If
    // the clock then restarts and reads 4 s, the mark drops to 0 and the wait ends just after 30
    // s.
    return now > lastInterstitialTime + minInterstitialTime;
}

void Ads::showInterstitial(engine::Ref<engine::Component> del) {
    adDelegate = std::move(del);
    listenerEventFailed();
}

void Ads::showTest() {
    // Clears the delegate of any earlier request first, so that it does not hear the test's
    // failure.
    adDelegate.reset();
    listenerEventFailed();
}

void Ads::showBanner(engine::Ref<engine::Component>) {}

void Ads::releaseBanner() {}

float Ads::getBannerOffset() const { return 0.0f; }

bool Ads::isBannerActive() const { return false; }

void Ads::listenerEventShown() {
    lastInterstitialTime = sceneTime();
    gamesStarted = 0;
    adVisible = true;
    if (auto* d = delegateOf(adDelegate)) d->adShown();
}

void Ads::listenerEventHide() {
    adVisible = false;
    if (auto* d = delegateOf(adDelegate)) d->adHidden();
}

void Ads::listenerEventFailed() {
    adVisible = false;
    if (auto* d = delegateOf(adDelegate)) d->adFailed();
}

void Ads::listenerEventClick() {}
void Ads::listenerEventAvailable() {}
void Ads::listenerEventFetchFailed() {}
void Ads::listenerEventAudioStarting() {}
void Ads::listenerEventAudioFinished() {}

void Ads::setTourneyEnabled(std::function<bool()> tourneyEnabled) {
    tourneyEnabled_ = std::move(tourneyEnabled);
}

void Ads::resetClassState() {
    // Destroying the instance resets the counters and delegate; the static switches below live
    // outside it and need their own reset.
    instance.reset();
    adsEnabled = true;
    tourneyEnabled_ = nullptr;
}

}  // namespace app
