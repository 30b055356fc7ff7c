/*
 * Checks the tint a button gives its image as the button's state changes. The image keeps its own
 * colour, and effectiveColor() is that colour multiplied by the tint of the current state. The
 * fixture sets the fade to zero so that a tint is complete after one step; the cross-fade test
 * sets a duration again. The last test lets a button rest, changes something around it and expects
 * the right tint one frame later.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "support/UiScene.h"

using namespace engine;

namespace {

struct ButtonFixture : ::testing::Test {
    testing_support::UiScene ui;
    // Members are initialised in the order they are declared: the object needs the scene, and the
    // image and the button need the object. Moving one above what it uses would read a reference
    // not yet bound.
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
    // Multiplied channel by channel: red 1 * 0.5 gives 0.5, while green and blue stay 0.
    EXPECT_EQ(image.effectiveColor(), Color(0.5f, 0, 0, 1));
    ui.pointer.touchUp();
    ui.step();
    EXPECT_EQ(image.effectiveColor(), Color(1, 0, 0, 1));

    // The group sits above the button and disables it from there; the button's own interactable
    // setting is not touched.
    ui.root->addComponent<CanvasGroup>().setInteractable(false);
    ui.step();
    EXPECT_EQ(button.currentState(), Selectable::State::Disabled);
    // Alpha is multiplied too, so the disabled tint makes the image half transparent.
    EXPECT_EQ(image.effectiveColor(), Color(0.2f, 0, 0, 0.5f));
    EXPECT_EQ(image.color(), Color(1, 0, 0, 1)) << "the state never overwrites the colour";
}

TEST_F(ButtonFixture, StateChangesCrossFadeOverTheFadeDuration) {
    // Starts from the current block, so the disabled colour from SetUp() stays and only the
    // duration changes.
    ColorBlock block = button.colors();
    block.fadeDuration = 0.1f;  // six frames at 60 fps
    button.setColors(block);
    button.setInteractable(false);
    // Stops partway through the fade, so red must lie strictly between its start of 1 and its end
    // of 0.2.
    ui.step(3);
    float midway = image.effectiveColor().r;
    EXPECT_GT(midway, 0.2f);
    EXPECT_LT(midway, 1.0f);
    // Seven frames in all, one more than the fade takes, so the tint has arrived.
    ui.step(4);
    EXPECT_NEAR(image.effectiveColor().r, 0.2f, 1e-5f);
}

// The state is read every frame but what it depends on beyond the control itself (the groups
// above, the graphic beside) is looked up anew only after a change; each kind of change made
// after frames of rest must still show in the next frame's tint.
TEST(SelectableLookupTest, ChangesAroundASettledControlShowInTheNextFrame) {
    const Color normal = Color::white();
    const Color disabled{0.2f, 0.2f, 0.2f, 0.5f};
    // References to one case's objects, handed to its two functions. Inside this test the name
    // hides the engine's own Scene.
    struct Scene {
        testing_support::UiScene& ui;
        SceneObject& object;
        Button& button;
        CanvasGroup& group;  // on the canvas, above the button
    };
    struct Case {
        const char* name;
        std::function<void(Scene&)> before;  // before the frames of rest
        std::function<void(Scene&)> change;
        Color tint;  // of the object's first Image after the next frame
    };
    const std::vector<Case> cases{
        {"the group above switched off", nullptr, [](Scene& s) { s.group.setInteractable(false); }, disabled},
        {"a switched-off group above enabled",
         [](Scene& s) {
             // A group that is not enabled has no effect, so the button rests in its normal state
             // until the change enables the group.
             s.group.setInteractable(false);
             s.group.setEnabled(false);
         },
         [](Scene& s) { s.group.setEnabled(true); }, disabled},
        {"the switched-off group destroyed", [](Scene& s) { s.group.setInteractable(false); },
         [](Scene& s) { s.ui.scene().destroyNow(s.group); }, normal},
        {"moved under a switched-off group", nullptr,
         [](Scene& s) {
             // The panel and its group are new, so the button can only be disabled by looking up
             // its parents again after the move.
             auto& panel = s.ui.rect("panel", {300, 300}, {100, 100});
             panel.addComponent<CanvasGroup>().setInteractable(false);
             s.object.setParent(&panel);
         },
         disabled},
        {"its graphic replaced", [](Scene& s) { s.button.setInteractable(false); },
         [](Scene& s) {
             // The old image goes first, so that the new one is the object's first Image, the one
             // checked below. It must pick up the tint of a state that has not itself changed.
             s.ui.scene().destroyNow(*s.object.getComponent<Image>());
             s.object.addComponent<Image>();
         },
         disabled},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        testing_support::UiScene ui;
        SceneObject& object = ui.image("button", {100, 100}, {100, 50});
        Scene s{ui, object, object.addComponent<Button>(), ui.root->addComponent<CanvasGroup>()};
        ColorBlock block;
        block.disabledColor = disabled;
        block.fadeDuration = 0.0f;
        s.button.setColors(block);
        // Cases that need no preparation leave this null, and calling an empty std::function would
        // throw.
        if (test.before) test.before(s);
        ui.step(5);
        test.change(s);
        ui.step();
        // Fetched anew and not kept from before the change, since one case destroys the original
        // image.
        EXPECT_EQ(object.getComponent<Image>()->effectiveColor(), test.tint);
    }
}

}  // namespace
