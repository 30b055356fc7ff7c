#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "support/UiScene.h"

using namespace engine;

namespace {

struct ButtonFixture : ::testing::Test {
    testing_support::UiScene ui;
    SceneObject& object = ui.image("button", {100, 100}, {100, 50});
    Image& image = *object.getComponent<Image>();
    Button& button = object.addComponent<Button>();

    void SetUp() override {
        ColorBlock block;
        block.pressedColor = {0.5f, 0.5f, 0.5f, 1};
        block.disabledColor = {0.2f, 0.2f, 0.2f, 0.5f};
        block.fadeDuration = 0.0f;
        button.setColors(block);
        ui.step();
    }
};

TEST_F(ButtonFixture, TintFollowsTheStateWithoutTouchingTheColor) {
    image.setColor({1, 0, 0, 1});
    EXPECT_EQ(image.effectiveColor(), Color(1, 0, 0, 1));

    ui.pointer.touchDown({100, 100});
    ui.step();
    EXPECT_EQ(button.currentState(), Selectable::State::Pressed);
    EXPECT_EQ(image.effectiveColor(), Color(0.5f, 0, 0, 1));
    ui.pointer.touchUp();
    ui.step();
    EXPECT_EQ(image.effectiveColor(), Color(1, 0, 0, 1));

    ui.root->addComponent<CanvasGroup>().setInteractable(false);
    ui.step();
    EXPECT_EQ(button.currentState(), Selectable::State::Disabled);
    EXPECT_EQ(image.effectiveColor(), Color(0.2f, 0, 0, 0.5f));
    EXPECT_EQ(image.color(), Color(1, 0, 0, 1)) << "the state never overwrites the colour";
}

TEST_F(ButtonFixture, StateChangesCrossFadeOverTheFadeDuration) {
    ColorBlock block = button.colors();
    block.fadeDuration = 0.1f;  // six frames at 60 fps
    button.setColors(block);
    button.setInteractable(false);
    ui.step(3);
    float midway = image.effectiveColor().r;
    EXPECT_GT(midway, 0.2f);
    EXPECT_LT(midway, 1.0f);
    ui.step(4);
    EXPECT_NEAR(image.effectiveColor().r, 0.2f, 1e-5f);
}

}  // namespace
