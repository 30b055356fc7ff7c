/*
 * Drives a pause dialog through showing, hiding and interrupted motion, and checks its buttons and
 * the fuse that presses one of them unaided. The dialog is built once in a popup layer, and the
 * button callbacks count presses, with Resume also closing it. Much of the behaviour hangs on the
 * shown flag, which can differ from whether the object is active; several tests set the two apart
 * on purpose. Time advances in steps of one sixtieth of a second, so durations are counted in
 * frames.
 */
#include "app/screens/AlertDialog.h"

#include <gtest/gtest.h>

#include <string>

#include "app/screens/ScreenTemplates.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "foundation/tween/Anims.h"
#include "foundation/tween/ButtonFuse.h"
#include "tests/app/screens/ScreenTestSupport.h"

using namespace engine;
using app::AlertDialog;
using foundation::Anims;
using foundation::ButtonFuse;
using screentest::centreOf;

namespace {

constexpr float frameTime = 1.0f / 60.0f;
// Must match frameTime, since the fuse tests turn seconds into frames with it.
constexpr int perSecond = 60;

// A pause dialog: Resume closes it, Quit is fused and presses itself.
class AlertDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.engine.device().setScreenSize(540, 960);
        auto scene = screentest::buildSceneUnderPopups(t.scene(), scenePresses);
        parts = app::buildAlertDialog(t.scene(), scene.popupLayer,
                                      {"Paused",
                                       "The clock is stopped.\nPlay on when you are ready.",
                                       {{"Resume",
                                         [this] {
                                             ++resumed;
                                             // The callback reads parts when it is pressed, by
                                             // which time the assignment around this call has
                                             // finished.
                                             dialog().hide(true);
                                         }},
                                        {"Quit", [this] { ++quits; }, true}}});
        t.step();
    }

    AlertDialog& dialog() { return *parts.dialog; }
    float alpha() { return dialog().canvasGroup->alpha(); }
    float windowScale() { return dialog().dialogTransform->transform().localScale().x; }
    bool active() { return dialog().sceneObject().activeSelf(); }
    static std::string buttonText(const Button& button) {
        // Includes inactive objects, because the dialog is hidden when its texts are read.
        return button.sceneObject().getComponentInChildren<TextLabel>(true)->text();
    }

    testing_support::TestEngine t{frameTime};
    app::AlertDialogParts parts;
    int scenePresses = 0;
    int resumed = 0;
    int quits = 0;
};

TEST_F(AlertDialogTest, TheTemplateIsBuiltHiddenWithItsTextsAndButtons) {
    EXPECT_FALSE(active());
    EXPECT_FALSE(dialog().shown);
    EXPECT_EQ(parts.title->text(), "Paused");
    EXPECT_EQ(parts.message->text(), "The clock is stopped.\nPlay on when you are ready.");
    ASSERT_EQ(parts.buttons.size(), 2u);
    EXPECT_EQ(buttonText(*parts.buttons[0]), "Resume");
    EXPECT_EQ(buttonText(*parts.buttons[1]), "Quit");
    EXPECT_EQ(parts.buttons[0]->getComponent<ButtonFuse>(), nullptr);
    EXPECT_NE(parts.buttons[1]->getComponent<ButtonFuse>(), nullptr);
    // Side by side, inside the window.
    const Vec2 resume = centreOf(parts.buttons[0]->sceneObject());
    const Vec2 quit = centreOf(parts.buttons[1]->sceneObject());
    EXPECT_LT(resume.x, quit.x);
    EXPECT_EQ(resume.y, quit.y);
}

TEST_F(AlertDialogTest, AnimatedShowFadesAndScalesIn) {
    dialog().show(true);
    EXPECT_TRUE(active());
    EXPECT_TRUE(dialog().shown);
    // The 0.25 s show lasts 15 frames, and show applies the first one itself. With v at 0.5 the
    // alpha is 0.5 and the scale 0.95; frame 15 reaches 1 for both.
    for (int frame = 1; frame <= 15; ++frame) {
        const float v = Anims::getPct(frame * frameTime, 0.25f, Anims::Modes::EaseOut);
        EXPECT_NEAR(alpha(), v, 1e-4f) << "frame " << frame;
        EXPECT_NEAR(windowScale(), 0.9f + 0.1f * v, 1e-4f) << "frame " << frame;
        t.step();
    }
    EXPECT_EQ(alpha(), 1.0f);
    EXPECT_EQ(windowScale(), 1.0f);
}

