/*
 * Runs three countdowns frame by frame: a button fuse that waits and then shrinks a bar, an image
 * fuse that drives a fill amount, and a fuse that destroys or hides its own object. The first two
 * are given an action at the start and call it when their time is up, so the checks count calls
 * and compare frames. The third acts on its object alone and starts counting again when that
 * object is enabled.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "foundation/tween/ButtonFuse.h"
#include "foundation/tween/DestroyFuse.h"
#include "foundation/tween/ImageFuse.h"
#include "tests/foundation/tween/TweenTestSupport.h"

using namespace foundation;
using namespace engine;
using testing_support::TestEngine;

namespace {

// 1/64 s frames: second s ends on frame 64 s exactly.
constexpr int perSecond = 64;

class ButtonFuseTest : public ::testing::Test {
public:
    TestEngine t{1.0f / perSecond};
    ButtonFuse* fuse = nullptr;
    Image* bar = nullptr;
    Image* background = nullptr;
    int fired = 0;
    // Holds the engine's frame number at the latest call, not a time; -1 means no call yet.
    int64_t firedAt = -1;

    void SetUp() override {
        Scene::Batch batch(t.scene());
        SceneObject& button = t.scene().createRect("button");
        background = &t.scene().createRect("fuseBG", &button).addComponent<Image>();
        bar = &t.scene().createRect("fuseFG", &background->sceneObject()).addComponent<Image>();
        // Anchors from 0 to 1 make the bar as wide as its background, so the x of its upper anchor
        // is the fraction left.
        bar->rectTransform()->setAnchors({0, 0}, {1, 1});
        fuse = &button.addComponent<ButtonFuse>();
        fuse->fuseFG = bar;
        fuse->fuseBG = background;
    }
    std::function<void()> action() {
        return [this] {
            ++fired;
            firedAt = t.frame();
        };
    }
    float barFraction() const { return bar->rectTransform()->anchorMax().x; }
};

TEST_F(ButtonFuseTest, HiddenUntilStartedThenShownFull) {
    // No frame has been stepped yet, so the fuse hides both images as part of being set up.
    EXPECT_FALSE(bar->sceneObject().activeSelf());
    EXPECT_FALSE(background->sceneObject().activeSelf());
    fuse->startFuse(0, action());
    EXPECT_TRUE(bar->sceneObject().activeSelf());
    EXPECT_TRUE(background->sceneObject().activeSelf());
    EXPECT_EQ(barFraction(), 1.0f);
    // With no offset the right edge lies on the anchor, and the anchor alone decides the width.
    EXPECT_EQ(bar->rectTransform()->offsetMax(), (Vec2{0, 0}));
}

TEST_F(ButtonFuseTest, FiresWhenDelayAndBurnHaveRun) {
    struct Case {
        const char* name;
        float delay;
        int pauseAt = -1, resumeAt = -1, stopAt = -1, resetAt = -1;  // seconds
        int firesAt;                                                 // seconds; -1 never
    };
    // A start burns for 4 s after the delay, which is 2 s by default: 2 + 4 = 6, or 1 + 4 = 5 with
    // an own delay. Holding from 3 s to 10 s adds 7 s and gives 13. A refill at 5 s puts the full
    // 4 s back, so the fuse fires at 9.
    const Case cases[] = {
        {"default delay", 0, -1, -1, -1, -1, 6},
        {"own delay", 1, -1, -1, -1, -1, 5},
        {"negative delay takes the default", -3, -1, -1, -1, -1, 6},
        {"held from 3 s to 10 s", 0, 3, 10, -1, -1, 13},
        {"stopped during the delay", 0, -1, -1, 1, -1, -1},
        {"stopped while burning", 0, -1, -1, 4, -1, -1},
        {"refilled with 1 s left", 0, -1, -1, -1, 5, 9},
        {"refilled during the delay keeps the delay", 0, -1, -1, -1, 1, 6},
    };
    // The cases share one fuse, so they also show that a fired or stopped fuse can be started
    // again. Frames are counted from each start.
    for (const auto& c : cases) {
        fired = 0;
        firedAt = -1;
        const int64_t start = t.frame();
        fuse->startFuse(c.delay, action());
        for (int second = 1; second <= 20; ++second) {
            // The calls below come after the step, so a pause at 3 s holds the fuse from the
            // following frame on.
            t.step(perSecond);
            if (second == c.pauseAt) fuse->pause();
            if (second == c.resumeAt) fuse->resume();
            if (second == c.stopAt) fuse->stopFuse();
            if (second == c.resetAt) {
                fuse->reset();
                // The time covers delay and burn together. After 1 s of the default delay, 1 s of
                // waiting and the full 4 s of burning remain, which is 5.
                EXPECT_EQ(fuse->time, c.resetAt == 1 ? 5.0f : 4.0f) << c.name;
            }
        }
        EXPECT_EQ(fired, c.firesAt < 0 ? 0 : 1) << c.name;
        if (c.firesAt >= 0) {
            EXPECT_EQ(firedAt - start, c.firesAt * perSecond) << c.name;
        }
        EXPECT_FALSE(fuse->timeFlowing) << c.name;
        fuse->resume();
    }
}

TEST_F(ButtonFuseTest, BarIsFullDuringTheDelayThenShrinksToEmpty) {
    fuse->startFuse(0, action());
    t.step(2 * perSecond);
    EXPECT_EQ(barFraction(), 1.0f);
    t.step(2 * perSecond);
    // 4 s after the start, 2 s went on the delay and 2 of the 4 s of burning are gone, so half the
    // bar is left.
    EXPECT_NEAR(barFraction(), 0.5f, 1e-6f);
    t.step(2 * perSecond);
    EXPECT_EQ(barFraction(), 0.0f);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(bar->sceneObject().activeSelf());  // stays shown until its owner hides it
}

TEST_F(ButtonFuseTest, StoppedDuringTheDelayTheBarStaysFull) {
    fuse->startFuse(0, action());
    t.step(perSecond);
    fuse->stopFuse();
    t.step(10 * perSecond);
    EXPECT_EQ(barFraction(), 1.0f);
    EXPECT_EQ(fired, 0);
}

TEST_F(ButtonFuseTest, TheActionMayStartTheFuseAgain) {
    int rounds = 0;
    // The action starts the fuse from inside its own call, so the fuse must not clear its state
    // after calling it, or the new start would be lost. Each round takes 1 + 4 s, so three rounds
    // end at 15 s, within the 20 s stepped.
    std::function<void()> again = [&] {
        if (++rounds < 3) fuse->startFuse(1, again);
    };
    fuse->startFuse(1, again);
    t.step(20 * perSecond);
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(barFraction(), 0.0f);
}

class ImageFuseTest : public ::testing::Test {
public:
    TestEngine t{1.0f / perSecond};
    ImageFuse* fuse = nullptr;
    Image* image = nullptr;
    SceneObject* parent = nullptr;
    int fired = 0;

    void SetUp() override {
        parent = &t.scene().createRect("fuse");
        parent->setActive(false);
        image = &t.scene().createRect("fill", parent).addComponent<Image>();
        // The fuse sits on an object of its own, so it stays active while the parent of its image
        // is hidden.
        fuse = &t.create("owner").addComponent<ImageFuse>();
        fuse->fuseImage = image;
        fuse->fuseParent = parent;
        t.step();
    }
};

TEST_F(ImageFuseTest, DrainsTheFillAndFiresOnTheStepAfterItEmptied) {
    fuse->startFuse(2.0f, 0.5f, [this] { ++fired; });
    EXPECT_TRUE(parent->activeSelf());
    EXPECT_TRUE(fuse->timeFlowing);
    // The first step, inside the start, already takes a frame off.
    t.step(31);
    EXPECT_EQ(image->fillAmount(), 1.0f);
    t.step(64);
    EXPECT_NEAR(image->fillAmount(), 0.5f, 1e-6f);
    t.step(64);
    EXPECT_EQ(image->fillAmount(), 0.0f);
    EXPECT_EQ(fired, 0);
    t.step();
    EXPECT_EQ(fired, 1);
    // The action belongs to one run and is not called again on later frames.
    t.step(100);
    EXPECT_EQ(fired, 1);
}

TEST_F(ImageFuseTest, GrowsInsteadWhenNotBurningDown) {
    fuse->burnDown = false;
    // The start without times takes its length from this field, so it has to be set first.
    fuse->timeMax = 1.0f;
    fuse->startFuse([this] { ++fired; });
    EXPECT_NEAR(image->fillAmount(), 1.0f / perSecond, 1e-6f);
    t.step(31);
    EXPECT_NEAR(image->fillAmount(), 0.5f, 1e-6f);
    // With the frame inside the start this makes 65: the fill is complete after 64, and the action
    // follows one step later.
    t.step(33);
    EXPECT_EQ(fired, 1);
}

TEST_F(ImageFuseTest, StopPauseAndRestart) {
    fuse->startFuse(1.0f, 0.0f, [this] { ++fired; });
    t.step(31);
    fuse->pause();
    t.step(100);
    // 32 frames of the 1 s had run before the pause, and the 100 held frames take nothing off.
    EXPECT_NEAR(fuse->time, 0.5f, 1e-6f);
    fuse->resume();
    // Passing true also puts the time back to its full 1 s, and the stopped action stays uncalled
    // for the 200 frames that follow.
    fuse->stop(true);
    EXPECT_FALSE(fuse->timeFlowing);
    EXPECT_EQ(fuse->time, 1.0f);
    t.step(200);
    EXPECT_EQ(fired, 0);
    // A new start replaces a running one: only the latest action fires.
    int second = 0;
    fuse->startFuse(1.0f, 0.0f, [this] { ++fired; });
    t.step(30);
    fuse->startFuse(1.0f, 0.0f, [&] { ++second; });
    t.step(200);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(second, 1);
}

TEST(DestroyFuseTest, RemovesItsObjectOnceItsTimeHasPassed) {
    TestEngine t{1.0f / perSecond};
    SceneObject& spark = t.create("spark");
    {
        Scene::Batch batch(t.scene());
        spark.addComponent<DestroyFuse>().timeToLive = 0.5f;
    }
    // A Ref turns false once its object is destroyed, so it can be asked after the step that
    // removes the spark, when the plain reference can no longer be used.
    Ref<SceneObject> ref(spark);
    t.step(32);  // exactly 0.5 s: not yet past it
    EXPECT_TRUE(ref);
    t.step();
    EXPECT_FALSE(ref);
}

TEST(DestroyFuseTest, HidesInsteadAndRearmsOnTheNextEnabling) {
    TestEngine t{1.0f / perSecond};
    SceneObject& spark = t.create("spark");
    {
        Scene::Batch batch(t.scene());
        auto& fuse = spark.addComponent<DestroyFuse>();
        fuse.timeToLive = 0.25f;
        fuse.deactivateInsteadOfDestroy = true;
    }
    // 0.25 s is 16 frames, and the fuse acts only once the time is past, on the 17th.
    t.step(17);
    EXPECT_FALSE(spark.activeSelf());
    spark.setActive(true);
    // Enabling starts a full 0.25 s again. With the old time kept, the spark would vanish on the
    // first of these steps.
    t.step(16);
    EXPECT_TRUE(spark.activeSelf());
    t.step();
    EXPECT_FALSE(spark.activeSelf());
}

}  // namespace
