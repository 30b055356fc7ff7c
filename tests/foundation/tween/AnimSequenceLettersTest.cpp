/*
 * Checks a show that flies letters in one after another, holds them, flies them out and then hides
 * the word. make builds the word and its letters in one batch, so the show starts in frame 0 with
 * its list filled. The tests turn delays into frame numbers at 60 frames per second: with n
 * letters the outro is due at n x 0.025 + 1 s, and the word hides n x 0.025 + 2 s after that.
 * SetUp swaps the shared highFPS callback for one that records the requests.
 */
#include "foundation/tween/AnimSequenceLetters.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/TextLabel.h"
#include "tests/foundation/tween/TweenTestSupport.h"

using namespace foundation;
using namespace engine;
using testing_support::TestEngine;
using tweentest::near;

namespace {

class AnimSequenceLettersTest : public ::testing::Test {
public:
    TestEngine t;  // 60 frames per second
    SceneObject* word = nullptr;
    std::vector<TextLabel*> letters;
    // (frame, seconds) of every high-frame-rate request.
    std::vector<std::pair<int64_t, float>> requests;
    // highFPS is static and outlives the fixture, while the recorder captures this. The earlier
    // function is therefore kept here and put back in TearDown.
    std::function<void(float)> savedHighFPS = AnimSequenceLetters::highFPS;

    void SetUp() override {
        AnimSequenceLetters::highFPS = [this](float seconds) { requests.emplace_back(t.frame(), seconds); };
    }
    void TearDown() override { AnimSequenceLetters::highFPS = savedHighFPS; }

    // No letter rests at the origin, not even letter 0 with its y of 10, so a letter drawn into
    // the centre can be told from one at rest.
    static Vec3 restOf(int i) { return {50.0f * static_cast<float>(i), 10.0f, 0.0f}; }

    TextLabel& letter(int i) {
        SceneObject& o = t.scene().createRect("letter" + std::to_string(i), word);
        o.transform().setLocalPosition(restOf(i));
        return o.addComponent<TextLabel>();
    }
    AnimSequenceLetters& make(int n, bool down = false) {
        Scene::Batch batch(t.scene());
        word = &t.scene().createRect("word");
        // word must be set by now, since letter() makes each label its child.
        for (int i = 0; i < n; ++i) letters.push_back(&letter(i));
        auto& show = word->addComponent<AnimSequenceLetters>();
        for (auto* l : letters) show.elems.emplace_back(l);
        show.animDirDown = down;
        return show;
    }
    Vec3 at(int i) const { return letters[i]->transform().localPosition(); }
    float alpha(int i) const { return letters[i]->color().a; }
};

TEST_F(AnimSequenceLettersTest, FiveLettersKeepTheirStaggerAndTheWordHidesAt3_25Seconds) {
    make(5);
    // The first frame at or past 0, 25, 50, 75 and 100 ms; the outro from 1.125 s, 25 ms apart.
    const int flyIn[] = {0, 2, 3, 5, 6};
    // The outro is due at 1.125 s, or 67.5 frames, and the later letters at 69, 70.5, 72 and 73.5.
    // Each is rounded up on its own, so the half frame lost at the start does not push the others
    // back.
    const int flyOut[] = {68, 69, 71, 72, 74};
    int inSeen[] = {-1, -1, -1, -1, -1};
    int outSeen[] = {-1, -1, -1, -1, -1};
    for (int frame = 0; frame <= 200; ++frame) {
        if (frame > 0) t.step();
        for (int i = 0; i < 5; ++i) {
            // A waiting letter stands at its rest place, so the first sight of it 200 to the left
            // marks its start.
            if (inSeen[i] < 0 && near(at(i), restOf(i) - Vec3{200, 0, 0})) inSeen[i] = frame;
            // A fly-out puts the letter on its rest place when it starts and moves it from the next frame.
            if (frame > 67 && outSeen[i] < 0 && at(i).x > restOf(i).x + 1e-3f) outSeen[i] = frame - 1;
        }
        if (frame == 194) {
            EXPECT_TRUE(word->activeSelf());
        }
    }
    EXPECT_FALSE(word->activeSelf());
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(inSeen[i], flyIn[i]) << "letter " << i;
        EXPECT_EQ(outSeen[i], flyOut[i]) << "letter " << i;
    }
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].first, 0);
    EXPECT_NEAR(requests[0].second, 1.125f, 1e-6f);
    EXPECT_EQ(requests[1].first, 68);
    // The outro asks for 5 x 0.025 + 0.6 s.
    EXPECT_NEAR(requests[1].second, 0.725f, 1e-6f);
}

TEST_F(AnimSequenceLettersTest, TheWordHidesInTheFirstFramePast3_25Seconds) {
    make(5);
    t.step(194);
    EXPECT_TRUE(word->activeSelf());
    t.step();
    EXPECT_FALSE(word->activeSelf());
}

