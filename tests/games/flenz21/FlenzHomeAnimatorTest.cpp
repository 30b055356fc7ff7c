/*
 * Builds an intro from bare scene objects and steps a test engine through it, checking that
 * background, cards, splash, numbers, letters and logo move in turn at times set by the animator's
 * delay fields. build fills those fields before the first step, which is when the pieces take
 * their hidden start state. runTo then walks the clock to just before or just after a key time.
 * The clock only goes forward, so the checks have to stand in time order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "games/flenz21/FlenzHomeAnimator.h"
#include "tests/support/TestEngine.h"

namespace {

using flenz21::FlenzHomeAnimator;
using Modes = foundation::Anims::Modes;

class FlenzHomeAnimatorTest : public ::testing::Test {
protected:
    static constexpr float frame = 1.0f / 60.0f;

    void useFrameTime(float seconds) {
        // The old engine is destroyed before the new one is made; assignment alone would have both
        // alive for a moment. References from an earlier build call die with it.
        engine_.reset();
        engine_ = std::make_unique<testing_support::TestEngine>(seconds);
    }
    testing_support::TestEngine& e() { return *engine_; }

    // An intro with round pacing values: start 0.5, cards at 1.0 for 0.5 s, numbers from 1.5,
    // 0.2 apart, letters from 1.9 (0.2 after the last number), 0.1 apart, the logo from 2.4.
    FlenzHomeAnimator& build(int numbers, int letters) {
        auto& root = e().scene().createRect("intro");
        auto& intro = root.addComponent<FlenzHomeAnimator>();
        auto piece = [&](const std::string& name) { return &e().scene().createRect(name, &root); };
        intro.background = &piece("background")->transform();
        intro.flameMask = &piece("mask")->transform();
        intro.flameImage = &piece("flame")->transform();
        intro.flamePosStart = {0.0f, -100.0f, 0.0f};
        intro.flamePosEnd = {0.0f, 20.0f, 0.0f};
        for (int i = 0; i < 2; ++i) intro.cards.emplace_back(piece("card" + std::to_string(i)));
        intro.fxParent = piece("splash");
        for (int i = 0; i < numbers; ++i) intro.numbers.emplace_back(piece("number" + std::to_string(i)));
        for (int i = 0; i < letters; ++i) intro.letters.emplace_back(piece("letter" + std::to_string(i)));
        auto& logo = piece("logo")->addComponent<engine::TextLabel>();
        intro.varnexLogo = &logo;
        intro.startDelay = 0.5f;
        intro.animTimeBackground = 0.3f;
        intro.animModeBackground = Modes::Linear;
        // The delays count from the start of the stage before, not from its end: the background
        // runs from 0.5 to 0.8, yet the cards start at 0.5 + 0.5 = 1.0.
        intro.delayBackgroundToCards = 0.5f;
        intro.animTimeCards = 0.5f;
        intro.fxSplashDelay = 0.4f;
        intro.delayCardsToNumbers = 0.5f;
        intro.delayPerNumber = 0.2f;
        intro.animTimeNumbers = 0.3f;
        intro.animModeNumbers = Modes::Linear;
        // Counted from the start of the last number. Two numbers start at 1.5 and 1.7, so the
        // letters begin at 1.9; three letters start at 1.9, 2.0 and 2.1, which puts the logo at
        // 2.1 + 0.3 = 2.4. Other list lengths shift these times.
        intro.delayNumbersToLetters = 0.2f;
        intro.delayPerLetter = 0.1f;
        intro.animTimeLetters = 0.2f;
        intro.animModeLetters = Modes::Linear;
        intro.delayLettersToLogo = 0.3f;
        intro.logoFadeInTime = 0.4f;
        return intro;
    }
    float now() { return e().engine.clock().timeSinceSceneLoad(); }
    // Steps whole frames, so it can end up to a frame late. The small tolerance keeps rounding in
    // the clock from costing an extra frame, and a time already past runs nothing.
    void runTo(float time) {
        while (now() < time - 1e-4f) e().step();
    }
    static float scaleOf(const engine::Ref<engine::SceneObject>& o) { return o->transform().localScale().x; }

    std::unique_ptr<testing_support::TestEngine> engine_ = std::make_unique<testing_support::TestEngine>(frame);
};

}  // namespace

TEST_F(FlenzHomeAnimatorTest, EveryPieceStartsHiddenAndMovesAtItsKeyTime) {
    auto& intro = build(2, 3);
    e().step();
    EXPECT_FLOAT_EQ(intro.background->localScale().x, 0.0f);
    EXPECT_FLOAT_EQ(scaleOf(intro.cards[0]), 0.0f);
    EXPECT_FLOAT_EQ(scaleOf(intro.numbers[1]), 0.0f);
    EXPECT_FLOAT_EQ(scaleOf(intro.letters[0]), 0.0f);
    EXPECT_FALSE(intro.fxParent->activeSelf());
    EXPECT_FLOAT_EQ(intro.varnexLogo->color().a, 0.0f);

    runTo(0.45f);
    EXPECT_FLOAT_EQ(intro.background->localScale().x, 0.0f) << "nothing moves before the start delay";
    runTo(0.7f);
    EXPECT_GT(intro.background->localScale().x, 0.0f);
    runTo(0.9f);
    EXPECT_FLOAT_EQ(intro.background->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(scaleOf(intro.cards[0]), 0.0f) << "the cards wait for the background";
    // The cards have full size as soon as their flight begins at 1.0, so 0.05 s in they can be
    // seen still far out to the sides.
    runTo(1.05f);
    EXPECT_FLOAT_EQ(scaleOf(intro.cards[0]), 1.0f);
    EXPECT_LT(intro.cards[0]->transform().localPosition().x, -600.0f) << "card 0 comes from the left";
    EXPECT_GT(intro.cards[1]->transform().localPosition().x, 600.0f) << "card 1 from the right";
    runTo(1.35f);
    EXPECT_FALSE(intro.fxParent->activeSelf());
    runTo(1.45f);
    EXPECT_TRUE(intro.fxParent->activeSelf()) << "the splash 0.4 s into the flight";
    // Number 0 starts at 1.5 and number 1 at 1.7, so 1.55 and 1.75 each fall just after one start.
    runTo(1.55f);
    EXPECT_GT(scaleOf(intro.numbers[0]), 0.0f);
    EXPECT_FLOAT_EQ(scaleOf(intro.numbers[1]), 0.0f);
    runTo(1.75f);
    EXPECT_GT(scaleOf(intro.numbers[1]), 0.0f);
    runTo(1.85f);
    EXPECT_FLOAT_EQ(scaleOf(intro.letters[0]), 0.0f);
    // Letter 0 runs from 1.9 to 2.1, so a quarter of the way its scale is near 2.5; letter 1 waits
    // until 2.0.
    runTo(1.95f);
    EXPECT_GT(scaleOf(intro.letters[0]), 1.0f) << "letters shrink from 3 to 1";
    EXPECT_FLOAT_EQ(scaleOf(intro.letters[1]), 0.0f);
    runTo(2.35f);
    EXPECT_FLOAT_EQ(intro.varnexLogo->color().a, 0.0f);
    runTo(2.5f);
    EXPECT_GT(intro.varnexLogo->color().a, 0.0f);
    // The logo fades from 2.4 to 2.8, so by now every piece must hold its end state.
    runTo(4.0f);
    EXPECT_FLOAT_EQ(intro.varnexLogo->color().a, 1.0f);
    for (const auto& n : intro.numbers) EXPECT_FLOAT_EQ(scaleOf(n), 1.0f);
    for (const auto& l : intro.letters) EXPECT_FLOAT_EQ(scaleOf(l), 1.0f);
    EXPECT_NEAR(intro.flameImage->localPosition().y, 20.0f, 1e-4f);
}

TEST_F(FlenzHomeAnimatorTest, TheCardsEndExactlyAtRestWhateverTheFrameRate) {
    // The 0.5 s flight is no whole number of 1/23 s or 0.11 s steps: five steps of 0.11 make 0.55.
    // The last step overshoots, and the cards must still stop at the end pose.
    for (float step : {1.0f / 60.0f, 1.0f / 23.0f, 0.11f}) {
        SCOPED_TRACE(step);
        useFrameTime(step);
        auto& intro = build(0, 0);
        runTo(3.0f);
        for (const auto& card : intro.cards) {
            EXPECT_FLOAT_EQ(card->transform().localPosition().x, 0.0f);
            const float z = card->transform().localEulerAngles().z;
            // A tiny negative turn may read as just under 360, so the distance to the nearer full
            // turn is taken: 359.9995 gives 0.0005.
            EXPECT_NEAR(std::min(z, 360.0f - z), 0.0f, 1e-3f);
        }
        EXPECT_FLOAT_EQ(intro.varnexLogo->color().a, 1.0f) << "empty number and letter lists pass straight on";
    }
}
