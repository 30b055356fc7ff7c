#pragma once

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace klondike {

inline constexpr const char* solitaireSceneName = "solitaireScene";
// Klondike in countdown mode: the clock's last five seconds show on the table.
inline constexpr const char* tandrelSceneName = "tandrelScene";

// Adds the Klondike game scenes to the engine's scene manager.
void registerScenes(engine::Engine& engine);

// The Klondike table for a 540 x 960 portrait screen: the clock and score, the stock with its
// recycle labels, the waste, four foundations, seven columns, the undo, help and end controls,
// and the pop-ups (help, pause, end panel, summary).
void buildSolitaireScene(engine::Engine& engine, engine::Scene& scene, bool countdown);

}  // namespace klondike
