/*
 * Checks the two ways of turning an object: a free spin at spinSpeed degrees per second and, when
 * animMax is given instead, a rocking between two angles. make adds the optional body before the
 * spinner and runs the setup in the same batch, so the spinner wakes with both in place. Frames
 * last 1/64 s, which makes 64 degrees per second one degree per frame.
 */
#include "foundation/tween/AnimAutoSpin.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/RotationBody2D.h"
#include "tests/foundation/tween/TweenTestSupport.h"

using namespace foundation;
using namespace engine;
using testing_support::TestEngine;
using tweentest::near;
using Varnex::AnimAutoSpin;

namespace {

class AnimAutoSpinTest : public ::testing::Test {
public:
    TestEngine t{1.0f / 64.0f};
    AnimAutoSpin& make(const std::function<void(SceneObject&, AnimAutoSpin&)>& setup, bool body = false) {
        Scene::Batch batch(t.scene());
        SceneObject& o = t.create("logo");
        // Without drag the body keeps its rate, so the angle after one second can be predicted.
        if (body) o.addComponent<RotationBody2D>().setAngularDrag(0.0f);
        AnimAutoSpin& spin = o.addComponent<AnimAutoSpin>();
        setup(o, spin);
        return spin;
    }
};

TEST_F(AnimAutoSpinTest, FreeSpinTurnsAtItsSpeed) {
    auto& spin = make([](SceneObject&, AnimAutoSpin& s) { s.spinSpeed = {0, 0, 90}; });
    t.step(32);
    EXPECT_TRUE(near(spin.transform().localEulerAngles(), {0, 0, 45}, 1e-3f));
    t.step(32);
    EXPECT_TRUE(near(spin.transform().localEulerAngles(), {0, 0, 90}, 1e-3f));
}

TEST_F(AnimAutoSpinTest, WithABodyOnlyTheAngleAboutZTurns) {
    // The 40 about x is asked for but must leave no trace in the angles.
    auto& spin = make([](SceneObject&, AnimAutoSpin& s) { s.spinSpeed = {40, 0, 90}; }, true);
    t.step(64);
    EXPECT_TRUE(near(spin.transform().localEulerAngles(), {0, 0, 90}, 1e-3f));
}

TEST_F(AnimAutoSpinTest, NonLoopingFreeSpinStopsAfterOnePeriod) {
    auto& spin = make([](SceneObject&, AnimAutoSpin& s) {
        s.spinSpeed = {0, 0, 64};
        s.looping = false;
        s.autoPlay = true;
        s.animPeriod = 0.5f;
    });
    t.step(100);
    EXPECT_FALSE(spin.playing);
    // Frame 32 finds the period over and still turns: 32 turns of one degree, then no more.
    EXPECT_NEAR(spin.transform().localEulerAngles().z, 32.0f, 1e-3f);
}

TEST_F(AnimAutoSpinTest, RangeModeRocksOnSceneTime) {
    auto& spin = make([](SceneObject&, AnimAutoSpin& s) { s.animMax = {0, 0, 80}; });
    struct Sample {
        int frame;
        float z;
    };
    // The period is 1 s and the angle folds at 80: frame 80 is 1.25 s and gives 0.75 x 80 = 60,
    // and frame 144, at 2.25 s, gives 0.25 x 80 = 20.
    const Sample samples[] = {{16, 20}, {32, 40}, {64, 80}, {80, 60}, {96, 40}, {144, 20}};
    int frame = 0;
    for (const auto& s : samples) {
        t.step(s.frame - frame);
        frame = s.frame;
        EXPECT_NEAR(spin.transform().localEulerAngles().z, s.z, 1e-3f) << "frame " << s.frame;
    }
}

TEST_F(AnimAutoSpinTest, EnablingStartsAgainFromTheAnglesOnCreation) {
    auto& spin = make([](SceneObject& o, AnimAutoSpin& s) {
        o.transform().setLocalEulerAngles({0, 0, 10});
        s.spinSpeed = {0, 0, 64};
    });
    EXPECT_TRUE(near(spin.startAngles, {0, 0, 10}, 1e-4f));
    t.step(16);
    EXPECT_NEAR(spin.transform().localEulerAngles().z, 26.0f, 1e-3f);
    spin.sceneObject().setActive(false);
    // Enabling puts the angle back at once, with no step between: 10, not the 26 reached.
    spin.sceneObject().setActive(true);
    EXPECT_NEAR(spin.transform().localEulerAngles().z, 10.0f, 1e-3f);
}

}  // namespace
