/*
 * Checks how queued pointer and key events turn into the touch, mouse and back key state that a
 * game reads each frame. Tests feed events through the fake pointer and then call step(), since
 * the state is read only after a frame has taken the events in. Several tests depend on how many
 * steps lie between an event and its check.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {
Input& input(TestEngine& t) { return t.engine.input(); }
}  // namespace

TEST(InputTest, TouchPhasesFollowTheFingerFrameByFrame) {
    TestEngine t;
    t.pointer.touchDown({10, 20}, 3);
    t.step();
    ASSERT_EQ(input(t).touchCount(), 1);
    EXPECT_EQ(input(t).getTouch(0).fingerId, 3);
    EXPECT_EQ(input(t).getTouch(0).phase, TouchPhase::Began);
    t.step();
    // No event arrived for this finger, yet it is still down, so it stays listed as Stationary.
    EXPECT_EQ(input(t).getTouch(0).phase, TouchPhase::Stationary);
    t.pointer.touchMove({15, 20}, 3);
    t.step();
    EXPECT_EQ(input(t).getTouch(0).phase, TouchPhase::Moved);
    // The delta is the movement since the last frame: 15 - 10 = 5 across and 0 up.
    EXPECT_EQ(input(t).getTouch(0).deltaPosition, (Vec2{5, 0}));
    t.pointer.touchUp(3);
    t.step();
    EXPECT_EQ(input(t).getTouch(0).phase, TouchPhase::Ended);
    // An ended touch stays listed for one frame so that the release can be seen, and is gone in
    // the next.
    t.step();
    EXPECT_EQ(input(t).touchCount(), 0);
}

TEST(InputTest, APressAndReleaseBetweenTwoFramesAreSeenInTwoFrames) {
    TestEngine t;
    t.pointer.touchDown({10, 20});
    t.pointer.touchUp();
    t.pointer.mouseDown({5, 5});
    t.pointer.mouseUp();
    // All four events wait before one step. The touch release is held back to the second frame,
    // the mouse press shows up there with it, and the mouse release follows in the third, so no
    // press is lost.
    t.step();
    EXPECT_EQ(input(t).getTouch(0).phase, TouchPhase::Began);
    t.step();
    EXPECT_EQ(input(t).getTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input(t).getMouseButtonDown(0));
    t.step();
    EXPECT_TRUE(input(t).getMouseButtonUp(0));
    EXPECT_FALSE(input(t).getMouseButton(0));
}

TEST(InputTest, WithMultiTouchOffOnlyTheFirstFingerCounts) {
    TestEngine t;
    input(t).setMultiTouchEnabled(false);
    t.pointer.touchDown({10, 10}, 0);
    t.pointer.touchDown({50, 50}, 1);
    t.step();
    ASSERT_EQ(input(t).touchCount(), 1);
    EXPECT_EQ(input(t).getTouch(0).fingerId, 0);
    t.pointer.touchUp(0);
    // The first step reports finger 0 as ended and the second clears it from the list.
    t.step();
    t.step();
    // The second finger came down while the first was held: it stays ignored until it lifts.
    t.pointer.touchMove({60, 60}, 1);
    t.step();
    EXPECT_EQ(input(t).touchCount(), 0);

    // Finger 1 has still not lifted, but only the new fingers 4 and 5 are counted.
    input(t).setMultiTouchEnabled(true);
    t.pointer.touchDown({10, 10}, 4);
    t.pointer.touchDown({50, 50}, 5);
    t.step();
    EXPECT_EQ(input(t).touchCount(), 2);
}

TEST(InputTest, MouseButtonsAndBackKeyAreEdgesOfOneFrame) {
    TestEngine t;
    EXPECT_FALSE(input(t).mousePresent());
    t.pointer.mouseDown({30, 40});
    t.pointer.backKey();
    t.step();
    EXPECT_TRUE(input(t).mousePresent());
    EXPECT_EQ(input(t).mousePosition(), (Vec2{30, 40}));
    EXPECT_TRUE(input(t).getMouseButtonDown(0));
    EXPECT_TRUE(input(t).getMouseButton(0));
    EXPECT_TRUE(input(t).backKeyDown());
    t.step();
    EXPECT_FALSE(input(t).getMouseButtonDown(0));
    EXPECT_TRUE(input(t).getMouseButton(0));
    EXPECT_FALSE(input(t).backKeyDown());
    // An unknown button reads as not pressed, and a touch index past the end gives a touch with
    // finger id 0.
    EXPECT_FALSE(input(t).getMouseButton(7));
    EXPECT_EQ(input(t).getTouch(9).fingerId, 0);
}
