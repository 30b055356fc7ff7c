#pragma once

#include <vector>

#include "engine/math/Vec2.h"

namespace engine {
class Engine;
class KeyValueStore;
class PictureRegistry;
class Scene;
class SceneObject;
}  // namespace engine

namespace app {
class SummaryAudioModel;
class TimerAudioModel;
}  // namespace app

namespace cribbage {

class CribbageGameController;
class CribbageHandSummaryView;
class CribbagePhaseTracker;
class CribbageScoreSummaryView;
class CribbageStageTipView;
class CribbageTimerView;

// The pieces of the Cribbage table that are more than a pile or a label, each built under its
// parent with its view filled in; the components wake when the caller's batch closes.

// The clock and score bar of `hud` with the 71-hole peg board under it (two rows, the second
// running back), its two pegs, the three strike marks and the bubbles, Go and out-of-cards
// banner it raises on `fx`. The board's content is checked here, so a board that cannot carry
// its pegs is refused with its reason as the scene is built.
CribbageTimerView& buildPegBoard(engine::Scene& scene, engine::SceneObject& hud, engine::SceneObject& fx,
                                 app::TimerAudioModel& timerSounds, engine::Vec2 boardAt, float boardWidth);

// The counting panel: its headers for the four modes, the running total and one row per kind
// of combination.
CribbageHandSummaryView& buildCountingPanel(engine::Scene& scene, engine::SceneObject& parent,
                                            engine::Vec2 at, engine::Vec2 size);

// The five phases of a round side by side with their sliding highlight and a help line each.
CribbagePhaseTracker& buildPhaseStrip(engine::Scene& scene, engine::SceneObject& parent, engine::Vec2 at,
                                      float width);

// The end-of-game summary with the statistics window and the end bonus row, as the game's
// summary.
CribbageScoreSummaryView& buildCribbageSummary(engine::Engine& engine, engine::Scene& scene,
                                               engine::SceneObject& popups, app::SummaryAudioModel& sounds,
                                               CribbageGameController& game);

// The three stage tips over the table: the discard hand tapping along `points`, the play hand
// at `playHandAt` and the texts of all three at `textAt` (centres from the parent's centre).
CribbageStageTipView& buildStageTips(engine::Scene& scene, engine::SceneObject& parent,
                                     engine::PictureRegistry& pictures, engine::KeyValueStore& store,
                                     const std::vector<engine::Vec2>& points, engine::Vec2 playHandAt,
                                     engine::Vec2 textAt);

}  // namespace cribbage
