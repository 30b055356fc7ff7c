/*
 * Connects a card game's pop-up windows to its controller, in both directions. The general app
 * templates build each window; the help, pause, sound and summary builders then store the result
 * in the controller's field, through which it reaches the window later. The pause and end-game
 * dialogs also call back into the controller when a button is tapped. Builders only assemble and
 * wire, so the controller decides what a tap does to play.
 */
#include "cards/game/GamePopupTemplates.h"

#include "app/screens/AlertDialog.h"
#include "app/screens/HelpScreenTemplates.h"
#include "app/screens/InstructionsView.h"
#include "app/screens/ScreenTemplates.h"
#include "app/ui/TemplateParts.h"
#include "app/sound/AudioPanel.h"
#include "app/sound/AudioPanelTemplate.h"
#include "app/sound/SolitaireAudioModel.h"
#include "app/sound/SummaryAudioModel.h"
#include "cards/game/GameController.h"
#include "cards/game/GameViewTemplates.h"
#include "cards/game/ScoreSummaryView.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace cards {

namespace layout = app::layout;

namespace {

// The pop-ups take the shape of the layer they are built in: a landscape layer gets the
// landscape layouts, at full size.
bool landscapeLayer(const engine::SceneObject& popups) {
    const auto* canvas = popups.getComponent<engine::Canvas>();
    // A layer without a canvas of its own counts as portrait, and so does a square one, because
    // the width must be strictly greater. For example, a reference of 1920 by 1080 is landscape,
    // while 1080 by 1920 or 1000 by 1000 is not.
    if (!canvas) return false;
    const engine::Vec2 reference = canvas->referenceResolution();
    return reference.x > reference.y;
}

}  // namespace

app::InstructionsView& buildGameHelp(engine::Engine& engine, engine::Scene& scene,
                                     engine::SceneObject& popups, const app::InstructionsContent& pages,
                                     GameController& game) {
    auto parts = app::buildInstructionsView(scene, &popups, engine.pictures(), pages, landscapeLayer(popups));
    game.helpView = parts.view;
    return *parts.view;
}

app::AlertDialog& buildPauseDialog(engine::Scene& scene, engine::SceneObject& popups, GameController& game) {
    // The button callbacks copy this plain pointer, which doesn't keep the controller alive, so
    // the controller must still exist whenever a button can be tapped.
    GameController* controller = &game;
    auto pause = app::buildAlertDialog(
        scene, &popups,
        {"Paused",
         "The clock is stopped.",
         {{"Resume", [controller] { controller->unpauseGame(); }},
          {"Sound", [controller] { controller->openSoundSettings(); }}}});
    game.pauseGameDialog = pause.dialog;
    return *pause.dialog;
}

app::AlertDialog& buildEndGameAlert(engine::Scene& scene, engine::SceneObject& popups, GameController& game,
                                    const std::string& message) {
    // Both answers go back through the controller: Keep Playing cancels the request, and End Game
    // confirms it with endManual, the code that marks the end as the player's own choice.
    GameController* controller = &game;
    auto end = app::buildAlertDialog(
        scene, &popups,
        {"End Game?",
         message,
         {{"Keep Playing", [controller] { controller->cancelEndGame(); }},
          {"End Game", [controller] { controller->confirmEndGame(GameController::endManual); }, false,
           engine::Color{0.92f, 0.5f, 0.42f, 1.0f}}}});
    // Unlike the other dialog builders, this one leaves the controller's fields untouched, so the
    // caller must store the result.
    return *end.dialog;
}

app::AudioPanel& buildGameAudioPanel(engine::Engine& engine, engine::Scene& scene,
                                     engine::SceneObject& popups, app::SolitaireAudioModel& audio,
                                     GameController& game) {
    auto parts = app::buildAudioPanel(scene, &popups, engine.pictures(), engine.store(), &audio);
    game.audioPanel = parts.panel;
    return *parts.panel;
}

engine::Button& buildSoundSettingsButton(engine::Scene& scene, engine::SceneObject& parent, engine::Vec2 at,
                                         engine::Vec2 size, float fontSize, engine::Color ink,
                                         app::AudioPanel& audioPanel) {
    auto& sound = layout::rect(scene, &parent, "soundSettings", {0.5f, 0.5f}, at, size);
    layout::image(sound, "ui/button", layout::buttonGreen);
    layout::label(layout::stretched(scene, &sound, "text"), "Sound & Music", fontSize, ink);
    // The callback holds a Ref and tests it on each tap; capturing the reference parameter instead
    // would leave it dangling once the panel is destroyed.
    engine::Ref<app::AudioPanel> panel(audioPanel);
    auto& button = sound.addComponent<engine::Button>();
    button.onClick().add([panel] {
        if (panel) panel->show();
    });
    return button;
}

ScoreSummaryView& buildGameSummary(engine::Engine& engine, engine::Scene& scene, engine::SceneObject& popups,
                                   app::SummaryAudioModel& summarySounds, GameController& game,
                                   ScoreSummaryRows rows) {
    auto& summary = buildScoreSummaryView(scene, popups, &engine.scenes(), rows, landscapeLayer(popups));
    // The summary points at the caller's sound model rather than at a copy.
    summary.audioModel = &summarySounds;
    game.scoreSummaryView = &summary;
    return summary;
}

}  // namespace cards
