/*
 * Drives the poker score display through its calls and checks what appears: stage pips and banner,
 * flying stack bonuses and rising kicker points. The fixture wires the view to its templates and
 * pool, and the tests then pass it running totals, from which it works out each gain itself. A
 * gain is in currentScore at once but counts into the visible score when its bubble or label
 * arrives, which collecting and collectTarget show. Bubbles share a queue that spaces their starts
 * one second apart, so results depend on call order and on the time stepped.
 */
#include "games/poker/PokerTimerView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/util/Colors.h"
#include "games/poker/PokerStageView.h"
#include "games/poker/PokerStreakBonusView.h"
#include "tests/support/UiScene.h"

using engine::SceneObject;
using engine::Vec3;
using poker::PokerTimerView;

namespace {

foundation::Prefab deltaTemplate() {
    return foundation::Prefab([](engine::Scene& scene) -> SceneObject& {
        auto& o = scene.createRect("delta");
        o.rectTransform()->setSizeDelta({80.0f, 40.0f});
        o.addComponent<engine::TextLabel>();
        return o;
    });
}

// The view reaches its picture and label through these two pointers, so they are set here, on the
// children of the same copy.
foundation::Prefab bubbleTemplate() {
    return foundation::Prefab([](engine::Scene& scene) -> SceneObject& {
        auto& bubble = scene.createRect("bubble");
        auto& face = bubble.addComponent<poker::PokerStreakBonusView>();
        face.streakImg = &scene.createRect("picture", &bubble).addComponent<engine::Image>();
        face.label = &scene.createRect("label", &bubble).addComponent<engine::TextLabel>();
        return bubble;
    });
}

foundation::Prefab kickerTemplate() {
    return foundation::Prefab([](engine::Scene& scene) -> SceneObject& {
        auto& marker = scene.createRect("kicker");
        marker.addComponent<engine::Image>();
        return marker;
    });
}

foundation::Prefab bannerTemplate() {
    return foundation::Prefab([](engine::Scene& scene) -> SceneObject& {
        auto& banner = scene.createRect("banner");
        banner.addComponent<engine::CanvasGroup>();
        auto& view = banner.addComponent<poker::PokerStageView>();
        view.stageText = &scene.createRect("stage", &banner).addComponent<engine::TextLabel>();
        view.bonusText = &scene.createRect("bonus", &banner).addComponent<engine::TextLabel>();
        return banner;
    });
}

// canvas > hud > display, with five stage slots (the game uses four) and the canvas as the
// bubbles' layer, in screen pixels.
class PokerTimerViewTest : public ::testing::Test {
protected:
    // The templates must be assigned before warmup, which fills the pool from them; one set later
    // would have no copies ready. Five slots are made so that a test can see the one beyond a
    // maximum of four stay hidden.
    PokerTimerViewTest() {
        hud = &ui.rect("hud", {270.0f, 900.0f}, {540.0f, 120.0f});
        view = &ui.rect("display", {270.0f, 900.0f}, {540.0f, 120.0f}, hud).addComponent<PokerTimerView>();
        scoreLabel =
            &ui.rect("score", {400.0f, 900.0f}, {100.0f, 50.0f}, hud).addComponent<engine::TextLabel>();
        view->tm_score = scoreLabel;
        view->scoreAddPrefab = deltaTemplate();
        view->bonusPrefab = bubbleTemplate();
        view->kickerPrefab = kickerTemplate();
        view->stagePrefab = bannerTemplate();
        view->stagePanel = &ui.rect("stagePanel", {270.0f, 600.0f}, {400.0f, 100.0f});
        view->comboSprites = {"ui/dot", "ui/glow", "icon/star"};
        for (int i = 0; i < 5; ++i) {
            auto& slot =
                ui.rect("slot" + std::to_string(i), {50.0f + 30.0f * i, 850.0f}, {20.0f, 20.0f}, hud);
            view->stageParents.emplace_back(&slot);
            view->stageChildren.emplace_back(
                &ui.image("pip", {50.0f + 30.0f * i, 850.0f}, {10.0f, 10.0f}, &slot));
        }
        ui.step();
        view->warmup();
    }

    // The pool lists idle copies along with those in use, so the active state decides which ones
    // are on screen.
    std::vector<SceneObject*> active(const foundation::Prefab& prefab) const {
        std::vector<SceneObject*> copies;
        for (auto* copy : view->prefabPool->instances(prefab))
            if (copy && copy->activeInHierarchy()) copies.push_back(copy);
        return copies;
    }
    std::vector<bool> pips() const {
        std::vector<bool> shown;
        for (const auto& pip : view->stageChildren) shown.push_back(pip->activeSelf());
        return shown;
    }
    void stepSeconds(float seconds) { ui.backend.stepSeconds(seconds); }

    testing_support::UiScene ui;
    SceneObject* hud = nullptr;
    PokerTimerView* view = nullptr;
    engine::TextLabel* scoreLabel = nullptr;
};

}  // namespace

