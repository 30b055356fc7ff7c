/*
 * Runs the pointing hand's animations on a small UI scene and checks their length, tilt and fades.
 * The steps are coroutines hosted by a view component, and a helper steps the scene until one ends
 * and returns the time taken. A tap also starts tweens that run beside its step, so the hand can
 * still be turning when the step is over. The tests therefore check both the end of a step and the
 * state a little later.
 */
#include "cards/game/TipHand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "tests/support/UiScene.h"

namespace {

using engine::Vec3;

// Has no behaviour of its own; it serves as the component on which the sequences run and can be
// stopped.
class TipView : public engine::Component {};

// The hand's tilt about the screen normal, in (-180, 180].
float tilt(const engine::Transform& spinner) {
    // An angle read as 340 becomes -20. Without this, a hand turned slightly the wrong way would
    // look like a large positive tilt.
    float z = spinner.eulerAngles().z;
    if (z > 180.0f) z -= 360.0f;
    return z;
}

// A tip view on a canvas with its hand: a mover, a spinner under it, and the hand's two looks.
class TipHandTest : public ::testing::Test {
protected:
    TipHandTest() {
        auto& viewObject = ui.rect("tip", {270.0f, 480.0f}, {540.0f, 960.0f});
        view = &viewObject.addComponent<TipView>();
        // The mover carries the spinner and the spinner carries both pictures, so moving and
        // turning apply to the two looks alike and do not disturb each other.
        auto& mover = ui.rect("mover", {270.0f, 480.0f}, {10.0f, 10.0f}, &viewObject);
        auto& spinner = ui.rect("spinner", {270.0f, 480.0f}, {10.0f, 10.0f}, &mover);
        hand.pointerMover = &mover.transform();
        hand.pointerSpinner = &spinner.transform();
        hand.pointer =
            ui.image("hand", {270.0f, 480.0f}, {60.0f, 60.0f}, &spinner).getComponent<engine::Image>();
        hand.pointerPressed =
            ui.image("pressed", {270.0f, 480.0f}, {60.0f, 60.0f}, &spinner).getComponent<engine::Image>();
        ui.step();
        hand.reset();
    }

    float now() const { return ui.engine.clock().timeSinceSceneLoad(); }

    // Runs the step on the view and steps until it ends; its length in seconds.
    float run(engine::Sequence step) {
        bool done = false;
        // The lambda captures nothing and gets all it needs as parameters. Parameters are copied
        // into the coroutine's frame, while captures would live in the lambda object, which is
        // gone once this statement ends.
        view->startSequence([](engine::Sequence inner, bool* ended) -> engine::Sequence {
            co_await std::move(inner);
            *ended = true;
        }(std::move(step), &done));
        const float start = now();
        // The limit of 600 steps, ten seconds at 1/60 s each, keeps a sequence that never ends
        // from hanging the test; the time check then fails instead.
        for (int i = 0; i < 600 && !done; ++i) ui.step();
        return now() - start;
    }

    float pressed() const { return hand.pointerPressed->color().a; }

    testing_support::UiScene ui;
    TipView* view = nullptr;
    cards::TipHand hand;
};

// A step can end only on a frame, so measured times are compared with a few frames of slack.
constexpr float frame = 1.0f / 60.0f;

TEST_F(TipHandTest, ResetLiftsTheHandAtItsPlaceWithBothLooksClear) {
    // Moves the hand away and turns it upright, so reset has a position and a tilt to put back.
    hand.pointerMover->setLocalPosition({40.0f, 50.0f, 0.0f});
    hand.pointerSpinner->setEulerAngles({});
    hand.reset();
    EXPECT_EQ(hand.pointerMover->localPosition(), Vec3{});
    EXPECT_NEAR(tilt(*hand.pointerSpinner), 20.0f, 1e-3f);
    EXPECT_EQ(hand.pointer->color().a, 0.0f);
    EXPECT_EQ(pressed(), 0.0f);
}

TEST_F(TipHandTest, APressTiltsTheHandUprightAndHoldsAReleaseTiltsItBackWhileTheNextStepBegins) {
    EXPECT_NEAR(run(hand.animateTap(*view, true)), hand.tapHoldDelay, 2 * frame) << "the press holds 0.5 s";
    EXPECT_NEAR(tilt(*hand.pointerSpinner), 0.0f, 1e-3f) << "upright after 0.4 s";
    EXPECT_NEAR(pressed(), 1.0f, 1e-3f) << "the pressed look faded in from 0.3 s to 0.5 s";

    // With a tap time of 0.4 s the release returns after 0.2 s, so the caller's next step can
    // begin while the hand still turns.
    EXPECT_NEAR(run(hand.animateTap(*view, false)), 0.5f * hand.handTapTime, 2 * frame);
    EXPECT_NEAR(pressed(), 0.0f, 1e-3f) << "faded out over 0.2 s";
    const float halfway = tilt(*hand.pointerSpinner);
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 20.0f) << "still turning back when the release's step ends";
    // Lets the rest of the turn run out, with a little to spare.
    ui.backend.stepSeconds(0.25f);
    EXPECT_NEAR(tilt(*hand.pointerSpinner), 20.0f, 1e-3f);
}

