/*
 * Checks the texts of the stage banner as plain functions, then plays the banner once in a small
 * scene. show() fills both lines and starts the movement; the frames after it slide the banner
 * down, fade it in, hold it and switch it off.
 */
#include "games/poker/PokerStageView.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "tests/support/UiScene.h"

using poker::PokerStageView;

TEST(PokerStageViewTest, TheStageAndBonusLines) {
    const std::pair<int, const char*> stages[] = {
        {1, "STAGE 1 of 4"}, {2, "STAGE 2 of 4"}, {3, "STAGE 3 of 4"}, {4, "FINAL STAGE"}};
    for (auto [stage, line] : stages) EXPECT_EQ(PokerStageView::stageLine(stage), line);
    // The bonus is the part above 1 in percent, and a half goes to the even number: 12.5 gives 12,
    // 37.5 gives 38. Nothing above 1, or no number at all, gives an empty line, and a huge value
    // stops at the largest int.
    const std::pair<float, const char*> bonuses[] = {
        {1.0f, ""},
        {0.5f, ""},
        {1.25f, "bonus +25%"},
        {1.5f, "bonus +50%"},
        {1.125f, "bonus +12%"},
        {1.375f, "bonus +38%"},
        {std::numeric_limits<float>::quiet_NaN(), ""},
        {1e9f, "bonus +2147483647%"},
    };
    for (auto [bonus, line] : bonuses) EXPECT_EQ(PokerStageView::bonusLine(bonus), line) << bonus;
}

TEST(PokerStageViewTest, TheBannerSlidesInStaysASecondAndHides) {
    testing_support::UiScene ui;
    auto& banner = ui.rect("banner", {270.0f, 600.0f}, {300.0f, 120.0f});
    auto& group = banner.addComponent<engine::CanvasGroup>();
    auto& view = banner.addComponent<PokerStageView>();
    view.stageText =
        &ui.rect("stage", {270.0f, 620.0f}, {300.0f, 50.0f}, &banner).addComponent<engine::TextLabel>();
    view.bonusText =
        &ui.rect("bonus", {270.0f, 580.0f}, {300.0f, 40.0f}, &banner).addComponent<engine::TextLabel>();
    // Black at first, so the check below proves that show() itself sets the text to white.
    view.stageText->setColor({0.0f, 0.0f, 0.0f, 1.0f});
    ui.step();

    view.show(4, 1.5f);
    EXPECT_EQ(view.stageText->text(), "FINAL STAGE");
    EXPECT_EQ(view.stageText->color(), engine::Color::white());
    EXPECT_EQ(view.bonusText->text(), "bonus +50%");
    ui.step();
    EXPECT_LT(banner.transform().localPosition().y, -50.0f);
    EXPECT_GT(group.alpha(), 0.0f);
    EXPECT_LT(group.alpha(), 1.0f);
    ui.backend.stepSeconds(0.55f);
    EXPECT_FLOAT_EQ(banner.transform().localPosition().y, -100.0f);
    EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
    ui.backend.stepSeconds(0.7f);
    EXPECT_FLOAT_EQ(group.alpha(), 1.0f) << "held for a second after its fade-in";
    EXPECT_TRUE(banner.activeSelf());
    // About two seconds after show(), which covers fade-in, hold and fade-out.
    ui.backend.stepSeconds(0.7f);
    EXPECT_FALSE(banner.activeSelf()) << "faded out and hidden: back in its pool";
}
