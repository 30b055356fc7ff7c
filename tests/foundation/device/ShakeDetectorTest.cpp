#include "foundation/device/ShakeDetector.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/TextLabel.h"
#include "tests/support/TestEngine.h"

using namespace foundation;
using engine::Vec3;
using testing_support::TestEngine;

namespace {

class Counter : public engine::Component, public IShakeDelegate {
public:
    int shakes = 0;
    void shakeActivated() override { ++shakes; }
};

class ShakeDetectorTest : public ::testing::Test {
public:
    TestEngine t;
    ShakeDetector* detector = nullptr;
    Counter* counter = nullptr;
    engine::TextLabel* val = nullptr;
    engine::TextLabel* vec = nullptr;

    void build(bool withDelegate) {
        auto& o = t.create("shake");
        detector = &o.addComponent<ShakeDetector>();
        // A short filter so a few jolts are enough.
        detector->inputFilterWidthInSeconds = 0.05f;
        detector->shakeThreshold = 1.0f;
        if (withDelegate) {
            counter = &o.addComponent<Counter>();
            detector->shakeDelegate = counter;
        }
        val = &t.create("val").addComponent<engine::TextLabel>();
        vec = &t.create("vec").addComponent<engine::TextLabel>();
        detector->outputVal = val;
        detector->outputVec = vec;
        accel({0.0f, -1.0f, 0.0f});
        t.step();
    }
    void accel(Vec3 a) { t.engine.device().acceleration = a; }
    // Hard jolts back and forth along x, one a frame.
    void jolt(int frames) {
        for (int i = 0; i < frames; ++i) {
            accel({i % 2 ? -3.0f : 3.0f, -1.0f, 0.0f});
            t.step();
        }
    }
};

TEST_F(ShakeDetectorTest, AShakeFiresOnceThenPauses) {
    build(true);
    jolt(3);
    EXPECT_EQ(counter->shakes, 1);
    EXPECT_EQ(detector->inputBuffer, Vec3{});
    EXPECT_GT(detector->shakeTimer, 0.0f);
    jolt(25);  // under shakeDelay (0.5 s at 60 frames a second)
    EXPECT_EQ(counter->shakes, 1) << "paused after a shake";
    jolt(20);
    EXPECT_EQ(counter->shakes, 2);
}

TEST_F(ShakeDetectorTest, HoldingStillNeverShakes) {
    build(true);
    for (int i = 0; i < 120; ++i) t.step();
    EXPECT_EQ(counter->shakes, 0);
    EXPECT_EQ(detector->lastAccel, (Vec3{0.0f, -1.0f, 0.0f}));
}

TEST_F(ShakeDetectorTest, WithoutADelegateItOnlyTracksTheAcceleration) {
    build(false);
    jolt(10);
    EXPECT_EQ(detector->inputBuffer, Vec3{});
    EXPECT_EQ(detector->lastAccel, (Vec3{-3.0f, -1.0f, 0.0f}));
    EXPECT_EQ(val->text(), "0");
    EXPECT_EQ(vec->text(), "(0.00, 0.00, 0.00)");
}

TEST_F(ShakeDetectorTest, DebugTextsShowTheFilteredChange) {
    build(true);
    // Frame one moved the buffer toward the first reading's change (0, -1, 0), frame two toward
    // (0.5, 0, 0), each by 0.0167 / 0.05 of the way: the shortest frame time the filter uses
    // stands in for the slightly shorter 1/60 s.
    accel({0.5f, -1.0f, 0.0f});
    t.step();
    EXPECT_NEAR(detector->inputBuffer.x, 0.167f, 1e-4f);
    EXPECT_NEAR(detector->inputBuffer.y, -0.222444f, 1e-4f);
    EXPECT_EQ(val->text(), "7");
    EXPECT_EQ(vec->text(), "(0.17, -0.22, 0.00)");
    EXPECT_EQ(counter->shakes, 0);
}

}  // namespace
