/*
 * Exercises the loading overlay through its static Show and Hide, which act on the one shared
 * Instance. Show puts the message up and blocks touches; Hide lifts the block at once, plays the
 * exit and returns the seconds until the overlay is gone. An animated hide first waits out what is
 * left of a minimum show time, so the tests step an exact number of frames between the calls.
 * Tests that loop over cases reuse one overlay, so each pass has to leave it hidden and back in
 * its place.
 */
#include "app/screens/LoadingScreenView.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/screens/ScreenTemplates.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "tests/app/screens/ScreenTestSupport.h"

using namespace engine;
using app::LoadingScreenView;
using Style = app::LoadingScreenView::EntryStyle;

namespace {

constexpr float frameTime = 1.0f / 60.0f;
constexpr int perSecond = 60;
// Half of the 540 by 960 screen set in SetUp; taps here reach the scene's button when the overlay
// lets them through.
const Vec2 screenCentre{270.0f, 480.0f};

class LoadingScreenViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.engine.device().setScreenSize(540, 960);
        auto parts = screentest::buildSceneUnderPopups(t.scene(), presses);
        view = &app::buildLoadingScreenView(t.scene(), parts.popupLayer, t.engine.pictures());
    }

    float alpha() const { return view->canvasGroup->alpha(); }
    bool active() const { return view->sceneObject().activeSelf(); }
    bool blocking() const { return view->canvasGroup->blocksRaycasts(); }
    Vec3 position() const { return view->transform().position(); }
    float iconAngle() const { return view->icon->transform().eulerAngles().z; }

    testing_support::TestEngine t{frameTime};
    Ref<LoadingScreenView> view;
    int presses = 0;
};

TEST_F(LoadingScreenViewTest, ANewOverlayIsTheInstanceAndHidden) {
    EXPECT_EQ(LoadingScreenView::Instance, view);
    EXPECT_FALSE(active());
    EXPECT_EQ(alpha(), 0.0f);
    EXPECT_FALSE(blocking());
    EXPECT_FALSE(view->activated);
    EXPECT_TRUE(t.engine.pictures().has(app::spinnerPicture));
}

TEST_F(LoadingScreenViewTest, WithoutAnInstanceShowAndHideDoNothing) {
    // Destroying the overlay empties Instance, after which both calls must cope with having
    // nothing to act on.
    t.scene().destroyNow(view->sceneObject());
    ASSERT_FALSE(LoadingScreenView::Instance);
    LoadingScreenView::Show("Loading", true);
    EXPECT_EQ(LoadingScreenView::Hide(true), 0.0f);
    EXPECT_EQ(LoadingScreenView::Hide(false), 0.0f);
}

TEST_F(LoadingScreenViewTest, ShowPutsTheMessageUpOnceAndBlocksTouches) {
    // Half a second of frames, 30/60, so that the recorded activation time is a recognisable 0.5
    // instead of 0.
    t.step(30);
    LoadingScreenView::Show("Dealing", false);
    EXPECT_TRUE(active());
    EXPECT_EQ(alpha(), 1.0f);
    EXPECT_TRUE(blocking());
    EXPECT_TRUE(view->activated);
    EXPECT_EQ(view->label->text(), "Dealing");
    EXPECT_FLOAT_EQ(view->timeActivated, 0.5f);

    // While the overlay is up, a further Show is ignored: it changes neither the message nor the
    // start of the minimum time.
    LoadingScreenView::Show("Something else", true);
    EXPECT_EQ(view->label->text(), "Dealing");
    EXPECT_FLOAT_EQ(view->timeActivated, 0.5f);

    screentest::tap(t, screenCentre);
    EXPECT_EQ(presses, 0);
    LoadingScreenView::Hide(true);
    screentest::tap(t, screenCentre);  // still showing its minimum time, but no longer in the way
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(LoadingScreenView::Hide(true), 0.0f);  // not up any more
}

TEST_F(LoadingScreenViewTest, AnimatedHideWaitsOutTheMinimumShowTime) {
    struct Case {
        const char* name;
        int framesShown;
        float returned;
        int framesStill;  // frames after the hide during which the overlay has not moved
    };
    // The figures follow from a minimum of 0.5 s and an exit of 0.25 s. After 0.1 s, 0.4 s remain:
    // 24 still frames and 0.4 + 0.25 = 0.65 returned. After 1 s nothing remains, so the exit's
    // 0.25 is returned alone.
    const Case cases[] = {
        {"0.1 s after the show", perSecond / 10, 0.65f, 24},
        {"1 s after the show", perSecond, 0.25f, 0},
    };
    for (const auto& c : cases) {
        LoadingScreenView::Show("Loading", true);
        t.step(c.framesShown);
        const Vec3 rest = position();
        // The slide covers exactly one screen width.
        const float width = 540.0f;
        const float returned = LoadingScreenView::Hide(true);
        EXPECT_NEAR(returned, c.returned, 1e-5f) << c.name;
        int frame = 0;
        for (; frame < c.framesStill; ++frame) {
            t.step();
            EXPECT_EQ(position().x, rest.x) << c.name << " frame " << frame;
        }
        t.step(2);
        frame += 2;
        EXPECT_GT(position().x, rest.x) << c.name;
        // The motion's last step comes when the returned time has passed, its completion one
        // frame later.
        const int gone = static_cast<int>(std::lround(returned * perSecond)) + 1;
        // For 0.65 s the count is 39 + 1 = 40, so this stops after 39 steps with the slide
        // complete but the overlay still active. Rounding matters, because the float product may
        // fall just below 39 and be cut to 38.
        for (; frame < gone - 1; ++frame) t.step();
        EXPECT_TRUE(active()) << c.name;
        EXPECT_NEAR(position().x, rest.x + width, 1e-3f) << c.name;
        t.step();
        EXPECT_FALSE(active()) << c.name;
        EXPECT_EQ(alpha(), 0.0f) << c.name;
        // The overlay is put back once it is out of sight, so the next show starts from the same
        // place.
        EXPECT_EQ(position().x, rest.x) << c.name;
    }
}