TEST_F(AnimSequenceLettersTest, LettersFadeInFixedAndOutAfterTheirDelay) {
    make(5);
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(alpha(i), 0.0f) << i;
    float highest = at(0).x;
    for (int frame = 1; frame <= 60; ++frame) {
        t.step();
        highest = std::max(highest, at(0).x);
        if (frame == 17) {
            EXPECT_LT(alpha(0), 1.0f);
        }
        if (frame == 18) {
            EXPECT_FLOAT_EQ(alpha(0), 1.0f);  // 0.3 s, whatever fadeTime says
        }
    }
    EXPECT_GT(highest, restOf(0).x + 1.0f);  // the spring overshoots its place
    t.step(7);                               // frame 67: everything in place
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(near(at(i), restOf(i))) << i;
        EXPECT_FLOAT_EQ(alpha(i), 1.0f) << i;
    }
    // Letter 0 flies out at frame 68; its fade waits a frame and 0.3 s, then takes 0.3 s.
    t.step(19);  // 86
    EXPECT_FLOAT_EQ(alpha(0), 1.0f);
    t.step();  // 87
    EXPECT_LT(alpha(0), 1.0f);
    t.step(16);  // 103
    EXPECT_GT(alpha(0), 0.0f);
    t.step();  // 104
    EXPECT_FLOAT_EQ(alpha(0), 0.0f);
    t.step(90);  // 194, the last frame before the word hides
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(near(at(i), restOf(i) + Vec3{200, 0, 0})) << i;
        EXPECT_FLOAT_EQ(alpha(i), 0.0f) << i;
    }
}

TEST_F(AnimSequenceLettersTest, TheConvergingVariantGrowsOutOfTheCentreAndCollapsesIntoIt) {
    make(3, true);
    EXPECT_TRUE(near(at(0), Vec3::zero()));
    EXPECT_TRUE(near(at(1), restOf(1)));  // not started yet
    t.step(2);
    // Letter 1 is due after 1.5 frames, so frame 2 finds it at the centre.
    EXPECT_TRUE(near(at(1), Vec3::zero()));
    t.step(62);  // 64: the last frame before the outro (1.075 s)
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(near(at(i), restOf(i))) << i;
    t.step(123);  // 187: the last before the word hides (3.15 s)
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(near(at(i), Vec3::zero())) << i;
    EXPECT_TRUE(word->activeSelf());
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_NEAR(requests[0].second, 3 * 0.025f + 1.0f, 1e-6f);
}

TEST_F(AnimSequenceLettersTest, WithoutLettersOnlyTheWaitsRemain) {
    make(0);
    t.step(179);
    EXPECT_TRUE(word->activeSelf());
    t.step();  // 1 s hold + 2 s outro
    EXPECT_FALSE(word->activeSelf());
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_NEAR(requests[0].second, 1.0f, 1e-6f);
    EXPECT_NEAR(requests[1].second, 0.6f, 1e-6f);
}

TEST_F(AnimSequenceLettersTest, DisablingStopsTheLettersAndEnablingStartsAgain) {
    make(5);
    t.step(30);
    word->setActive(false);
    const Vec3 frozen = at(4);
    t.step(10);
    // Compared exactly, since a disabled show must not write the position at all.
    EXPECT_EQ(at(4), frozen);

    // Enabling runs the start of the intro at once. The word was switched off before its outro at
    // frame 68, so the two requests are two intros. The frame count begins again too: 67 + 127 =
    // 194 is the last visible frame.
    word->setActive(true);
    EXPECT_TRUE(near(at(0), restOf(0) - Vec3{200, 0, 0}));
    EXPECT_FLOAT_EQ(alpha(4), 0.0f);
    EXPECT_EQ(requests.size(), 2u);  // a fresh intro request
    t.step(67);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(near(at(i), restOf(i))) << i;  // the rest places of creation
    t.step(127);
    EXPECT_TRUE(word->activeSelf());
    t.step();
    EXPECT_FALSE(word->activeSelf());
}

TEST_F(AnimSequenceLettersTest, ALetterDestroyedMidFlightIsLeftOut) {
    auto& show = make(5);
    t.step(10);
    t.scene().destroyNow(letters[2]->sceneObject());
    // Drops the dangling pointer. Index 3 now means the fifth letter, hence restOf(4) below, while
    // show.elems keeps its five entries.
    letters.erase(letters.begin() + 2);
    t.step(185);
    EXPECT_FALSE(word->activeSelf());
    EXPECT_FALSE(show.elems[2]);
    EXPECT_TRUE(near(at(3), restOf(4) + Vec3{200, 0, 0}));
}

TEST_F(AnimSequenceLettersTest, ALetterAddedAfterCreationRestsWhereTheShowFindsIt) {
    auto& show = make(1);
    word->setActive(false);
    TextLabel* late = nullptr;
    {
        Scene::Batch batch(t.scene());
        late = &letter(1);
        // Replaces the place given by letter(), so the 300 - 200 = 100 checked below can only come
        // from where the label stood at enabling.
        late->transform().setLocalPosition({300, 0, 0});
    }
    show.elems.emplace_back(late);
    word->setActive(true);
    t.step(2);
    EXPECT_TRUE(near(late->transform().localPosition(), {100, 0, 0}));
    // With two letters the outro is due at 1.05 s, which is frame 63; this stops at 62.
    t.step(60);  // its fly-in has ended; the outro has not begun
    EXPECT_TRUE(near(late->transform().localPosition(), {300, 0, 0}));
}

TEST_F(AnimSequenceLettersTest, HideDeactivatesTheWord) {
    auto& show = make(2);
    show.hide();
    EXPECT_FALSE(word->activeSelf());
}

}  // namespace
