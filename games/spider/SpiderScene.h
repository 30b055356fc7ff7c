#pragma once

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace spider {

inline constexpr const char* spiderSceneName = "spiderSolitaireScene";

// Adds the Spider game scene to the engine's scene manager.
void registerScenes(engine::Engine& engine);

// The Spider table for a 540 x 960 portrait screen: the clock, score and runs counter, the done
// pile and the stock with its deals left, eight columns, the undo, help and end controls, and
// the pop-ups (help, pause, end panel, summary).
void buildSpiderScene(engine::Engine& engine, engine::Scene& scene);

}  // namespace spider
