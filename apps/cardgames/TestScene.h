#pragma once

namespace engine {
class Scene;
}

namespace cardgames {

inline constexpr const char* engineTestSceneName = "engineTest";

// The engine's own test scene, run until the home screen exists: cards on a felt table seen
// through the perspective camera (face up, a back, one tilted, one turning over) and an
// overlay panel with a label and a button, so a run exercises the frame and the renderer.
void buildEngineTestScene(engine::Scene& scene);

}  // namespace cardgames
