#include "foundation/tween/AnimAutoImageCycle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "tests/foundation/tween/TweenTestSupport.h"

using namespace foundation;
using namespace engine;
using testing_support::TestEngine;
using Varnex::AnimAutoImageCycle;

namespace {

class AnimAutoImageCycleTest : public ::testing::Test {
public:
    TestEngine t{1.0f / 64.0f};
    std::vector<SceneObject*> frames;

    AnimAutoImageCycle& make(int count, float phase = 0.0f) {
        Scene::Batch batch(t.scene());
        SceneObject& root = t.create("flipbook");
        auto& cycle = root.addComponent<AnimAutoImageCycle>();
        for (int i = 0; i < count; ++i) {
            frames.push_back(&t.create("frame" + std::to_string(i), &root));
            cycle.images.emplace_back(frames.back());
        }
        cycle.animPeriodOffset = phase;
        return cycle;
    }
    // The one image shown, or -1 for none or more than one.
    int shown() const {
        int index = -1;
        for (size_t i = 0; i < frames.size(); ++i) {
            if (!frames[i]->activeSelf()) continue;
            if (index != -1) return -1;
            index = static_cast<int>(i);
        }
        return index;
    }
};

TEST_F(AnimAutoImageCycleTest, StartsWithEveryImageHiddenThenShowsOneAtATime) {
    auto& cycle = make(4);
    EXPECT_FALSE(cycle.activeImage);
    for (auto* f : frames) EXPECT_FALSE(f->activeSelf());
    // Four images, period 1: a new image every 1/16 s, all four four times per half-period.
    for (int frame = 1; frame <= 64; ++frame) {
        t.step();
        const int expected = frame < 64 ? (frame / 4) % 4 : 0;  // frame 64 is the turn back
        EXPECT_EQ(shown(), expected) << "frame " << frame;
    }
}

TEST_F(AnimAutoImageCycleTest, ANegativePhaseStillPicksOneOfTheImages) {
    make(3, -0.3f);
    for (int frame = 1; frame <= 200; ++frame) {
        t.step();
        EXPECT_GE(shown(), 0) << "frame " << frame;
    }
}

TEST_F(AnimAutoImageCycleTest, NoImagesDoesNothing) {
    auto& cycle = make(0);
    t.step(10);
    EXPECT_TRUE(cycle.playing);
}

TEST_F(AnimAutoImageCycleTest, ADestroyedImageIsSkipped) {
    make(2);
    t.scene().destroyNow(*frames[1]);
    frames.pop_back();
    // Two images change every 16 frames; while the gone one's turn lasts, nothing is shown.
    for (int frame = 1; frame <= 40; ++frame) {
        t.step();
        EXPECT_EQ(frames[0]->activeSelf(), (frame / 16) % 2 == 0) << "frame " << frame;
    }
}

}  // namespace
