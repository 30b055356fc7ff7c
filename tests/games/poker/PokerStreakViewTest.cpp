/*
 * Checks two small streak displays by their visible results: the text one puts in its label, and
 * the scale and active state of the badge the other animates. Both are built by hand in a bare UI
 * scene whose time is stepped by the test, so an animation can be caught halfway.
 */
#include "games/poker/PokerStreakView.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "games/poker/PokerStreakNode.h"
#include "tests/support/UiScene.h"

TEST(PokerStreakViewTest, TheLabelShowsTheStreakOrADash) {
    testing_support::UiScene ui;
    auto& o = ui.rect("streak", {100.0f, 100.0f}, {120.0f, 80.0f});
    auto& view = o.addComponent<poker::PokerStreakView>();
    view.streakLabel =
        &ui.rect("label", {100.0f, 100.0f}, {120.0f, 40.0f}, &o).addComponent<engine::TextLabel>();
    const std::pair<int, const char*> cases[] = {{0, "-"}, {-2, "-"}, {1, "1"}, {1500, "1,500"}};
    for (const auto& [streak, text] : cases) {
        // Zero and negative streaks share the dash, but the stored number stays raw: -2 shows a
        // dash and is still -2.
        view.setStreak(streak);
        EXPECT_EQ(view.streakLabel->text(), text) << streak;
        EXPECT_EQ(view.streak, streak);
    }
    view.reset();
    EXPECT_EQ(view.streakLabel->text(), "-");
    EXPECT_EQ(view.streak, 0);
}

TEST(PokerStreakNodeTest, TheBadgePopsInAndOut) {
    testing_support::UiScene ui;
    auto& node = ui.rect("node", {100.0f, 100.0f}, {50.0f, 50.0f}).addComponent<poker::PokerStreakNode>();
    node.showBonus(true);  // no badge: nothing
    node.hideBonus(true);
    auto& badge = ui.image("badge", {100.0f, 100.0f}, {20.0f, 20.0f}, &node.sceneObject());
    node.bonusImg = badge.getComponent<engine::Image>();
    badge.setActive(false);
    ui.step();

    node.showBonus(true);
    EXPECT_TRUE(badge.activeSelf());
    ui.step();
    EXPECT_LT(badge.transform().localScale().x, 0.5f) << "growing from nothing";
    ui.backend.stepSeconds(1.1f);
    EXPECT_NEAR(badge.transform().localScale().x, 1.0f, 1e-3f);

    node.hideBonus(true);
    // Hiding takes between 0.3 and 0.6 seconds, and the badge must stay active until its shrink
    // ends or the animation would not be seen.
    ui.backend.stepSeconds(0.3f);
    EXPECT_TRUE(badge.activeSelf()) << "shrinking first";
    ui.backend.stepSeconds(0.3f);
    EXPECT_FALSE(badge.activeSelf());

    node.showBonus(false);
    EXPECT_TRUE(badge.activeSelf());
    node.hideBonus(false);
    EXPECT_FALSE(badge.activeSelf());
}
