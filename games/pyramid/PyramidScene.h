#pragma once

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace pyramid {

inline constexpr const char* pyramidSceneName = "pyramidSolitaireScene";

// Adds the Pyramid game scene to the engine's scene manager.
void registerScenes(engine::Engine& engine);

// The Pyramid table for a 540 x 960 portrait screen: the clock and score, the pyramid of 28
// piles, the stock with its recycle control, the waste, two holding cells, the pairing key, the
// undo, help and end controls, and the pop-ups (help, pause, end dialog, summary).
void buildPyramidScene(engine::Engine& engine, engine::Scene& scene);

}  // namespace pyramid
