/*
 * Checks the Ads facade in two roles: answering requests when no ad can be shown, and passing on
 * the hooks an ad network would call. Requests and hooks both end at the current adDelegate, which
 * a NoteTaker component stands behind to record the order of notices. The remaining tests cover
 * when an interstitial is due, by scene time and by the number of games started.
 */
#include "app/services/Ads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/services/IAdDisplayDelegate.h"
#include "app/services/ServicesFixture.h"

namespace app::test {
namespace {

class NoteTaker : public engine::Component, public IAdDisplayDelegate {
public:
    void adShown() override { heard.push_back("shown"); }
    void adHidden() override { heard.push_back("hidden"); }
    void adFailed() override { heard.push_back("failed"); }
    std::vector<std::string> heard;
};

class AdsTest : public ServicesFixture {
protected:
    NoteTaker& delegate() { return t.create("delegate").addComponent<NoteTaker>(); }
};

TEST_F(AdsTest, AnswersAsABuildWithoutAds) {
    Ads& ads = Ads::Instance();
    EXPECT_EQ(&ads, &Ads::Instance());
    EXPECT_TRUE(ads.adsReady);
    ads.reset();
    ads.showBanner(nullptr);
    ads.releaseBanner();
    EXPECT_EQ(ads.getBannerOffset(), 0.0f);
    EXPECT_FALSE(ads.isBannerActive());
    EXPECT_FALSE(ads.adVisible);

    // The flag is changed after the reset and before the next Instance(), so the fresh object
    // comes up with adsReady false.
    Ads::resetClassState();
    Ads::adsEnabled = false;
    EXPECT_FALSE(Ads::Instance().adsReady);
}

TEST_F(AdsTest, AnInterstitialFailsWithinTheCallAndATestRequestTellsNoDelegate) {
    Ads& ads = Ads::Instance();
    NoteTaker& d = delegate();
    ads.showInterstitial(&d);
    EXPECT_EQ(d.heard, std::vector<std::string>{"failed"});
    EXPECT_FALSE(ads.adVisible);

    ads.showTest();
    EXPECT_EQ(d.heard, std::vector<std::string>{"failed"}) << "the earlier request's delegate is cleared";
    EXPECT_FALSE(ads.adDelegate);
}

TEST_F(AdsTest, TheHooksOfAnAdNetworkReachTheDelegateWhileItLives) {
    Ads& ads = Ads::Instance();
    NoteTaker& d = delegate();
    ads.adDelegate = &d;
    // A count of 2 and a clock moved off zero make both effects of the shown hook visible: the
    // count drops to 0 and the current scene time is stored.
    ads.gamesStarted = 2;
    t.step(30);
    ads.listenerEventShown();
    EXPECT_TRUE(ads.adVisible);
    EXPECT_EQ(ads.gamesStarted, 0);
    EXPECT_FLOAT_EQ(ads.lastInterstitialTime, t.engine.clock().timeSinceSceneLoad());
    ads.listenerEventHide();
    EXPECT_FALSE(ads.adVisible);
    EXPECT_EQ(d.heard, (std::vector<std::string>{"shown", "hidden"}));

    t.scene().destroyNow(d.sceneObject());
    ads.listenerEventFailed();  // the delegate has gone: nobody to tell, nothing breaks
    EXPECT_FALSE(ads.adVisible);
}

TEST_F(AdsTest, InterstitialsAreDueEveryThirtySecondsOfSceneTimeOutsideTournaments) {
    Ads& ads = Ads::Instance();
    ads.reset();
    // The steps stop at about 29.5 s and then 30.5 s, so the half second on either side of the
    // limit absorbs the frames lost by rounding down.
    t.step(static_cast<int>(29.5f / engine::HeadlessBackend::defaultFrameTime));
    EXPECT_FALSE(ads.shouldShowInterstitial());
    t.step(static_cast<int>(1.0f / engine::HeadlessBackend::defaultFrameTime));
    EXPECT_TRUE(ads.shouldShowInterstitial());

    // A stored time ahead of the scene clock, 1000 against about 30.5, is put back to 0, so the
    // wait counts from the scene's start and is already over.
    ads.lastInterstitialTime = 1000.0f;  // from a scene whose clock ran further
    EXPECT_TRUE(ads.shouldShowInterstitial());
    EXPECT_EQ(ads.lastInterstitialTime, 0.0f);

    bool tourney = true;
    // The lambda reads tourney by reference, so changing the variable below changes the answer
    // without registering again.
    Ads::setTourneyEnabled([&] { return tourney; });
    EXPECT_FALSE(ads.shouldShowInterstitial());
    tourney = false;
    EXPECT_TRUE(ads.shouldShowInterstitial());
}

TEST_F(AdsTest, AGameCountIsDueFromTheFourthGame) {
    Ads& ads = Ads::Instance();
    std::vector<bool> due;
    for (int i = 0; i < 5; ++i) due.push_back(ads.trackGameStart());
    EXPECT_EQ(due, (std::vector<bool>{false, false, false, true, true}));
}

}  // namespace
}  // namespace app::test
