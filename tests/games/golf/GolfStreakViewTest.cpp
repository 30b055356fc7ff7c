/*
 * Checks the streak display and the mark on a streak node in a bare UI scene with no game behind
 * them. Time moves only when a test steps it, so the animated parts are read at chosen moments
 * before and after their end.
 */
#include "games/golf/GolfStreakView.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "games/golf/GolfStreakNode.h"
#include "games/golf/GolfViewTemplates.h"
#include "tests/support/UiScene.h"

namespace {

TEST(GolfStreakViewTest, TheLabelShowsTheStreakOrADash) {
    testing_support::UiScene ui;
    auto& view = golf::buildStreakView(ui.scene(), *ui.root, {100.0f, 100.0f}, {120.0f, 80.0f});
    ui.step();
    // Zero and below show a dash while view.streak keeps the number it was given, -4 included.
    // From a thousand on, the label groups its digits.
    const std::pair<int, const char*> cases[] = {{0, "-"}, {-4, "-"}, {1, "1"}, {19, "19"}, {1024, "1,024"}};
    for (const auto& [streak, text] : cases) {
        view.setStreak(streak, true);
        EXPECT_EQ(view.streakLabel->text(), text) << streak;
        EXPECT_EQ(view.streak, streak);
    }
    view.reset(false);
    EXPECT_EQ(view.streakLabel->text(), "-");
    EXPECT_EQ(view.streak, 0);
}

TEST(GolfStreakViewTest, ItsOwnBadgeShowsTheScoreAndReportsAfterItsGrowth) {
    testing_support::UiScene ui;
    auto& view = golf::buildStreakView(ui.scene(), *ui.root, {100.0f, 100.0f}, {120.0f, 80.0f});
    view.fxParent = ui.root;
    view.bonusMove = {10.0f, 60.0f};
    // Two pictures for the rank 5 asked for below: the index is held to the list, so the last one,
    // ui/glow, is shown.
    view.bonusSprites = {"ui/dot", "ui/glow"};
    view.bonusPrefab = foundation::Prefab([](engine::Scene& scene) -> engine::SceneObject& {
        auto& o = scene.createRect("badge");
        o.addComponent<engine::Image>();
        o.addComponent<engine::TextLabel>();
        return o;
    });
    ui.step();
    // warmup() makes the four copies from bonusPrefab, which must therefore be set first. The
    // first spawn takes copy 0, the one read below.
    view.warmup();
    ASSERT_EQ(view.prefabPool->instances(view.bonusPrefab).size(), 4u);
    int reported = 0;
    view.spawnStreakScore(5, 1500, [&reported](engine::Vec3) { ++reported; });
    engine::SceneObject* badge = view.prefabPool->instances(view.bonusPrefab)[0];
    EXPECT_EQ(badge->getComponent<engine::TextLabel>()->text(), "1,500");
    EXPECT_EQ(badge->getComponent<engine::Image>()->sprite().texture, "ui/glow");
    // The report comes once, between 1.2 and 1.7 s after the spawn.
    ui.backend.stepSeconds(1.2f);
    EXPECT_EQ(reported, 0);
    ui.backend.stepSeconds(0.5f);
    EXPECT_EQ(reported, 1);
    EXPECT_TRUE(badge->activeInHierarchy()) << "the badge stays, transparent";
    EXPECT_NEAR(badge->getComponent<engine::Image>()->color().a, 0.0f, 1e-4f);
}

TEST(GolfStreakNodeTest, TheMarkPopsInAndOut) {
    testing_support::UiScene ui;
    auto& node = ui.rect("node", {100.0f, 100.0f}, {50.0f, 50.0f}).addComponent<golf::GolfStreakNode>();
    // bonusImg is still null here, so the call has nothing to show and must simply return.
    node.showBonus(true);  // no mark: nothing
    auto& mark = ui.image("mark", {100.0f, 100.0f}, {20.0f, 20.0f}, &node.sceneObject());
    node.bonusImg = mark.getComponent<engine::Image>();
    mark.setActive(false);
    ui.step();

    // With true the mark is switched on first and then grows; hiding shrinks it first and switches
    // it off afterwards. With false both take effect at once, with no time stepped.
    node.showBonus(true);
    EXPECT_TRUE(mark.activeSelf());
    ui.backend.stepSeconds(1.1f);
    EXPECT_NEAR(mark.transform().localScale().x, 1.0f, 1e-3f);

    node.hideBonus(true);
    EXPECT_TRUE(mark.activeSelf()) << "shrinking first";
    ui.backend.stepSeconds(0.7f);
    EXPECT_FALSE(mark.activeSelf());

    node.showBonus(false);
    EXPECT_TRUE(mark.activeSelf());
    node.hideBonus(false);
    EXPECT_FALSE(mark.activeSelf());
}

}  // namespace
