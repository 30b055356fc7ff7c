#pragma once

namespace engine {
class Scene;
}

namespace cardgames {

// The engine's own test scene, run until the home screen exists: a few objects that move
// by a per-frame hook and by a step sequence, so a run exercises the whole frame.
void buildEngineTestScene(engine::Scene& scene);

}  // namespace cardgames
