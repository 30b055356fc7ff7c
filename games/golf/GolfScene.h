#pragma once

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace golf {

inline constexpr const char* golfSceneName = "golfSolitaireScene";

// Adds the Golf game scene to the engine's scene manager.
void registerScenes(engine::Engine& engine);

// The Golf table for a 540 x 960 portrait screen: the clock, score and streak, eight columns
// with their flares, the stock, the waste and the free cell with its toggle, the undo, help and
// end controls, and the pop-ups (help, pause, end dialog, summary).
void buildGolfScene(engine::Engine& engine, engine::Scene& scene);

}  // namespace golf