TEST_F(PokerTimerViewTest, ItsPoolHoldsTheBubblesTheBannerAndTheKickerMarker) {
    EXPECT_EQ(view->prefabPool->instances(view->bonusPrefab).size(), 2u);
    EXPECT_EQ(view->prefabPool->instances(view->stagePrefab).size(), 1u);
    EXPECT_EQ(view->prefabPool->instances(view->kickerPrefab).size(), 1u);
    EXPECT_TRUE(active(view->bonusPrefab).empty());
}

TEST_F(PokerTimerViewTest, StagePipsAndTheBanner) {
    view->setMaxStages(4);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(view->stageParents[i]->activeSelf(), i < 4) << i;

    view->setStage(0, 1.0f, false);
    EXPECT_EQ(pips(), (std::vector<bool>{false, false, false, false, false}));
    EXPECT_TRUE(active(view->stagePrefab).empty()) << "a reset shows no banner";

    view->setStage(1, 1.0f, true);
    EXPECT_EQ(pips(), (std::vector<bool>{true, false, false, false, false}));
    // The pop-in starts from a small scale, which can be read after one step; 1.2 seconds later it
    // has ended at full size.
    ui.step();
    EXPECT_LT(view->stageChildren[0]->transform().localScale().x, 0.5f) << "a new pip pops in";
    ASSERT_EQ(active(view->stagePrefab).size(), 1u);
    SceneObject* banner = active(view->stagePrefab)[0];
    EXPECT_EQ(banner->parent(), view->stagePanel.get());
    auto* stage = banner->getComponent<poker::PokerStageView>();
    EXPECT_EQ(stage->stageText->text(), "STAGE 1 of 4");
    EXPECT_EQ(stage->bonusText->text(), "") << "a bonus of exactly 1 shows no bonus line";
    stepSeconds(1.2f);
    EXPECT_FLOAT_EQ(view->stageChildren[0]->transform().localScale().x, 1.0f);
    stepSeconds(1.0f);
    EXPECT_TRUE(active(view->stagePrefab).empty()) << "the banner went back to the pool";

    // Jumping from stage 1 to 4 lights pips 1 to 3 while pip 0 keeps its scale. The stage equals
    // the maximum, so the banner names it final, and a factor of 1.5 reads as (1.5 - 1) * 100 = 50
    // percent.
    view->setStage(4, 1.5f, true);
    EXPECT_EQ(pips(), (std::vector<bool>{true, true, true, true, false}));
    ui.step();
    EXPECT_FLOAT_EQ(view->stageChildren[0]->transform().localScale().x, 1.0f) << "a pip already shown stays";
    EXPECT_LT(view->stageChildren[3]->transform().localScale().x, 0.5f);
    ASSERT_EQ(active(view->stagePrefab).size(), 1u);
    stage = active(view->stagePrefab)[0]->getComponent<poker::PokerStageView>();
    EXPECT_EQ(stage->stageText->text(), "FINAL STAGE");
    EXPECT_EQ(stage->bonusText->text(), "bonus +50%");

    view->setStage(2, 1.0f, false);
    EXPECT_EQ(pips(), (std::vector<bool>{true, true, false, false, false}));
}

TEST_F(PokerTimerViewTest, FourStacksScoredAtOnceShowTheirBubblesASecondApart) {
    const Vec3 stacks[4] = {
        {90.0f, 500.0f, 0.0f}, {210.0f, 500.0f, 0.0f}, {330.0f, 500.0f, 0.0f}, {450.0f, 500.0f, 0.0f}};
    float delays[4];
    float score = 0.0f;
    // The method takes the running total, not the gain: totals of 1250, 3750, 7500 and 12500 give
    // bubbles of 1250, 2500, 3750 and 5000. The last stack passes 9, far past the three pictures,
    // to reach the clamp. The returned waits of 0, 1, 2 and 3 seconds are the places the bubbles
    // took in the queue.
    for (int i = 0; i < 4; ++i) {
        score += 1250.0f * static_cast<float>(i + 1);
        delays[i] = view->setScoreWithStackBonus(score, stacks[i], i == 3 ? 9 : i, i);
    }
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(delays[i], static_cast<float>(i), 1e-4f) << i;
    EXPECT_FLOAT_EQ(view->currentScore, 12500.0f);

    const std::vector<SceneObject*> bubbles = active(view->bonusPrefab);
    ASSERT_EQ(bubbles.size(), 4u) << "the pool makes more bubbles when its two are busy";
    const char* texts[] = {"+1,250", "+2,500", "+3,750", "+5,000"};
    const char* pictures[] = {"ui/dot", "ui/glow", "icon/star", "icon/star"};
    for (int i = 0; i < 4; ++i) {
        auto* face = bubbles[static_cast<size_t>(i)]->getComponent<poker::PokerStreakBonusView>();
        EXPECT_EQ(face->label->text(), texts[i]);
        EXPECT_EQ(face->streakImg->sprite().texture, pictures[i])
            << "a hand beyond the pictures takes the last";
    }

    // Each flies 0.9 s after its wait: the outer stacks drift in, the inner ones drop straight.
    stepSeconds(3.5f);
    // The outer stacks move 100 towards the middle, 90 to 190 and 450 to 350, and y falls from 500
    // to 275. After 3.5 seconds the first three flights have ended, at 0.9, 1.9 and 2.9, while the
    // fourth started at 3 and still has 0.4 to go.
    const float endX[3] = {190.0f, 210.0f, 330.0f};
    for (int i = 0; i < 3; ++i) {
        const Vec3 at = bubbles[static_cast<size_t>(i)]->transform().position();
        EXPECT_NEAR(at.x, endX[i], 0.5f) << i;
        EXPECT_NEAR(at.y, 275.0f, 0.5f) << i;
    }
    EXPECT_LT(bubbles[3]->transform().position().y, 325.0f + 0.5f) << "the last is still on its way";
    EXPECT_GT(bubbles[3]->transform().position().y, 275.0f);
    stepSeconds(2.0f);
    EXPECT_NEAR(bubbles[3]->transform().position().x, 350.0f, 0.5f);
    stepSeconds(1.0f);
    EXPECT_TRUE(active(view->bonusPrefab).empty());
    EXPECT_FLOAT_EQ(view->collectTarget, 12500.0f) << "every bubble paid into the score";
}

