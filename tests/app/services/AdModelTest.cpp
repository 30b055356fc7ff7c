/*
 * Drives the shared Varnex::AdModel by calling its ad hooks directly, and checks what reaches the
 * video callback, the delegate and the two controls. A NoteTaker component writes down each notice
 * as text, so a test can compare the whole sequence at once. The model's state is class-wide, so
 * the fixture resets it around each test, and init() has to run before a test touches the
 * controls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/services/AdModel.h"
#include "app/services/VarnexIAdDisplayDelegate.h"
#include "support/TestEngine.h"

namespace {

class NoteTaker : public engine::Component, public Varnex::IAdDisplayDelegate {
public:
    void adShown() override { heard.push_back("shown"); }
    void adHidden() override { heard.push_back("hidden"); }
    void adFailed() override { heard.push_back("failed"); }
    void bannerShown() override { heard.push_back("banner shown"); }
    void bannerFailed() override { heard.push_back("banner failed"); }
    std::vector<std::string> heard;
};

class AdModelTest : public ::testing::Test {
protected:
    // Reset on both sides, so that a flag such as adsDisabled or a count of games cannot carry
    // over between tests.
    void SetUp() override { Varnex::AdModel::resetClassState(); }
    void TearDown() override { Varnex::AdModel::resetClassState(); }

    testing_support::TestEngine t;
};

TEST_F(AdModelTest, InitMakesTheControlsAndEveryOperationIsHarmlessBeforeIt) {
    auto& model = Varnex::AdModel::Instance();
    EXPECT_EQ(&model, &Varnex::AdModel::Instance());
    model.showBanner();
    model.showVideo();
    model.releaseDelegate();
    EXPECT_FALSE(model.ready);

    // With ads disabled init() still makes both controls but leaves ready false; calling it again
    // once the flag is cleared turns ready true.
    Varnex::AdModel::adsDisabled = true;
    model.init();
    EXPECT_FALSE(model.ready);
    ASSERT_TRUE(model.bannerControl && model.videoControl);
    EXPECT_EQ(model.bannerControl->defaultPosition, Varnex::AdBannerControl::Position::Bottom);
    Varnex::AdModel::adsDisabled = false;
    model.init();
    EXPECT_TRUE(model.ready);
}

TEST_F(AdModelTest, TheVideoCallbackHearsTheOutcomeOnceAndTheDelegateAfterIt) {
    auto& model = Varnex::AdModel::Instance();
    model.init();
    auto& d = t.create("d").addComponent<NoteTaker>();
    model.reset(&d);
    std::vector<std::string> heard;
    model.showRewardVideo([&](bool done) { heard.push_back(done ? "done" : "not done"); });
    model.adShown();
    EXPECT_TRUE(model.adVisible);
    model.adHidden();
    // The first adHidden() uses the callback up, so this repeat reaches the delegate alone: "done"
    // is heard once, "hidden" twice.
    model.adHidden();
    model.showVideo([&](bool done) { heard.push_back(done ? "done" : "not done"); });
    model.adFailed();
    EXPECT_FALSE(model.adVisible);
    EXPECT_EQ(heard, (std::vector<std::string>{"done", "not done"}));
    EXPECT_EQ(d.heard, (std::vector<std::string>{"shown", "hidden", "hidden", "failed"}));
}

TEST_F(AdModelTest, ReleasingAControlClearsItsDelegateAndTheGameCountRunsAsTheFacadesDoes) {
    auto& model = Varnex::AdModel::Instance();
    model.init();
    auto& d = t.create("d").addComponent<NoteTaker>();
    model.setBannerDelegate(&d);
    model.setVideoDelegate(&d);
    model.releaseBanner();
    EXPECT_FALSE(model.bannerControl->displayDelegate);
    EXPECT_TRUE(model.videoControl->displayDelegate);
    model.releaseVideo();
    EXPECT_FALSE(model.videoControl->displayDelegate);

    std::vector<bool> due;
    // Three starts are not due and the fourth is; the count then stays due until an ad is shown.
    for (int i = 0; i < 4; ++i) due.push_back(model.trackGameStart());
    EXPECT_EQ(due, (std::vector<bool>{false, false, false, true}));
    EXPECT_TRUE(model.shouldShowVideo());
    model.adShown();
    EXPECT_FALSE(model.shouldShowVideo());
}

}  // namespace