TEST_F(TipHandTest, ThePressedLookComesInOnlyAsTheHandArrivesUpright) {
    view->startSequence(hand.animateTap(*view, true));
    // Three quarters of 0.4 s is 0.3 s, when the fade begins. Two frames short of it nothing may
    // show yet. The next stretch leads to about 0.4 s, midway through the fade, so the look must
    // be partly visible.
    ui.backend.stepSeconds(0.75f * hand.handTapTime - 2 * frame);
    EXPECT_EQ(pressed(), 0.0f);
    EXPECT_GT(tilt(*hand.pointerSpinner), 0.0f);
    ui.backend.stepSeconds(0.1f + 2 * frame);
    EXPECT_GT(pressed(), 0.0f);
    EXPECT_LT(pressed(), 1.0f);
}

// The Flenz21 tip's route: a tap on each of four stacks with a move between them, 4.3 s with
// the default timings; the hand is at each stack while it taps there.
TEST_F(TipHandTest, ACycleOfTapsAndMovesTakesTheSharedTimings) {
    const std::vector<Vec3> stacks{
        {100.0f, 300.0f, 0.0f}, {200.0f, 300.0f, 0.0f}, {300.0f, 300.0f, 0.0f}, {400.0f, 300.0f, 0.0f}};
    std::vector<Vec3> tappedAt;
    // The hand is passed by value, but its pointers still lead to the same scene objects. Like the
    // helper above, the route takes everything as parameters because it suspends.
    auto route = [](cards::TipHand h, TipView* host, std::vector<Vec3> at,
                    std::vector<Vec3>* seen) -> engine::Sequence {
        // The hand is placed at the first stack directly, so four stacks need only three moves.
        h.pointerMover->setPosition(at[0]);
        for (size_t i = 0; i < at.size(); ++i) {
            if (i > 0) co_await h.animateMove(at[i - 1], at[i]);
            seen->push_back(h.pointerMover->position());
            co_await h.animateTap(*host);
        }
    };
    // A tap without a flag is a press and a release, 0.5 + 0.2 = 0.7 s, and a move takes 0.5 s:
    // 2.8 + 1.5 = 4.3 s.
    EXPECT_NEAR(run(route(hand, view, stacks, &tappedAt)), 4 * 0.7f + 3 * 0.5f, 4 * frame);
    ASSERT_EQ(tappedAt.size(), stacks.size());
    for (size_t i = 0; i < stacks.size(); ++i) {
        EXPECT_NEAR(tappedAt[i].x, stacks[i].x, 1e-3f) << i;
        EXPECT_NEAR(tappedAt[i].y, stacks[i].y, 1e-3f) << i;
    }
}

TEST_F(TipHandTest, StoppingTheViewsSequencesStopsTheSideTweensToo) {
    view->startSequence(hand.animateTap(*view, true));
    // At 0.2 s the hand is partway through its turn and the pressed look has not begun to fade in.
    ui.backend.stepSeconds(0.2f);
    const float tiltThen = tilt(*hand.pointerSpinner);
    view->stopAllSequences();
    // Long enough for both tweens to finish if they had outlived the stop: the tilt would be 0 and
    // the pressed look fully visible.
    ui.backend.stepSeconds(0.5f);
    EXPECT_NEAR(tilt(*hand.pointerSpinner), tiltThen, 1e-4f);
    EXPECT_EQ(pressed(), 0.0f);
}

TEST_F(TipHandTest, TheHandsOwnFadeTakesAThirdOfASecond) {
    // Both directions are timed, and the second starts from the full colour the first one left.
    EXPECT_NEAR(run(hand.fadeHand(true)), 0.3f, 2 * frame);
    EXPECT_NEAR(hand.pointer->color().a, 1.0f, 1e-3f);
    EXPECT_NEAR(run(hand.fadeHand(false)), 0.3f, 2 * frame);
    EXPECT_NEAR(hand.pointer->color().a, 0.0f, 1e-3f);
}

}  // namespace
