/*
 * Builds the dialogs from their templates and checks texts, button signals and layout, measured in
 * screen pixels. The fixture adds read-only helpers to the scene that DialogScene sets up: box
 * turns an object into two corners, and inside, bottom and top are all built on it. Positions are
 * compared only after the first frame has run in SetUp. The last test builds a further pause
 * dialog with its own content and taps its buttons to see which of their signals closes it.
 */
#include "app/screens/CommonDialogTemplates.h"

#include <gtest/gtest.h>

#include "engine/core/RectTransform.h"
#include "foundation/signals/SignalButton.h"
#include "tests/app/screens/CommonDialogTestSupport.h"

using engine::SceneObject;
using engine::Vec2;

namespace {

class CommonDialogTemplatesTest : public dialogtest::DialogScene {
protected:
    static std::string signalOf(const engine::Button& button) {
        // The signal is held by name, so a wrong name would compile; comparing the text here is
        // what catches it. The button must carry a SignalButton.
        return button.getComponent<foundation::SignalButton>()->InvokeOnClick;
    }
    static std::string textOf(const engine::Button& button) {
        return button.sceneObject().getComponentInChildren<engine::TextLabel>(true)->text();
    }
    // Lower left and upper right corners in screen pixels.
    static std::pair<Vec2, Vec2> box(const SceneObject& object) {
        auto corners = object.rectTransform()->worldCorners();
        return {{corners[0].x, corners[0].y}, {corners[2].x, corners[2].y}};
    }
    static bool inside(const SceneObject& inner, const SceneObject& outer) {
        // Edges may touch: a label that starts exactly at the window's left edge still counts as
        // inside.
        auto [a, b] = box(inner);
        auto [c, d] = box(outer);
        return a.x >= c.x && a.y >= c.y && b.x <= d.x && b.y <= d.y;
    }
    static float bottom(const SceneObject& o) { return box(o).first.y; }
    static float top(const SceneObject& o) { return box(o).second.y; }
};

TEST_F(CommonDialogTemplatesTest, EachDialogGetsItsTextsAndSignalButtonsInsideItsWindow) {
    // One line for a whole dialog, so a swapped label or signal shows up in a single comparison:
    // "Paused | Resume > ResumeGameSignal".
    auto describe = [](const engine::TextLabel& title,
                       const std::vector<engine::Ref<engine::Button>>& buttons) {
        std::string out = title.text() + " |";
        for (const auto& b : buttons) out += " " + textOf(*b) + " > " + signalOf(*b);
        return out;
    };
    EXPECT_EQ(describe(*endGame.title, endGame.buttons),
              "End this game? | Resume > ResumeGameSignal End game > EndGameSignal");
    EXPECT_EQ(describe(*settings.title, settings.buttons), "Settings | Resume > ResumeGameSignal");
    EXPECT_EQ(describe(*pause.title, pause.buttons), "Paused | Resume > ResumeGameSignal");

    const app::CommonDialog* dialogs[] = {endGame.dialog.get(), settings.dialog.get(), pause.dialog.get()};
    for (const auto* d : dialogs) {
        const SceneObject& window = *d->DialogTransform;
        EXPECT_EQ(d->CanvasGroup.get(), d->getComponent<engine::CanvasGroup>()) << d->name();
        for (const auto* text : window.getComponentsInChildren<engine::TextLabel>(true))
            EXPECT_TRUE(inside(text->sceneObject(), window)) << d->name() << ": " << text->text();
        // The dim covers the screen, so no touch gets past a shown dialog.
        auto [low, high] = box(d->sceneObject());
        EXPECT_EQ(low, Vec2(0.0f, 0.0f)) << d->name();
        // Must match the screen size that DialogScene::SetUp gives the device.
        EXPECT_EQ(high, Vec2(540.0f, 960.0f)) << d->name();
    }
}

TEST_F(CommonDialogTemplatesTest, TheScoreAndThePanelSlotSitBetweenTheMessageAndTheButtons) {
    const SceneObject& score = endGame.dialog->ScoreValueLabel->sceneObject();
    EXPECT_EQ(endGame.dialog->ScoreValueLabel->text(), "0");
    // Y grows upwards, so a top at or below the message's bottom means the score lies under it
    // without overlap.
    EXPECT_LE(top(score), bottom(endGame.message->sceneObject()));
    EXPECT_GE(bottom(score), top(endGame.buttons[0]->sceneObject()));

    const SceneObject& slot = *settings.panelSlot;
    EXPECT_TRUE(inside(slot, *settings.dialog->DialogTransform));
    EXPECT_TRUE(slot.children().empty());
    EXPECT_LE(top(slot), bottom(settings.message->sceneObject()));
    EXPECT_GE(bottom(slot), top(settings.buttons[0]->sceneObject()));
    EXPECT_GE(box(slot).second.y - box(slot).first.y, 240.0f);  // three rows of controls
}

TEST_F(CommonDialogTemplatesTest, AScenesOwnContentReplacesTheDefaults) {
    auto parts = app::buildCommonPauseGameDialog(
        t.scene(), popupLayer,
        {"Taking a break", "", {{"Go on", "ResumeGameSignal"}, {"New deal", "NewGameSignal"}}});
    // The new dialog hides itself on its first frame, so the Show below has to come after it.
    t.step();
    EXPECT_EQ(parts.title->text(), "Taking a break");
    ASSERT_EQ(parts.buttons.size(), 2u);
    EXPECT_EQ(signalOf(*parts.buttons[1]), "NewGameSignal");
    parts.dialog->Show(false);
    // The tap fires a signal that a pause dialog does not answer, so it stays open without an
    // exception; the resume button then closes it.
    tap(*parts.buttons[1]);
    EXPECT_EQ(capture.count(engine::LogLevel::Exception), 0u);
    EXPECT_TRUE(parts.dialog->IsVisible());
    tap(*parts.buttons[0]);
    EXPECT_FALSE(parts.dialog->IsVisible());
}

}  // namespace