// A total equal to the current score is a gain of zero. The first query then answers 0 because
// nothing was queued, and the second answers 1, since asking for a delay also books a place:
// getBonusDelayTime is not a plain read.
TEST_F(PokerTimerViewTest, NoGainShowsNoBubbleAndKeepsTheSchedule) {
    EXPECT_EQ(view->setScoreWithStackBonus(0.0f, {100.0f, 500.0f, 0.0f}, 0, 0), 0.0f);
    EXPECT_TRUE(active(view->bonusPrefab).empty());
    EXPECT_EQ(view->getBonusDelayTime(), 0.0f) << "the queue was not moved";
    EXPECT_NEAR(view->getBonusDelayTime(), 1.0f, 1e-4f) << "the spacing rule alone books a place";
}

// An empty template means no bubble can fly, so the 75 points must enter the count straight away
// and not be lost with the animation.
TEST_F(PokerTimerViewTest, WithoutABubbleThePointsStillCountIn) {
    view->bonusPrefab = foundation::Prefab();
    view->setScoreWithStackBonus(75.0f, {100.0f, 500.0f, 0.0f}, 1, 1);
    EXPECT_TRUE(view->collecting);
    EXPECT_FLOAT_EQ(view->collectTarget, 75.0f);
}

TEST_F(PokerTimerViewTest, AKickersPointsRiseFromItsCardAtOnce) {
    // The three totals give a bubble of 300 - 159 = 141 and a kicker of 314 - 300 = 14. The
    // kicker's call comes after the bubble's, so a shared queue would hold it back for a second.
    view->setScore(159.0f, false, "");
    view->setScoreWithStackBonus(300.0f, {90.0f, 500.0f, 0.0f}, 1, 0);
    view->setScoreForKicker(314.0f, {200.0f, 400.0f, 0.0f});
    EXPECT_FLOAT_EQ(view->currentScore, 314.0f);

    ASSERT_EQ(active(view->kickerPrefab).size(), 1u) << "not spaced behind the bubble";
    SceneObject* marker = active(view->kickerPrefab)[0];
    EXPECT_EQ(marker->parent(), &view->sceneObject());
    // The marker sits 30 above the card, 400 + 30, and the label climbs from there towards 530.
    EXPECT_NEAR(marker->transform().position().y, 430.0f, 1e-3f);
    std::vector<SceneObject*> labels = active(view->scoreAddPrefab);
    ASSERT_EQ(labels.size(), 1u);
    SceneObject* label = labels[0];
    auto* text = label->getComponent<engine::TextLabel>();
    EXPECT_EQ(text->text(), "+14");
    EXPECT_FLOAT_EQ(text->color().g, foundation::Colors::green().g);

    stepSeconds(0.3f);
    EXPECT_GT(label->transform().position().y, 430.0f);
    EXPECT_FALSE(view->collecting) << "the bubble pays later";
    const float risen = label->transform().position().y;
    // At 0.65 seconds in all, the bubble's 0.9 second flight is still under way, so collecting
    // must have been set by the kicker.
    stepSeconds(0.35f);
    EXPECT_GT(risen, 430.0f);
    EXPECT_LT(risen, 530.0f);
    EXPECT_TRUE(view->collecting) << "arrived 100 above the marker, the kicker's 14 count in";
    stepSeconds(0.2f);
    EXPECT_TRUE(active(view->kickerPrefab).empty()) << "the marker went back to the pool";
    stepSeconds(5.0f);
    EXPECT_EQ(scoreLabel->text(), "314");
}
