/*
 * Spins a child of a tilted parent for one second and compares its world angle with its local one.
 */
#include "foundation/tween/Spinner.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "tests/foundation/tween/TweenTestSupport.h"

using namespace foundation;
using namespace engine;
using testing_support::TestEngine;

// The parent's 30 degrees plus 90 from the spin give 120 in world space; the local angle leaves
// out the parent and stays at 90.
TEST(SpinnerTest, TurnsAboutTheWorldAxesWhateverItsParent) {
    TestEngine t;
    SceneObject& parent = t.create("table");
    parent.transform().setEulerAngles({0, 0, 30});
    SceneObject& wheel = t.create("wheel", &parent);
    wheel.addComponent<Spinner>().spin = {0, 0, 90};
    t.step(60);
    EXPECT_NEAR(wheel.transform().eulerAngles().z, 120.0f, 1e-2f);
    EXPECT_NEAR(wheel.transform().localEulerAngles().z, 90.0f, 1e-2f);
}
