/*
 * Turns a body in frames of 0.1 s and checks its angle while it spins freely, under drag and in
 * reverse. Each check starts from the angle the previous one left.
 */
#include "engine/ui/RotationBody2D.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "tests/support/TestEngine.h"

using namespace engine;

TEST(RotationBody2DTest, SpinsAboutZAndSlowsWithDrag) {
    testing_support::TestEngine t(0.1f);
    auto& wheel = t.create("wheel");
    auto& body = wheel.addComponent<RotationBody2D>();
    body.setAngularDrag(0.0f);
    body.setAngularVelocity(90.0f);
    t.step(2);  // the first frame runs too: two frames of 0.1 s
    EXPECT_NEAR(wheel.transform().localEulerAngles().z, 18.0f, 1e-3);

    body.setAngularDrag(1.0f);
    t.step();
    // Drag divides the speed by 1 + 1.0 * 0.1 before the angle moves, so this frame adds 9 / 1.1
    // degrees.
    EXPECT_NEAR(body.angularVelocity(), 90.0f / 1.1f, 1e-3);
    EXPECT_NEAR(wheel.transform().localEulerAngles().z, 18.0f + 9.0f / 1.1f, 1e-3);
    body.setAngularVelocity(-400.0f);
    body.setAngularDrag(0.0f);
    t.step();
    // The turn of -40 takes the angle below zero, and it reads back wrapped by 360, at about
    // 346.2.
    EXPECT_NEAR(wheel.transform().localEulerAngles().z, 18.0f + 9.0f / 1.1f - 40.0f + 360.0f, 1e-2);
}