TEST_F(LoadingScreenViewTest, EveryExitStyleLeavesAndSaysHowLong) {
    struct Case {
        Style style;
        float returned;
        bool movesRight;
        float alphaHalfway;  // with 0.25 s linear, at 0.125 s of the motion
    };
    const Case cases[] = {
        {Style::Slide, 0.25f, true, 1.0f},
        {Style::Fade, 0.25f, false, 0.5f},
        {Style::None, 0.25f, false, 0.0f},
    };
    for (const auto& c : cases) {
        const auto name = static_cast<int>(c.style);
        view->exitStyle = c.style;
        LoadingScreenView::Show("Loading", false);
        // A full second is past the minimum show time, so no waiting is added to the returned
        // value.
        t.step(perSecond);
        const Vec3 rest = position();
        EXPECT_FLOAT_EQ(LoadingScreenView::Hide(true), c.returned) << name;
        // This style is gone within the call, yet it reports the same 0.25 s as the others; there
        // is no motion left to sample.
        if (c.style == Style::None) {
            EXPECT_FALSE(active()) << name;
            EXPECT_EQ(alpha(), 0.0f) << name;
            continue;
        }
        // Integer division makes this 1 + 7 = 8 frames. One frame is 1/15 of the exit, so the
        // alpha is at 8/15 or 7/15 depending on when the motion starts, and both are within 0.05
        // of one half.
        t.step(1 + perSecond / 8);
        EXPECT_NEAR(alpha(), c.alphaHalfway, 0.05f) << name;
        EXPECT_EQ(position().x > rest.x + 1.0f, c.movesRight) << name;
        t.step(perSecond / 4);
        EXPECT_FALSE(active()) << name;
        EXPECT_EQ(position().x, rest.x) << name;
    }
}

TEST_F(LoadingScreenViewTest, PlainHideIsInstantButStillReportsTheExitTime) {
    LoadingScreenView::Show("Loading", true);
    t.step(3);
    // After three frames most of the minimum time is still to run, but a plain hide does not wait
    // and leaves it out of the result.
    EXPECT_FLOAT_EQ(LoadingScreenView::Hide(false), 0.25f);
    EXPECT_EQ(alpha(), 0.0f);
    // Unlike a finished animated exit, a plain hide leaves the object active and merely
    // transparent.
    EXPECT_TRUE(active());
    EXPECT_FALSE(blocking());
    EXPECT_FALSE(view->activated);
    // With nothing showing, the icon rests.
    const float angle = iconAngle();
    t.step(30);
    EXPECT_EQ(iconAngle(), angle);
}

TEST_F(LoadingScreenViewTest, TheIconTurnsAtItsSpeedWhileShown) {
    LoadingScreenView::Show("Loading", false);
    const float start = iconAngle();
    t.step(perSecond / 4);
    // 45 degrees in a quarter of a second is a default speed of 180 degrees per second.
    EXPECT_NEAR(iconAngle(), std::fmod(start + 45.0f, 360.0f), 0.05f);
    view->spinSpeed = -90.0f;
    t.step(perSecond);
    // Angles are read within one turn, so 360 is added before the remainder is taken to keep the
    // backward turn from giving a negative number.
    EXPECT_NEAR(iconAngle(), std::fmod(start + 45.0f - 90.0f + 360.0f, 360.0f), 0.05f);
}

TEST_F(LoadingScreenViewTest, EntryStylesBringTheOverlayIn) {
    struct Case {
        Style style;
        float alphaAtCall;
        bool slidesFromTheRight;
    };
    const Case cases[] = {
        {Style::None, 1.0f, false},
        {Style::Fade, 0.0f, false},
        {Style::Slide, 0.0f, true},
    };
    for (const auto& c : cases) {
        const auto name = static_cast<int>(c.style);
        view->entryStyle = c.style;
        // Both rest positions are read before Show, which shifts the label, and for Slide the
        // overlay too, by 50.
        const Vec3 rest = view->transform().localPosition();
        const Vec3 labelRest = view->label->transform().localPosition();
        LoadingScreenView::Show("Loading", true);
        EXPECT_EQ(alpha(), c.alphaAtCall) << name;
        // The message always slides in from the left.
        EXPECT_EQ(view->label->transform().localPosition().x, labelRest.x - 50.0f) << name;
        EXPECT_EQ(view->label->color().a, 0.0f) << name;
        EXPECT_EQ(view->transform().localPosition().x, c.slidesFromTheRight ? rest.x + 50.0f : rest.x)
            << name;
        // 16 frames are about 0.27 s, by which time the overlay and the message have both arrived.
        t.step(16);
        EXPECT_EQ(alpha(), 1.0f) << name;
        EXPECT_EQ(view->transform().localPosition().x, rest.x) << name;
        EXPECT_EQ(view->label->transform().localPosition().x, labelRest.x) << name;
        EXPECT_EQ(view->label->color().a, 1.0f) << name;
        // Show ignores an overlay that is already up, so without this the next style would never
        // be tried.
        LoadingScreenView::Hide(false);
    }
}

}  // namespace
