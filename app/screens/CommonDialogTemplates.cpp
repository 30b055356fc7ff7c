/*
 * Builds the signal-driven dialogs from a content record of texts and buttons. The end-game,
 * settings and pause builders share signalDialog, which makes the window, gives each button its
 * signal and wires the dialog; the builder then adds what belongs between message and buttons. The
 * help dialog takes another path: it is added to an existing view's object and gets no window or
 * buttons here.
 */
#include "app/screens/CommonDialogTemplates.h"

#include "app/screens/CommonEndGameDialog.h"
#include "app/screens/CommonHelpStepsDialog.h"
#include "app/screens/CommonPauseGameDialog.h"
#include "app/screens/CommonSettingsDialog.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/signals/SignalButton.h"

namespace app {

using namespace layout;
using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr engine::Color stopRed = rgb(0xF0876B);

// The dialog's window, texts and signal buttons, with the dialog wired to its canvas group
// and window; the caller adds what lies between the message and the buttons.
template <class Dialog>
CommonDialogParts<Dialog> signalDialog(engine::Scene& scene, SceneObject* parent, const char* name,
                                       Vec2 windowSize, float messageHeight,
                                       const CommonDialogContent& content) {
    CommonDialogParts<Dialog> parts;
    const auto modal =
        modalWindow(scene, parent, name, windowSize, {content.title, content.message, messageHeight});
    parts.title = modal.title;
    parts.message = modal.message;

    // The looks keep the order of content.buttons, and the loop below relies on that: button i of
    // the row gets the signal of entry i.
    std::vector<ButtonLook> looks;
    for (const auto& button : content.buttons) looks.push_back({button.label, button.color});
    const auto buttons = buttonRow(scene, *modal.window, windowSize, looks);
    for (size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->sceneObject().addComponent<foundation::SignalButton>().InvokeOnClick =
            content.buttons[i].signal;
        parts.buttons.push_back(buttons[i]);
    }

    // The dialog goes on the root, next to the canvas group, while only the window inside it is
    // scaled. CommonDialog does not look for either object itself: with both unset, Show and Hide
    // would change nothing but the flag.
    auto& dialog = modal.root->addComponent<Dialog>();
    dialog.CanvasGroup = modal.root->getComponent<engine::CanvasGroup>();
    dialog.DialogTransform = modal.window;
    parts.dialog = &dialog;
    return parts;
}

}  // namespace

CommonDialogContent defaultEndGameContent() {
    // Resume names no colour and so takes the default green of SignalDialogButton; the red marks
    // the choice that ends the game. The order here is the order on screen, from the left.
    return {"End this game?",
            "Your score counts as it stands.",
            {{"Resume", "ResumeGameSignal"}, {"End game", "EndGameSignal", stopRed}}};
}

CommonDialogContent defaultSettingsContent() {
    return {"Settings", "The game is paused.", {{"Resume", "ResumeGameSignal"}}};
}

CommonDialogContent defaultPauseContent() {
    return {"Paused", "The clock is stopped.\nPlay on when you are ready.", {{"Resume", "ResumeGameSignal"}}};
}

CommonDialogParts<CommonEndGameDialog> buildCommonEndGameDialog(engine::Scene& scene, SceneObject* parent,
                                                                const CommonDialogContent& content) {
    constexpr Vec2 windowSize{450.0f, 400.0f};
    engine::Scene::Batch batch(scene);
    auto parts =
        signalDialog<CommonEndGameDialog>(scene, parent, "CommonEndGameDialog", windowSize, 56.0f, content);
    // signalDialog has already stored the window in the dialog, so the score is added to the same
    // object that scales with the motion.
    SceneObject* window = parts.dialog->DialogTransform.get();
    // Positions are those of centres, measured from the window's top. The caption, 28 high at 176,
    // covers 162 to 190, and the value, 64 high at 222, covers 190 to 254. The two touch without
    // overlapping, so moving or resizing one means adjusting the other.
    auto& caption = label(rect(scene, window, "scoreCaption", {0.5f, 1.0f}, {0.0f, -176.0f}, {300.0f, 28.0f}),
                          "SCORE", 18.0f, rgb(0x6B7280));
    caption.setFontStyle(engine::FontStyle::Bold);
    auto& score =
        label(rect(scene, window, "scoreValue", {0.5f, 1.0f}, {0.0f, -222.0f}, {windowSize.x - 60.0f, 64.0f}),
              "0", 56.0f, rgb(0x1F6FB2));
    score.setFontStyle(engine::FontStyle::Bold);
    shrinkToFit(score, 28.0f);
    parts.dialog->ScoreValueLabel = &score;
    return parts;
}

CommonSettingsDialogParts buildCommonSettingsDialog(engine::Scene& scene, SceneObject* parent,
                                                    const CommonDialogContent& content) {
    constexpr Vec2 windowSize{470.0f, 560.0f};
    constexpr float slotTop = 146.0f;
    constexpr float slotBottom = 128.0f;
    engine::Scene::Batch batch(scene);
    auto parts =
        signalDialog<CommonSettingsDialog>(scene, parent, "CommonSettingsDialog", windowSize, 36.0f, content);
    auto& slot = scene.createRect("panel", parts.dialog->DialogTransform.get());
    auto* rt = slot.rectTransform();
    // Stretched over the window and then inset, so the slot follows the window's size. Here it
    // comes to 470 - 60 = 410 wide and 560 - 146 - 128 = 286 high.
    rt->setAnchors(Vec2::zero(), Vec2::one());
    rt->setOffsetMin({30.0f, slotBottom});
    // Negative because this offset runs from the window's upper right corner; positive values
    // would push the slot outside.
    rt->setOffsetMax({-30.0f, -slotTop});
    // A well that groups the sound controls, so the window reads as settings before they come.
    image(slot, "ui/panel", rgb(0xE9EDF1)).setRaycastTarget(false);
    return {std::move(parts), &slot};
}

CommonDialogParts<CommonPauseGameDialog> buildCommonPauseGameDialog(engine::Scene& scene, SceneObject* parent,
                                                                    const CommonDialogContent& content) {
    constexpr Vec2 windowSize{450.0f, 300.0f};
    engine::Scene::Batch batch(scene);
    // Nothing goes between message and buttons here, so the shared parts are returned as they are.
    return signalDialog<CommonPauseGameDialog>(scene, parent, "CommonPauseGameDialog", windowSize, 72.0f,
                                               content);
}

CommonHelpStepsDialog& buildCommonHelpStepsDialog(engine::Component& instructionsView) {
    auto& object = instructionsView.sceneObject();
    engine::Scene::Batch batch(object.scene());
    auto* group = object.getComponent<engine::CanvasGroup>();
    // A group the view already has is reused, so the view and the dialog act on the same alpha and
    // input state.
    if (!group) group = &object.addComponent<engine::CanvasGroup>();
    auto& dialog = object.addComponent<CommonHelpStepsDialog>();
    dialog.CanvasGroup = group;
    dialog.InstructionsView = &instructionsView;
    return dialog;
}

}  // namespace app
