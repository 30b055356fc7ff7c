#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {
class Button;
class Engine;
class Scene;
class SceneObject;
}  // namespace engine

namespace app {
class AlertDialog;
class AudioPanel;
class InstructionsView;
class SolitaireAudioModel;
class SummaryAudioModel;
struct InstructionsContent;
}  // namespace app

namespace cards {

class GameController;
class ScoreSummaryView;

// The pop-ups a card game's scene opens from its controller, each built under `popups` (the
// layer buildAppStartup returns) and handed to `game`. They stack in the order built, the last
// on top, so a scene builds them in the order it wants them drawn.

// The help pages, kept as the controller's help.
app::InstructionsView& buildGameHelp(engine::Engine& engine, engine::Scene& scene,
                                     engine::SceneObject& popups, const app::InstructionsContent& pages,
                                     GameController& game);
// "Paused" with one Resume button, kept as the controller's pause dialog.
app::AlertDialog& buildPauseDialog(engine::Scene& scene, engine::SceneObject& popups, GameController& game);
// "End Game?" with `message`, Keep Playing and End Game (a manual end); the caller keeps it
// in its controller's end dialog.
app::AlertDialog& buildEndGameAlert(engine::Scene& scene, engine::SceneObject& popups, GameController& game,
                                    const std::string& message);
// The sound and music settings, kept as the controller's audio panel.
app::AudioPanel& buildGameAudioPanel(engine::Engine& engine, engine::Scene& scene,
                                     engine::SceneObject& popups, app::SolitaireAudioModel& audio,
                                     GameController& game);
// A "Sound & Music" button in a game's own settings window that opens `audioPanel`, which may
// be gone by the time of the tap.
engine::Button& buildSoundSettingsButton(engine::Scene& scene, engine::SceneObject& parent, engine::Vec2 at,
                                         engine::Vec2 size, float fontSize, engine::Color ink,
                                         app::AudioPanel& audioPanel);
// The end-of-game summary with its sounds, kept as the controller's summary.
ScoreSummaryView& buildGameSummary(engine::Engine& engine, engine::Scene& scene, engine::SceneObject& popups,
                                   app::SummaryAudioModel& summarySounds, GameController& game);

}  // namespace cards
