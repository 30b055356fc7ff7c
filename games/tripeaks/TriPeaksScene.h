#pragma once

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace tripeaks {

inline constexpr const char* triPeaksSceneName = "triPeaksSolitaireScene";

// Adds the TriPeaks game scene to the engine's scene manager.
void registerScenes(engine::Engine& engine);

// The TriPeaks table for a 960 x 540 landscape screen: the clock and score, the three peaks over
// their bottom row, the stock, the waste and the free cell with its toggle, the streak, the undo,
// help and end controls, and the pop-ups (help, pause, end dialog, summary).
void buildTriPeaksScene(engine::Engine& engine, engine::Scene& scene);

}  // namespace tripeaks
