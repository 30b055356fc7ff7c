/*
 * Shakes a set of objects through the static startShake and checks their offsets, the time left
 * and their return. build() creates the objects and one shaker and steps a frame, so the resting
 * places are known before a shake starts. runShake() then steps until the shaker reports the end.
 * A request during a shake changes the running one, which the checks see in the shaker's fields
 * and in the number of running sequences.
 */
#include "foundation/tween/ScreenShakeUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/base/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "tests/foundation/tween/TweenTestSupport.h"

using namespace foundation;
using namespace engine;
using testing_support::TestEngine;

namespace {

class ScreenShakeUITest : public ::testing::Test {
public:
    TestEngine t;
    std::vector<SceneObject*> shaken;
    ScreenShakeUI* shaker = nullptr;

    // A fixed seed gives the same offsets on each run, so the bounds on the largest offset do not
    // depend on chance.
    void SetUp() override { Random::seedShared(1234); }

    // The setup runs inside the batch and before the first step, so changed fields are in place
    // when the shaker starts to work.
    void build(int objects, const std::function<void(ScreenShakeUI&)>& setup = {}) {
        {
            Scene::Batch batch(t.scene());
            for (int i = 0; i < objects; ++i) {
                shaken.push_back(&t.create("panel" + std::to_string(i)));
                // Object i rests at x = 1 + i. runShake() measures against {1, 2, 3}, so its
                // offsets are those of the first object only.
                shaken.back()->transform().setPosition({1.0f + i, 2.0f, 3.0f});
            }
            shaker = &t.create("shaker").addComponent<ScreenShakeUI>();
            for (auto* o : shaken) shaker->shakeParents.emplace_back(o);
            if (setup) setup(*shaker);
        }
        t.step();  // the first frame records the resting places
    }
    // Frames until the shake is over, checking every frame's offset against `check`.
    int runShake(const std::function<void(Vec3 offset)>& check = {}) {
        int frames = 0;
        // The cap ends the loop if a shake does not finish; shakeActive is then still true and the
        // count is 1000.
        while (shaker->shakeActive && frames < 1000) {
            t.step();
            ++frames;
            if (check) check(shaken[0]->transform().position() - Vec3{1, 2, 3});
        }
        return frames;
    }
};

TEST_F(ScreenShakeUITest, SmallShakeStaysWithinItsRadiusAndReturnsExactly) {
    build(1);
    ScreenShakeUI::startShake(false);
    EXPECT_TRUE(shaker->shakeActive);
    EXPECT_FALSE(shaker->activeShakeLarge);
    float largest = 0.0f;
    const int frames = runShake([&](Vec3 offset) { largest = std::max(largest, offset.magnitude()); });
    EXPECT_NEAR(frames, 19, 1);  // 0.3 s at 60 fps, then the step that finds it over
    EXPECT_GT(largest, 0.0f);
    EXPECT_LE(largest, 0.05f + 1e-6f);
    // The comparison is exact, so the end has to put the recorded position back and not merely
    // come close to it.
    EXPECT_EQ(shaken[0]->transform().position(), (Vec3{1, 2, 3}));
    EXPECT_FALSE(shaker->shakeActive);
}

TEST_F(ScreenShakeUITest, RequestsDuringAShakeChangeItInsteadOfStartingAnother) {
    struct Case {
        const char* name;
        bool first;
        bool second;
        float remaining;  // after the second request
        bool large;
        float smoothing;
        float range;
    };
    // A large shake lasts 1 s and a small one 0.3 s. The start takes a frame at once, so with the
    // four steps below five are gone: a large shake that is not restarted has 1 - 5/60 = 0.917 s
    // left.
    const Case cases[] = {
        {"small then large upgrades", false, true, 1.0f, true, 0.3f, 0.0667f},
        {"large then small is ignored", true, false, 1.0f - 5 / 60.0f, true, 0.3f, 0.0667f},
        {"small then small starts the time again", false, false, 0.3f, false, 0.2f, 0.05f},
        {"large then large starts the time again", true, true, 1.0f, true, 0.3f, 0.0667f},
    };
    for (const auto& c : cases) {
        build(1);
        ScreenShakeUI::startShake(c.first);
        t.step(4);
        // An equal count after the second request shows that it joined the running shake and
        // started no sequence of its own.
        const size_t running = t.engine.sequences().runningCount();
        ScreenShakeUI::startShake(c.second);
        EXPECT_NEAR(shaker->shakeTime, c.remaining, 1e-5f) << c.name;
        EXPECT_EQ(shaker->activeShakeLarge, c.large) << c.name;
        EXPECT_EQ(shaker->currentShakeSmoothSpeed, c.smoothing) << c.name;
        EXPECT_EQ(shaker->currentShakeRange, c.range) << c.name;
        EXPECT_EQ(t.engine.sequences().runningCount(), running) << c.name;
        runShake();
        EXPECT_EQ(shaken[0]->transform().position(), (Vec3{1, 2, 3})) << c.name;
        // The next case builds its own shaker and panel, and shaken must be emptied because
        // runShake() reads its first entry.
        t.scene().destroyNow(shaker->sceneObject());
        t.scene().destroyNow(*shaken[0]);
        shaken.clear();
    }
}

TEST_F(ScreenShakeUITest, EveryShakenObjectTakesFromTheSharedTime) {
    build(2);
    ScreenShakeUI::startShake(true);
    // Each object takes the frame time off the same 1 s, so a frame costs 2/60 s and the time is
    // used up after about 30 frames.
    EXPECT_NEAR(runShake(), 31, 1);  // 1 s shared by two: about half a second
    // The object that took the time to zero finds it over on its next step.
    t.step();
    EXPECT_EQ(t.engine.sequences().runningCount(), 0u);
    EXPECT_EQ(shaken[0]->transform().position(), (Vec3{1, 2, 3}));
    EXPECT_EQ(shaken[1]->transform().position(), (Vec3{2, 2, 3}));
}

TEST_F(ScreenShakeUITest, WithoutAnInstanceNothingHappens) {
    // The instance is static and could still be set from elsewhere, so it is cleared to begin with
    // none.
    ScreenShakeUI::instance = nullptr;
    ScreenShakeUI::startShake(true);
    EXPECT_EQ(t.engine.sequences().runningCount(), 0u);
    // A destroyed instance counts as none.
    build(1);
    t.scene().destroyNow(shaker->sceneObject());
    ScreenShakeUI::startShake(true);
    EXPECT_EQ(t.engine.sequences().runningCount(), 0u);
}

TEST_F(ScreenShakeUITest, ZeroScaleKeepsAnAxisStill) {
    build(1, [](ScreenShakeUI& s) { s.shakeScale = {1, 1, 0}; });
    ScreenShakeUI::startShake(true);
    bool moved = false;
    runShake([&](Vec3 offset) {
        EXPECT_EQ(offset.z, 0.0f);
        moved = moved || offset.x != 0.0f;
    });
    // Without any movement along x, the check on z would pass for a shake that did nothing.
    EXPECT_TRUE(moved);
}

TEST_F(ScreenShakeUITest, ReturnsToThePlaceRecordedOnTheFirstFrame) {
    build(1);
    shaken[0]->transform().setPosition({5, 5, 5});  // layout moved it after the first frame
    ScreenShakeUI::startShake(false);
    runShake();
    // build() has already stepped the first frame, so the end of the shake undoes the later move
    // to {5, 5, 5}.
    EXPECT_EQ(shaken[0]->transform().position(), (Vec3{1, 2, 3}));
}

TEST_F(ScreenShakeUITest, RampUpStartsGently) {
    build(1, [](ScreenShakeUI& s) { s.rampUpTime = 0.2f; });
    ScreenShakeUI::startShake(false);
    // The first target has a twelfth of the strength (one 1/60 s frame of 0.2 s).
    const Vec3 offset = shaken[0]->transform().position() - Vec3{1, 2, 3};
    EXPECT_LE(offset.magnitude(), 0.05f / 12.0f + 1e-6f);
}

TEST_F(ScreenShakeUITest, StoppedFromOutsideTheShakeStaysMarkedActive) {
    build(1);
    ScreenShakeUI::startShake(false);
    t.step(3);
    // Disabling the object ends its sequence but leaves shakeActive set. The next request
    // therefore counts as a change to a running shake: it sets the time to 1 s and starts no
    // sequence, so nothing counts that time down.
    shaker->sceneObject().setActive(false);
    shaker->sceneObject().setActive(true);
    EXPECT_TRUE(shaker->shakeActive);
    ScreenShakeUI::startShake(true);
    EXPECT_EQ(t.engine.sequences().runningCount(), 0u);
    EXPECT_EQ(shaker->shakeTime, 1.0f);
}

}  // namespace

// The shake's smoothing is a damped follow that holds at any frame time: slow frames shake less
// often, never wider, and still end with the screen exactly back in place.
TEST_F(ScreenShakeUITest, AtAnyFrameTimeTheShakeStaysInItsRangeAndEndsInPlace) {
    build(1);
    // The same shaker serves all four frame times, so each shake starts from where the last one
    // ended. A large shake takes about 62 frames at 16 ms but only about four at 250 ms.
    for (const float frameTime : {0.016f, 0.05f, 0.1f, 0.25f}) {
        SCOPED_TRACE(testing::Message() << frameTime * 1000.0f << " ms frames");
        t.backend.setFrameTime(frameTime);
        ScreenShakeUI::startShake(true);
        float largest = 0.0f;
        runShake([&](Vec3 offset) { largest = std::max(largest, offset.magnitude()); });
        // Also catches a shake that ran into the frame cap of runShake().
        EXPECT_FALSE(shaker->shakeActive);
        EXPECT_LE(largest, shaker->currentShakeRange + 1e-6f);
        EXPECT_EQ(shaken[0]->transform().position(), (Vec3{1, 2, 3}));
    }
}
