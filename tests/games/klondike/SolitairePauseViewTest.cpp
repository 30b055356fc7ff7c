/*
 * Checks how the pause panel slides its settings in and out and how it reports its closing to the
 * game. The fixture builds the panel, its alert dialog and a counting game in a UI scene, and the
 * tests step frames by the scene clock and then read positions. Each test calls show() first and
 * gives it time before it goes on. The slide's progress is kept in animateSettingsTime, which a
 * toggle runs up or down from its present value.
 */
#include "games/klondike/SolitairePauseView.h"

#include <gtest/gtest.h>

#include "app/screens/AlertDialog.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "games/klondike/IPauseViewDelegate.h"
#include "tests/support/UiScene.h"

using klondike::SolitairePauseView;

namespace {

class CountingGame : public engine::Component, public klondike::IPauseViewDelegate {
public:
    // A count and not a flag, since the closing test must tell one report from two.
    int hides = 0;
    void hidePauseView() override { ++hides; }
};

// The panel on its alert dialog, with a main and a settings panel that slide 100 units apart.
class SolitairePauseViewTest : public ::testing::Test {
protected:
    SolitairePauseViewTest() {
        {
            engine::Scene::Batch batch(ui.scene());
            auto& root = ui.rect("endGamePanel", {270.0f, 480.0f}, {540.0f, 960.0f});
            root.addComponent<engine::CanvasGroup>();
            dialog = &root.addComponent<app::AlertDialog>();
            view = &root.addComponent<SolitairePauseView>();
            view->alertDialog = dialog;
            view->panelMain = &ui.rect("main", {270.0f, 480.0f}, {400.0f, 200.0f}, &root);
            auto& settings = ui.rect("settings", {270.0f, 480.0f}, {400.0f, 200.0f}, &root);
            settings.addComponent<engine::CanvasGroup>();
            view->panelSettings = &settings;
            // Closed, both panels lie at 0; open, the main one is at -100 and the settings at 100.
            // The main panel's x therefore reads as the progress of the slide, with -50 as half
            // way.
            view->mainPanelPosDefault = {0.0f, 0.0f, 0.0f};
            view->mainPanelPosWithSettings = {-100.0f, 0.0f, 0.0f};
            view->settingsPanelPosShown = {100.0f, 0.0f, 0.0f};
            view->settingsPanelPosHidden = {0.0f, 0.0f, 0.0f};
            game = &ui.create("game").addComponent<CountingGame>();
        }
        // The braces above end the batch first, so the references are all set before the first
        // frame runs.
        ui.step();
        view->init(game, nullptr);
    }
    float mainX() const { return view->panelMain->transform().localPosition().x; }
    float settingsAlpha() const { return view->panelSettings->getComponent<engine::CanvasGroup>()->alpha(); }
    // Steps whole frames until the clock passes the wanted time, so it can overrun by part of a
    // frame; the waits in the tests leave more room than that.
    void run(float seconds) {
        const float end = ui.engine.clock().timeSinceSceneLoad() + seconds;
        while (ui.engine.clock().timeSinceSceneLoad() < end) ui.step();
    }

    testing_support::UiScene ui;
    app::AlertDialog* dialog = nullptr;
    SolitairePauseView* view = nullptr;
    CountingGame* game = nullptr;
};

}  // namespace

TEST_F(SolitairePauseViewTest, TheSettingsOpenInHalfASecondAndCloseFaster) {
    view->show();
    run(0.3f);
    view->togglePanelSettings();
    // Half of the 0.5 s slide. An even slide would be at -50 here.
    run(0.25f);
    EXPECT_GT(mainX(), -100.0f);
    EXPECT_LT(mainX(), -50.0f) << "the opening eases out: past half way at half time";
    EXPECT_TRUE(view->panelSettings->activeSelf());
    run(0.3f);
    EXPECT_FLOAT_EQ(mainX(), -100.0f);
    EXPECT_FLOAT_EQ(settingsAlpha(), 1.0f);

    view->togglePanelSettings();
    // Closing takes 0.5 / 1.5 = 0.33 s: after 0.2 s it is still on its way, after 0.35 s it is
    // done, where an opening would not be.
    run(0.2f);
    EXPECT_GT(mainX(), -100.0f) << "closing";
    run(0.15f);
    EXPECT_FLOAT_EQ(mainX(), 0.0f) << "0.5 s at a speed of 1.5";
    EXPECT_FALSE(view->panelSettings->activeSelf()) << "a closed settings panel is put away";
}

TEST_F(SolitairePauseViewTest, ATogglePartWayReversesTheSlideFromWhereItIs) {
    view->show();
    run(0.3f);
    view->togglePanelSettings();
    run(0.2f);
    const float reached = view->animateSettingsTime;
    view->togglePanelSettings();
    ui.step();
    // One frame back must give a slightly smaller value. A restart from the open end would break
    // this bound, and a jump to the closed end the next one.
    EXPECT_LT(view->animateSettingsTime, reached);
    EXPECT_GT(view->animateSettingsTime, reached - 0.1f) << "no jump back to the start";
}

TEST_F(SolitairePauseViewTest, ShowAlwaysOpensWithTheSettingsClosed) {
    view->show();
    run(0.3f);
    view->togglePanelSettings();
    run(0.6f);
    view->hide(false);
    // No frame runs between this call and the checks, so show() itself has to reset the slide and
    // put the settings away; a later update would come too late.
    view->show();
    EXPECT_FALSE(view->settingsShown);
    EXPECT_FLOAT_EQ(view->animateSettingsTime, 0.0f);
    EXPECT_FLOAT_EQ(mainX(), 0.0f);
    EXPECT_FALSE(view->panelSettings->activeSelf());
}

TEST_F(SolitairePauseViewTest, ClosingTellsTheGameOnceEvenWhenPressedTwice) {
    view->show();
    run(0.5f);
    view->hidePanel();
    EXPECT_EQ(game->hides, 1);
    // The counting game only counts, so the test has to hide the panel itself before the second
    // press.
    view->hide(true);
    run(0.5f);
    view->hidePanel();
    EXPECT_EQ(game->hides, 1) << "a faded-out panel does nothing";
}
