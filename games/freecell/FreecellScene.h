#pragma once

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace Freecell {

inline constexpr const char* freecellSceneName = "freecellSolitaireScene";

// Adds the FreeCell game scene to the engine's scene manager.
void registerScenes(engine::Engine& engine);

// The FreeCell table for a 540 x 960 portrait screen: the clock and score, four free cells and
// four foundations in the top row, eight columns, the undo, help, settings and end controls,
// and the pop-ups (help, pause, the signal-driven end-game and settings dialogs, summary).
void buildFreecellScene(engine::Engine& engine, engine::Scene& scene);

}  // namespace Freecell
