/*
 * Steps a small scene in time and reads the colour, height and enabled flag of the images that a
 * stack view drives. Each test switches an effect on or off through the view, lets frames pass and
 * checks points along the fade or glide. The view moves its effects during those frames, so a
 * check straight after a switch shows what happens at once, and one after a step shows what runs
 * on the clock. StackScene builds the parts that most of the tests share.
 */
#include "games/poker/PokerStackView.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "tests/support/UiScene.h"

using poker::PokerStackView;

namespace {

// A stack view with an arrow and a spotlight, in hold mode as the game's scene sets it.
struct StackScene {
    testing_support::UiScene ui;
    PokerStackView* view = nullptr;
    engine::Image* arrow = nullptr;
    engine::Image* spot = nullptr;

    // Hold mode is for enableActiveArrow and its glide between two heights. The test of the
    // delayed hint passes false.
    explicit StackScene(bool holdMode = true) {
        auto& o = ui.rect("stackView", {270.0f, 400.0f}, {100.0f, 140.0f});
        arrow = ui.image("arrow", {270.0f, 500.0f}, {40.0f, 40.0f}, &o).getComponent<engine::Image>();
        spot = ui.image("spot", {270.0f, 400.0f}, {120.0f, 160.0f}, &o).getComponent<engine::Image>();
        spot->setColor({1.0f, 0.9f, 0.5f, 1.0f});
        view = &o.addComponent<PokerStackView>();
        view->hintArrow = arrow;
        view->spotlight = spot;
        view->holdHintActive = holdMode;
        view->hintArrowHoldMin = {0.0f, 60.0f, 0.0f};
        view->hintArrowHoldMax = {0.0f, 100.0f, 0.0f};
        // The fields are set before this first frame, so the view meets its arrow and spotlight
        // when it first runs.
        ui.step();
    }
    float arrowAlpha() const { return arrow->color().a; }
    // Measured from the stack view and not from the screen, so it compares directly with the hold
    // heights of 60 and 100.
    float arrowY() const { return arrow->transform().localPosition().y; }
};

}  // namespace

TEST(PokerStackViewTest, TheSpotlightShowsAtOnceAndFadesOutInItsTime) {
    StackScene s;
    EXPECT_FALSE(s.spot->enabled()) << "not drawn while dark";
    s.view->enableSpot(true);
    EXPECT_TRUE(s.spot->enabled());
    // Full strength is an alpha of 0.25, although the image was given 1.0; only the alpha is
    // replaced.
    EXPECT_FLOAT_EQ(s.spot->color().a, 0.25f) << "full strength in the same frame";
    EXPECT_FLOAT_EQ(s.spot->color().r, 1.0f) << "it keeps its colour";
    s.ui.step(30);
    EXPECT_FLOAT_EQ(s.spot->color().a, 0.25f) << "it stays while on";

    s.view->enableSpot(false);
    s.ui.backend.stepSeconds(0.5f);
    // An even ease passes its middle at half time, so 0.5 s of 1 s leaves half of 0.25. The
    // tolerance allows for whole frames.
    EXPECT_NEAR(s.spot->color().a, 0.125f, 0.01f) << "half way, eased in and out";
    EXPECT_TRUE(s.spot->enabled());
    s.ui.backend.stepSeconds(0.52f);
    EXPECT_FLOAT_EQ(s.spot->color().a, 0.0f);
    EXPECT_FALSE(s.spot->enabled()) << "gone after 1 s";
}

