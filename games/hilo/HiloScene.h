#pragma once

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace hilo {

inline constexpr const char* hiloSceneName = "hiloGameScene";

// Adds the Hi-Lo game scene to the engine's scene manager.
void registerScenes(engine::Engine& engine);

// The Hi-Lo table for a 540 x 960 portrait screen: the clock and score, the stock with its
// count, the reference card, the conveyor of five table stacks with their Hi and Lo buttons,
// the help and end controls, and the pop-ups (help, pause, end, summary).
void buildHiloScene(engine::Engine& engine, engine::Scene& scene);

}  // namespace hilo
