/*
 * Checks when a Button runs its click listeners, and how the listener list copes with listeners
 * that throw or remove themselves. Each check starts from a fresh ButtonScene, whose own listener
 * counts clicks. Clicks come either from click() in code or from tap() through the pointer.
 */
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "tests/support/UiScene.h"

using namespace engine;
using testing_support::UiScene;

namespace {
struct ButtonScene : UiScene {
    ButtonScene() {
        object = &image("button", {100, 100}, {80, 40});
        button = &object->addComponent<Button>();
        // The listener holds this, so a copied scene would still count clicks in the original.
        button->onClick().add([this] { ++clicks; });
        step();
    }
    SceneObject* object;
    Button* button;
    int clicks = 0;
};
}  // namespace

TEST(ButtonTest, ClickFromCodeAndFromThePointerTakeTheSameChecks) {
    struct Case {
        const char* name;
        void (*setup)(ButtonScene&);
        int expected;
    };
    const Case cases[] = {
        {"interactable", [](ButtonScene&) {}, 1},
        {"not interactable", [](ButtonScene& s) { s.button->setInteractable(false); }, 0},
        {"disabled", [](ButtonScene& s) { s.button->setEnabled(false); }, 0},
        {"group not interactable",
         [](ButtonScene& s) { s.root->addComponent<CanvasGroup>().setInteractable(false); }, 0},
        {"group ignoring a non-interactable parent",
         [](ButtonScene& s) {
             // The button's own group cuts it off from the root group, so the click counts again.
             s.root->addComponent<CanvasGroup>().setInteractable(false);
             s.object->addComponent<CanvasGroup>().setIgnoreParentGroups(true);
         },
         1},
    };
    for (const auto& c : cases) {
        {
            ButtonScene fromCode;
            c.setup(fromCode);
            fromCode.button->click();
            EXPECT_EQ(fromCode.clicks, c.expected) << c.name << " (click)";
        }
        // A second scene keeps the clicks of the two routes apart.
        ButtonScene fromPointer;
        c.setup(fromPointer);
        fromPointer.tap({100, 100});
        EXPECT_EQ(fromPointer.clicks, c.expected) << c.name << " (tap)";
    }
}

TEST(ButtonTest, ListenersCanBeRemovedAndClearedAndAThrowingOneDoesNotStopTheRest) {
    ButtonScene s;
    int second = 0;
    // Added between two counting listeners: both must still run, and the exception is logged
    // instead of leaving click().
    auto id = s.button->onClick().add([] { throw std::runtime_error("listener failed"); });
    s.button->onClick().add([&] { ++second; });
    LogCapture capture;
    s.button->click();
    EXPECT_EQ(s.clicks, 1);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(capture.contains("listener failed"));
    EXPECT_TRUE(s.button->onClick().remove(id));
    EXPECT_FALSE(s.button->onClick().remove(id));
    s.button->onClick().clear();
    s.button->click();
    EXPECT_EQ(s.clicks, 1);
}

TEST(ButtonTest, AListenerThatRemovesItselfStillLetsTheOthersRun) {
    ButtonScene s;
    Listeners<>::Id self = 0;
    int after = 0;
    // Captures self by reference because add() returns the id only after the lambda exists.
    self = s.button->onClick().add([&] { s.button->onClick().remove(self); });
    s.button->onClick().add([&] { ++after; });
    s.button->click();
    s.button->click();
    EXPECT_EQ(after, 2);
    // Three listeners were added, counting the scene's own, and the first click removed one.
    EXPECT_EQ(s.button->onClick().size(), 2u);
}
