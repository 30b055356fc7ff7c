#pragma once

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace quintan {

inline constexpr const char* quintanSceneName = "quintanGameScene";

// Adds the Quintan game scene to the engine's scene manager.
void registerScenes(engine::Engine& engine);

// The Quintan table for a 540 x 960 portrait screen: the clock and score, the score card of
// fifteen rows, the five-card hand with its hold and joker markers, the draw pile and the
// discards, the Discard and Score buttons, the help, guide and end controls, and the pop-ups
// (help, score guide, pause, end, sound, summary).
void buildQuintanScene(engine::Engine& engine, engine::Scene& scene);

}  // namespace quintan
