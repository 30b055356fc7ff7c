/*
 * Checks a pulser's scale at the quarter points of its swing, with the frame time chosen so that
 * each quarter takes 100 frames.
 */
#include "foundation/tween/Pulser.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "tests/foundation/tween/TweenTestSupport.h"

using namespace foundation;
using namespace engine;
using testing_support::TestEngine;
using tweentest::near;

TEST(PulserTest, TheScaleSwingsFromMaximumThroughMinimumToBelowIt) {
    constexpr float pi = 3.14159265f;
    TestEngine t(pi / 200.0f);  // 100 frames per quarter period
    Pulser* pulser = nullptr;
    {
        Scene::Batch batch(t.scene());
        pulser = &t.create("badge").addComponent<Pulser>();
        pulser->scaleMin = {1, 1, 1};
        pulser->scaleMax = {1.1f, 1.1f, 1.1f};
    }
    struct Sample {
        int frame;
        float scale;
    };
    // The scale follows 1 + 0.1 * sin(time), so scaleMin is the middle of the swing, not its
    // lowest point: frame 300 gives 1 - 0.1 = 0.9.
    const Sample samples[] = {{100, 1.1f}, {200, 1.0f}, {300, 0.9f}, {400, 1.0f}};
    int frame = 0;
    for (const auto& s : samples) {
        t.step(s.frame - frame);
        frame = s.frame;
        EXPECT_TRUE(near(pulser->transform().localScale(), Vec3::one() * s.scale, 1e-4f))
            << "frame " << frame;
    }
}
