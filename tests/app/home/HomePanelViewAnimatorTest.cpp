/*
 * Toggles a front panel between its place over a menu and a shrunken position at the side,
 * checking position, scale, visibility and icons. A toggle changes what is visible at once and
 * blocks input, then the steps carry the panel across. What the return makes needless is hidden
 * only when the move has ended.
 */
#include "app/home/HomePanelViewAnimator.h"

#include <gtest/gtest.h>

#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "support/UiScene.h"

namespace {

using app::HomePanelViewAnimator;

// A 540 wide screen whose 540 wide front panel moves aside over a menu.
class HomePanelViewAnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Holds back the components until the animator's fields are filled in, since a test reads
        // the starting visibility without stepping.
        engine::Scene::Batch batch(ui.scene());
        auto& screen = ui.rect("screen", {270.0f, 480.0f}, {540.0f, 960.0f});
        front = &ui.scene().createRect("front", &screen);
        // The width matters: the distance the panel moves aside is worked out from it.
        front->rectTransform()->setSizeDelta({540.0f, 960.0f});
        back = &ui.scene().createRect("menu", &screen);
        returnButton = &ui.scene().createRect("return", front);
        hamburger = &ui.scene().create("hamburger").addComponent<engine::Image>();
        backIcon = &ui.scene().create("backIcon").addComponent<engine::Image>();
        animator = &ui.scene().create("animator").addComponent<HomePanelViewAnimator>();
        animator->frontPanel = front;
        animator->backPanel = back;
        animator->frontReturnButton = returnButton;
        animator->hamburgerIcon = hamburger;
        animator->backIcon = backIcon;
    }

    // Relative to the screen object, so 0 is the middle and the edges lie at -270 and 270.
    float x() const { return front->transform().localPosition().x; }
    float scale() const { return front->transform().localScale().x; }

    testing_support::UiScene ui;
    engine::SceneObject* front = nullptr;
    engine::SceneObject* back = nullptr;
    engine::SceneObject* returnButton = nullptr;
    engine::Image* hamburger = nullptr;
    engine::Image* backIcon = nullptr;
    HomePanelViewAnimator* animator = nullptr;
};

TEST_F(HomePanelViewAnimatorTest, TheFrontPanelMovesAsideShrunkAndBackAgain) {
    EXPECT_FALSE(back->activeSelf());
    EXPECT_FALSE(returnButton->activeSelf());
    EXPECT_TRUE(hamburger->sceneObject().activeSelf());
    EXPECT_FALSE(backIcon->sceneObject().activeSelf());

    animator->togglePanel();
    EXPECT_FALSE(animator->allowInput);
    EXPECT_TRUE(back->activeSelf());
    EXPECT_TRUE(returnButton->activeSelf());
    EXPECT_TRUE(backIcon->sceneObject().activeSelf()) << "the icons show the state being moved to";
    EXPECT_FALSE(hamburger->sceneObject().activeSelf());
    // 70 frames are about 1.2 s, more than one move takes.
    ui.step(70);
    // 540 × 0.8 × 0.5 + 540 × 0.5 - 80: 80 units of the shrunk panel stay on screen.
    EXPECT_FLOAT_EQ(x(), 406.0f);
    // Shrunk to 432 wide and centred at 406, the panel has its left edge at 406 - 216 = 190, which
    // is 80 short of the screen's edge at 270.
    EXPECT_FLOAT_EQ(scale(), 0.8f);
    EXPECT_FALSE(animator->panelIsFront);
    EXPECT_TRUE(animator->allowInput);

    animator->togglePanel();
    EXPECT_TRUE(back->activeSelf()) << "the menu stays while the panel returns";
    ui.step(70);
    EXPECT_FLOAT_EQ(x(), 0.0f);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    EXPECT_FALSE(back->activeSelf());
    EXPECT_FALSE(returnButton->activeSelf());
    EXPECT_TRUE(animator->panelIsFront);
    EXPECT_TRUE(hamburger->sceneObject().activeSelf());
}

TEST_F(HomePanelViewAnimatorTest, ASecondToggleDuringAMoveDoesNothing) {
    animator->togglePanel();
    ui.step(20);
    const float midway = x();
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 406.0f);
    animator->togglePanel();
    // An accepted toggle would have swapped the icons back at once, so this shows that the call
    // was ignored.
    EXPECT_TRUE(backIcon->sceneObject().activeSelf());
    ui.step(1);
    EXPECT_GT(x(), midway) << "still moving aside";
    ui.step(60);
    EXPECT_FLOAT_EQ(x(), 406.0f);
    EXPECT_FALSE(animator->panelIsFront);
}

}  // namespace