TEST_F(AlertDialogTest, PlainShowIsAtOnceAndLeavesTheScale) {
    // An odd scale serves as a marker: a plain show sets the alpha but must not touch this.
    dialog().dialogTransform->transform().setLocalScale({0.95f, 0.95f, 0.95f});
    dialog().show(false);
    EXPECT_EQ(alpha(), 1.0f);
    t.step(30);
    EXPECT_EQ(windowScale(), 0.95f);
}

TEST_F(AlertDialogTest, ShowingAShownDialogOnlyActivatesIt) {
    dialog().show(false);
    t.step(perSecond);
    auto* fuse = parts.buttons[1]->getComponent<ButtonFuse>();
    const float burnt = fuse->time;
    // Deactivating the object directly leaves shown true, so the next show takes the path for a
    // dialog already up. The alpha of 0.3 would be overwritten if a fade began.
    dialog().sceneObject().setActive(false);
    dialog().canvasGroup->setAlpha(0.3f);
    dialog().show(true);
    EXPECT_TRUE(active());
    EXPECT_EQ(fuse->time, burnt);  // not restarted
    t.step(30);
    EXPECT_EQ(alpha(), 0.3f);
}

TEST_F(AlertDialogTest, AnimatedHideFadesAndShrinksThenResets) {
    dialog().show(false);
    t.step();
    dialog().hide(true);
    EXPECT_FALSE(dialog().shown);
    // The scale runs from 1 down to 0.9 over 15 frames. The dialog stays active through frame 15;
    // the next step deactivates it and sets the scale back to 1, so a later plain show does not
    // find a shrunken window.
    for (int frame = 1; frame <= 15; ++frame) {
        const float v = Anims::getPct(frame * frameTime, 0.25f, Anims::Modes::EaseIn);
        EXPECT_NEAR(alpha(), 1.0f - v, 1e-4f) << "frame " << frame;
        EXPECT_NEAR(windowScale(), 1.0f - 0.1f * v, 1e-4f) << "frame " << frame;
        EXPECT_TRUE(active()) << "frame " << frame;
        t.step();
    }
    EXPECT_FALSE(active());
    EXPECT_EQ(windowScale(), 1.0f);

    dialog().sceneObject().setActive(true);
    dialog().hide(false);  // already hidden: nothing
    EXPECT_TRUE(active());
}

TEST_F(AlertDialogTest, PlainHideDeactivatesAtOnce) {
    dialog().show(true);
    t.step(5);
    dialog().hide(false);
    EXPECT_FALSE(active());
    EXPECT_FALSE(dialog().shown);
}

TEST_F(AlertDialogTest, AShowDuringAnAnimatedHideDoesNotStopIt) {
    dialog().show(false);
    t.step();
    dialog().hide(true);
    t.step(5);
    // The hide has already cleared shown, so this counts as a fresh show and sets it again, while
    // the hide goes on and needs 10 more frames.
    dialog().show(true);
    t.step(20);
    // The hide's completion deactivated the dialog and ended the show's motion with it.
    EXPECT_FALSE(active());
    EXPECT_TRUE(dialog().shown);
    EXPECT_EQ(windowScale(), 1.0f);
    const float left = alpha();
    // Since shown is still true, this call merely activates the object and the alpha stays where
    // the broken-off fade left it.
    dialog().show(true);
    EXPECT_TRUE(active());
    t.step(30);
    EXPECT_EQ(alpha(), left);
}

TEST_F(AlertDialogTest, APlainShowStopsAnInterruptedHide) {
    dialog().show(false);
    t.step();
    dialog().hide(true);
    t.step(5);
    const float scaleLeft = windowScale();
    // Unlike an animated show, a plain one ends the running hide. It restores the alpha but not
    // the scale, which keeps the value reached after 5 frames.
    dialog().show(false);
    EXPECT_EQ(alpha(), 1.0f);
    t.step(30);
    EXPECT_TRUE(active());
    EXPECT_EQ(alpha(), 1.0f);
    EXPECT_EQ(windowScale(), scaleLeft);
}

