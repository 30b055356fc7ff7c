#pragma once

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace cribbage {

inline constexpr const char* cribbageSceneName = "cribbageGameScene";

// Adds the Cribbage game scene to the engine's scene manager.
void registerScenes(engine::Engine& engine);

// The Cribbage table for a 540 x 960 portrait screen: the clock and score with the peg board
// and strikes, the phase strip, the computer's hand, the starter and the draw pile, the two
// rows of played cards with the running count, the player's hand, the counting panel, the bar
// (Undo, Help, End, Next), the round banner, the stage tips and the pop-ups (help, pause, end,
// sound, summary).
void buildCribbageScene(engine::Engine& engine, engine::Scene& scene);

}  // namespace cribbage
