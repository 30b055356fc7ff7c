#pragma once

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace flenz21 {

inline constexpr const char* flenz21SceneName = "flenz21GameScene";

// Adds the Flenz21 game scene to the engine's scene manager.
void registerScenes(engine::Engine& engine);

// The Flenz21 table for a 540 x 960 portrait screen: the clock and score with the strike marks
// and the wild badge, four table stacks with their totals, the draw pile with its count and the
// waste, the undo, help and end controls, the pregame tip and the pop-ups (help, pause, end
// dialog, sound settings, summary).
void buildFlenz21Scene(engine::Engine& engine, engine::Scene& scene);

}  // namespace flenz21