TEST_F(AlertDialogTest, AFusedButtonPressesItselfUnlessTheDialogCloses) {
    struct Case {
        const char* name;
        bool animated;
        int hideAfterFrames;  // -1: stays up
        bool hideAnimated;
        int quits;
    };
    // The fuse's defaults: 2 s of delay, then 4 s of burning.
    constexpr int fuseFrames = 6 * perSecond;
    const Case cases[] = {
        {"after an animated show", true, -1, false, 1},
        {"after a plain show", false, -1, false, 1},
        {"closed at 5 s", true, 5 * perSecond, false, 0},
        {"fading out as the fuse runs down", false, fuseFrames - 6, true, 0},
    };
    for (const auto& c : cases) {
        quits = 0;
        dialog().show(c.animated);
        for (int frame = 1; frame <= fuseFrames - 3; ++frame) {
            t.step();
            if (frame == c.hideAfterFrames) dialog().hide(c.hideAnimated);
        }
        EXPECT_EQ(quits, 0) << c.name;
        t.step(6);
        EXPECT_EQ(quits, c.quits) << c.name;
        // Ten more seconds show that a burnt fuse does not press a second time and a stopped one
        // does not resume.
        t.step(10 * perSecond);
        EXPECT_EQ(quits, c.quits) << c.name;
        // Quit does not close the dialog, so it is hidden here for the next case; where it is
        // already hidden this does nothing.
        dialog().hide(false);
    }
}

TEST_F(AlertDialogTest, OnlyFusesOnButtonsStart) {
    // This fuse sits on the window, which is no button. Showing skips it, but stopFuses also stops
    // it once it has been started by hand, so stopping reaches further than starting.
    auto& loose = dialog().dialogTransform->addComponent<ButtonFuse>();
    dialog().show(false);
    EXPECT_FALSE(loose.timeFlowing);
    EXPECT_TRUE(parts.buttons[1]->getComponent<ButtonFuse>()->timeFlowing);
    loose.startFuse(0.0f, [] {});
    dialog().stopFuses();
    EXPECT_FALSE(loose.timeFlowing);
    EXPECT_FALSE(parts.buttons[1]->getComponent<ButtonFuse>()->timeFlowing);
}

TEST_F(AlertDialogTest, ButtonsAnswerTouchesAndTheDimKeepsThemFromTheScene) {
    dialog().show(true);
    t.step(20);
    screentest::tap(t, {20.0f, 20.0f});  // outside the window, on the dim
    EXPECT_EQ(scenePresses, 0);
    screentest::tap(t, centreOf(parts.buttons[1]->sceneObject()));
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(dialog().shown);
    screentest::tap(t, centreOf(parts.buttons[0]->sceneObject()));
    EXPECT_EQ(resumed, 1);
    EXPECT_FALSE(dialog().shown);
    t.step(20);
    EXPECT_FALSE(active());
    // The same point that the dim caught before now reaches the scene, as the 20 frames above
    // outlast the 15 of the hide.
    screentest::tap(t, {20.0f, 20.0f});
    EXPECT_EQ(scenePresses, 1);
    EXPECT_EQ(quits, 1);
}

TEST_F(AlertDialogTest, WithoutACanvasGroupOnlyTheScaleMoves) {
    auto& bare = t.scene().createRect("bareDialog");
    auto& window = t.scene().createRect("window", &bare);
    bare.setActive(false);
    auto& plain = bare.addComponent<AlertDialog>();
    plain.dialogTransform = &window;
    plain.show(true);
    EXPECT_FALSE(plain.canvasGroup);
    t.step(15);
    EXPECT_EQ(window.transform().localScale().x, 1.0f);
    plain.hide(true);
    // One frame more than the 15 of the motion, because the deactivation comes with the step after
    // the last one.
    t.step(16);
    EXPECT_FALSE(bare.activeSelf());
}

}  // namespace
