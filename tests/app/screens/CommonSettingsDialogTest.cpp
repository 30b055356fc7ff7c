#include "app/screens/CommonSettingsDialog.h"

#include <gtest/gtest.h>

#include "tests/app/screens/CommonDialogTestSupport.h"

using app::CommonSettingsDialog;

namespace {

// The way a game controller that takes the dialog over uses it: the dialog's own signals off,
// the dialog shown at once whenever the app goes to the background, and hidden when the
// player resumes from it.
class TakeOver : public engine::Component, public SimpleSignals::IListenerObject {
public:
    engine::Ref<CommonSettingsDialog> settingsDialog;

    void OnResumeGameSignal() {
        if (settingsDialog->IsVisible()) settingsDialog->Hide(true);
    }

    const SimpleSignals::ListenerTable& GetListenerTable() const override {
        using namespace SimpleSignals;
        static const ListenerTable table =
            ListenerTable().method("OnResumeGameSignal", &TakeOver::OnResumeGameSignal,
                                   {ListenTo::declare<foundation::ResumeGameSignal>(ListenerType::Every)});
        return table;
    }

protected:
    void onFirstFrame() override {
        settingsDialog->disableSignals();
        foundation::GlobalContext::BindSignals(*this);
    }
    void onAppPause(bool paused) override {
        if (paused && !settingsDialog->IsVisible()) settingsDialog->Show(false);
    }
};

class CommonSettingsDialogTest : public dialogtest::DialogScene {
protected:
    CommonSettingsDialog& dialog() { return *settings.dialog; }
};

TEST_F(CommonSettingsDialogTest, ItsResumeButtonFiresTheResumeThatClosesIt) {
    dialogtest::DialogScene::fire<foundation::RequestSettingsSignal>();
    settle();
    expectShown(dialog(), true, "requested");
    tap(*settings.buttons.at(0));
    EXPECT_EQ(dialogtest::joined(log), "RequestSettings Resume");
    settle();
    expectShown(dialog(), false, "resumed");
    EXPECT_EQ(scenePresses, 0);
}

TEST_F(CommonSettingsDialogTest, ATakenOverDialogIsShownAtOnceOnEveryTripToTheBackground) {
    auto& controller = t.create("controller").addComponent<TakeOver>();
    controller.settingsDialog = &dialog();
    t.step();
    for (int trip = 1; trip <= 3; ++trip) {
        const std::string why = "trip " + std::to_string(trip);
        t.backend.sendToBackground();
        t.backend.bringToForeground();
        // Already opaque in the first frame back, with no fade to watch.
        EXPECT_TRUE(dialog().IsVisible()) << why;
        EXPECT_EQ(alpha(dialog()), 1.0f) << why;
        settle();
        expectShown(dialog(), true, why);
        // Its own listeners are off: only the controller's answer to the resume closes it.
        dialogtest::DialogScene::fire<foundation::RequestSettingsSignal>();
        EXPECT_EQ(alpha(dialog()), 1.0f) << why;
        tap(*settings.buttons.at(0));
        EXPECT_FALSE(dialog().IsVisible()) << why;
        settle();
        expectShown(dialog(), false, why);
    }
}

TEST_F(CommonSettingsDialogTest, ATripToTheBackgroundDuringTheFadeOutBringsItBackWhole) {
    auto& controller = t.create("controller").addComponent<TakeOver>();
    controller.settingsDialog = &dialog();
    t.step();
    dialog().Show(false);
    dialog().Hide(true);
    t.step(5);
    t.backend.sendToBackground();
    t.backend.bringToForeground();
    settle();
    // The plain show stopped the fade-out; its end, which puts the panel's scale back, never came.
    EXPECT_TRUE(dialog().IsVisible());
    EXPECT_EQ(alpha(dialog()), 1.0f);
    EXPECT_LT(panelScale(dialog()), 1.0f);
    EXPECT_GT(panelScale(dialog()), 0.9f);
}

}  // namespace
