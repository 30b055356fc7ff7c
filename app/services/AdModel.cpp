/*
 * Keeps the state of ad requests: the controls, the game count and one pending completion
 * callback. Requests go out through the show methods to the controls, and outcomes come back
 * through adShown, adHidden and adFailed, which update the state and then tell the display
 * delegate. Instance only constructs the object, so init must be called before the controls exist.
 */
#include "app/services/AdModel.h"

#include "app/services/VarnexIAdDisplayDelegate.h"

namespace Varnex {

namespace {
IAdDisplayDelegate* delegateOf(const engine::Ref<engine::Component>& del) {
    // Null both for an empty reference and for a component that does not implement the interface,
    // so callers need just one check.
    return dynamic_cast<IAdDisplayDelegate*>(del.get());
}
}  // namespace

AdModel& AdModel::Instance() {
    if (!instance_) instance_ = std::make_unique<AdModel>();
    return *instance_;
}

void AdModel::init() {
    // Running init again drops a pending callback uncalled and replaces both controls, along with
    // the delegates set on them.
    actionOnVideoDone = nullptr;
    ready = !adsDisabled;
    bannerControl = std::make_unique<AdBannerControl>();
    videoControl = std::make_unique<AdVideoControl>();
}

void AdModel::reset(engine::Ref<engine::Component> del) { displayDelegate = std::move(del); }

// Has an effect only after init; a delegate given earlier is dropped, not remembered.
void AdModel::setVideoDelegate(engine::Ref<engine::Component> del) {
    if (videoControl) videoControl->displayDelegate = std::move(del);
}

void AdModel::setBannerDelegate(engine::Ref<engine::Component> del) {
    if (bannerControl) bannerControl->displayDelegate = std::move(del);
}

void AdModel::loadVideo() {
    if (videoControl) videoControl->loadVideo();
}

void AdModel::loadRewardVideo() {
    if (videoControl) videoControl->loadReward();
}

void AdModel::showVideo(std::function<void(bool)> onDone) {
    // Stored before the control is asked, so an outcome reported during the call finds it. A
    // callback still pending from an earlier request is replaced without being called.
    actionOnVideoDone = std::move(onDone);
    if (videoControl) videoControl->showVideo();
}

void AdModel::showRewardVideo(std::function<void(bool)> onDone) {
    actionOnVideoDone = std::move(onDone);
    if (videoControl) videoControl->showReward();
}

void AdModel::showBanner() {
    if (bannerControl) bannerControl->loadBanner(AdBannerControl::Position::Default);
}

void AdModel::releaseBanner() {
    if (!bannerControl) return;
    bannerControl->release();
    bannerControl->displayDelegate.reset();
}

void AdModel::releaseVideo() {
    if (!videoControl) return;
    videoControl->release();
    videoControl->displayDelegate.reset();
}

void AdModel::releaseDelegate() {
    releaseBanner();
    releaseVideo();
}

bool AdModel::trackGameStart() {
    // Counts first, then compares: with a limit of 3, the fourth call is the first to return true.
    // adShown starts the count again.
    ++gamesStarted;
    return gamesStarted > gamesUntilInterstitial;
}

bool AdModel::shouldShowVideo() const { return gamesStarted > gamesUntilInterstitial; }

void AdModel::adShown() {
    adVisible = true;
    gamesStarted = 0;
    if (auto* d = delegateOf(displayDelegate)) d->adShown();
}

void AdModel::videoDone(bool completed) {
    adVisible = false;
    // Cleared before the call, so a callback that starts another video keeps its own.
    if (auto done = std::move(actionOnVideoDone)) {
        // A moved-from std::function has an unspecified state, so it is emptied explicitly.
        actionOnVideoDone = nullptr;
        done(completed);
    }
}

void AdModel::adHidden() {
    // The request's callback runs before the delegate is told; adFailed keeps the same order.
    videoDone(true);
    if (auto* d = delegateOf(displayDelegate)) d->adHidden();
}

void AdModel::adFailed() {
    videoDone(false);
    if (auto* d = delegateOf(displayDelegate)) d->adFailed();
}

void AdModel::resetClassState() {
    // The next Instance call makes a fresh model. adsDisabled is static and outlives the object,
    // so it is restored separately.
    instance_.reset();
    adsDisabled = false;
}

}  // namespace Varnex
