/*
 * Steps a switcher that shows one object of a list at a time, its index following an easing that
 * runs forward and then back. The fixture builds a row of child lights and hands them to the
 * switcher. Checks compare the light that is really active with the index the switcher reports.
 */
#include "foundation/tween/AutoAnimObjectSwitcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "tests/foundation/tween/TweenTestSupport.h"

using namespace foundation;
using namespace engine;
using testing_support::TestEngine;

namespace {

class AutoAnimObjectSwitcherTest : public ::testing::Test {
public:
    TestEngine t{1.0f / 64.0f};
    std::vector<SceneObject*> lights;

    AutoAnimObjectSwitcher& make(int count, Anims::Modes mode = Anims::Modes::Linear) {
        Scene::Batch batch(t.scene());
        SceneObject& root = t.create("row");
        auto& switcher = root.addComponent<AutoAnimObjectSwitcher>();
        for (int i = 0; i < count; ++i) {
            lights.push_back(&t.create("light" + std::to_string(i), &root));
            switcher.toggleObjects.emplace_back(lights.back());
        }
        switcher.animMode = mode;
        return switcher;
    }
    // Gives -1 both when no light is active and when several are, so a result of 0 or more proves
    // that exactly one shows.
    int shown() const {
        int index = -1;
        for (size_t i = 0; i < lights.size(); ++i) {
            if (!lights[i]->activeSelf()) continue;
            if (index != -1) return -1;
            index = static_cast<int>(i);
        }
        return index;
    }
};

TEST_F(AutoAnimObjectSwitcherTest, ThreeObjectsAcrossAReflectedPeriod) {
    auto& switcher = make(3);
    // v = 0.25 gives index 0.5, which rounds to 0; v = 0.75 gives 1.5, which rounds to 2.
    struct Sample {
        int frame;
        int index;
    };
    // Frame 17 gives v = 17/64 and index 0.53, which rounds to 1. Past frame 64 the value runs
    // back: frame 81 has v = 47/64 and index 1.47, so 1 again. Frame 145 is 17 frames into the
    // second period.
    const Sample samples[] = {{1, 0},  {16, 0}, {17, 1},  {47, 1},  {48, 2},  {64, 2},
                              {80, 2}, {81, 1}, {111, 1}, {112, 0}, {128, 0}, {145, 1}};
    int frame = 0;
    for (const auto& s : samples) {
        t.step(s.frame - frame);
        frame = s.frame;
        EXPECT_EQ(shown(), s.index) << "frame " << s.frame;
        EXPECT_EQ(switcher.activeObject, s.index) << "frame " << s.frame;
    }
}

TEST_F(AutoAnimObjectSwitcherTest, OvershootingEasingsStayInsideTheList) {
    for (auto mode : {Anims::Modes::SpringLoose, Anims::Modes::Sine}) {
        auto& switcher = make(3, mode);
        for (int frame = 1; frame <= 200; ++frame) {
            t.step();
            ASSERT_GE(shown(), 0) << static_cast<int>(mode) << " frame " << frame;
            ASSERT_LE(switcher.activeObject, 2);
        }
        t.scene().destroyNow(switcher.sceneObject());
        // shown() reads every entry, so the old row's pointers must go before make() appends the
        // next row's.
        lights.clear();
    }
}

TEST_F(AutoAnimObjectSwitcherTest, EmptyListAndMissingEntriesAreHarmless) {
    auto& empty = make(0);
    t.step(10);
    EXPECT_EQ(empty.activeObject, -1);
    t.scene().destroyNow(empty.sceneObject());
    auto& two = make(2);
    t.scene().destroyNow(*lights[0]);
    // 40 frames give v = 0.625, which rounds to 1 in a list of two. The entry of the destroyed
    // light still counts towards the length.
    t.step(40);
    EXPECT_EQ(two.activeObject, 1);
    EXPECT_TRUE(lights[1]->activeSelf());
}

TEST_F(AutoAnimObjectSwitcherTest, EnablingRestartsTheClockAndResetTimeDoesTheSame) {
    auto& switcher = make(3);
    t.step(40);
    switcher.sceneObject().setActive(false);
    switcher.sceneObject().setActive(true);
    EXPECT_EQ(switcher.localTime, 0.0f);
    // Had the clock run on, this would be frame 41 with index 1.28, and light 1 would show.
    t.step();
    EXPECT_EQ(shown(), 0);
    t.step(70);
    EXPECT_TRUE(switcher.animReverse);
    switcher.resetTime();
    EXPECT_FALSE(switcher.animReverse);
    EXPECT_EQ(switcher.localTime, 0.0f);
}

}  // namespace