TEST(PokerStackViewTest, TheHoldArrowFadesInWhileItGlidesAndReturnsFromWhereItWas) {
    StackScene s;
    s.view->enableActiveArrow(false, false);
    EXPECT_FLOAT_EQ(s.arrowAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(s.arrowY(), 60.0f);

    s.view->enableActiveArrow(true, true);
    // Fade and glide have their own lengths, 0.5 s and 0.666 s. At 0.52 s the first is done and
    // the second is not; 0.2 s later both are.
    s.ui.backend.stepSeconds(0.52f);
    EXPECT_NEAR(s.arrowAlpha(), 0.2f, 1e-4f) << "faded in over 0.5 s";
    EXPECT_LT(s.arrowY(), 100.0f) << "still gliding";
    s.ui.backend.stepSeconds(0.2f);
    EXPECT_FLOAT_EQ(s.arrowY(), 100.0f) << "on its on position after 0.666 s";
    s.ui.step(60);
    EXPECT_FLOAT_EQ(s.arrowAlpha(), 0.2f) << "and stays there";

    // Off after a long time on: the way back starts from the end of the glide.
    s.view->enableActiveArrow(false, true);
    // The arrow was on for longer than its glide. If that extra time counted, the way back would
    // have to use it up first and the arrow would still stand at 100 after this frame.
    s.ui.step();
    EXPECT_LT(s.arrowY(), 100.0f);
    s.ui.backend.stepSeconds(0.7f);
    EXPECT_FLOAT_EQ(s.arrowAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(s.arrowY(), 60.0f);
}

TEST(PokerStackViewTest, AnArrowOnAndOffWithinAFifthOfASecondNeverReachesFullOpacity) {
    StackScene s;
    s.view->enableActiveArrow(true, true);
    float highest = 0.0f;
    for (int frame = 0; frame < 12; ++frame) {
        s.ui.step();
        highest = std::max(highest, s.arrowAlpha());
    }
    s.view->enableActiveArrow(false, true);
    const float whenSwitched = s.arrowAlpha();
    s.ui.step();
    EXPECT_LT(s.arrowAlpha(), whenSwitched) << "it turns back from where it was";
    EXPECT_GT(s.arrowAlpha(), 0.0f);
    for (int frame = 0; frame < 30; ++frame) {
        s.ui.step();
        highest = std::max(highest, s.arrowAlpha());
    }
    // Full opacity is 0.2. A fifth of a second is 0.4 of the fade, so even a straight rise would
    // reach just 0.08.
    EXPECT_LT(highest, 0.1f);
    EXPECT_FLOAT_EQ(s.arrowAlpha(), 0.0f);
}

TEST(PokerStackViewTest, ASwitchWithoutAnimationRestartsTheArrowsClock) {
    StackScene s;
    s.view->enableActiveArrow(true, true);
    s.ui.step(60);
    s.view->enableActiveArrow(false, false);
    EXPECT_FLOAT_EQ(s.arrowAlpha(), 0.0f) << "hidden at once";
    EXPECT_FLOAT_EQ(s.arrowY(), 60.0f);
    s.view->enableActiveArrow(true, true);
    s.ui.step(60);
    // Switching on without animation does not jump to the end: a fully shown arrow drops to zero
    // and rises again from the next frame.
    s.view->enableActiveArrow(true, false);
    EXPECT_FLOAT_EQ(s.arrowAlpha(), 0.0f) << "the rise starts from the beginning";
    s.ui.step();
    EXPECT_GT(s.arrowAlpha(), 0.0f);
}

TEST(PokerStackViewTest, TheDelayedHintShowsAfterItsDelayAndFadesOutBeforeItHides) {
    StackScene s(false);
    // Hidden by hand, so that the view alone can be what shows it later.
    s.arrow->setEnabled(false);
    s.view->updateHint(true, true);
    s.ui.backend.stepSeconds(0.75f);
    EXPECT_FALSE(s.arrow->enabled()) << "still waiting for 0.8 s";
    s.ui.backend.stepSeconds(0.1f);
    EXPECT_TRUE(s.arrow->enabled());
    EXPECT_LT(s.arrowY(), 0.0f) << "rising from below its place";
    s.ui.backend.stepSeconds(0.7f);
    EXPECT_NEAR(s.arrowAlpha(), 0.2f, 1e-4f);
    EXPECT_NEAR(s.arrowY(), 0.0f, 1e-3f);

    s.view->updateHint(false, true);
    EXPECT_TRUE(s.arrow->enabled()) << "fading first";
    s.ui.backend.stepSeconds(0.6f);
    EXPECT_FALSE(s.arrow->enabled());

    s.view->updateHint(true, true);
    s.ui.backend.stepSeconds(0.3f);
    s.view->updateHint(false, true);
    // The hint was switched off 0.3 s into its wait. Another second goes well past the 0.8 s, so a
    // wait that was still running would have shown the arrow by now.
    s.ui.backend.stepSeconds(1.0f);
    EXPECT_FALSE(s.arrow->enabled()) << "switched off before it showed, it stays off";

    s.view->updateHint(true, false);
    EXPECT_TRUE(s.arrow->enabled()) << "without animation at once";
    s.view->updateHint(false, false);
    EXPECT_FALSE(s.arrow->enabled());
}

TEST(PokerStackViewTest, TheFlareSweepsAcrossTheStack) {
    StackScene s;
    auto& flare = s.ui.rect("flare", {270.0f, 400.0f}, {20.0f, 200.0f}, &s.view->sceneObject());
    // Has to be set before showFlare, which has nothing to move without it.
    s.view->flare = &flare;
    s.view->showFlare();
    s.ui.step();
    EXPECT_LT(flare.transform().localPosition().y, 0.0f);
    s.ui.backend.stepSeconds(0.55f);
    EXPECT_FLOAT_EQ(flare.transform().localPosition().y, 400.0f);
}

// Arrow, spotlight and flare are left unset while each effect is started, so the frames run
// through every clock with nothing to draw.
TEST(PokerStackViewTest, AViewWithoutDecorationsRunsItsClocksQuietly) {
    testing_support::UiScene ui;
    auto& view = ui.rect("bare", {100.0f, 100.0f}, {50.0f, 50.0f}).addComponent<PokerStackView>();
    view.showHintTime = 3.0f;
    view.enableSpot(true);
    view.enableActiveArrow(true, false);
    view.updateHint(true, true);
    view.showFlare();
    ui.step(10);
    // Ten frames are far too short to count three seconds down, so the zero shows that the value
    // was reset.
    EXPECT_EQ(view.showHintTime, 0.0f);
}
