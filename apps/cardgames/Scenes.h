#pragma once

namespace engine {
class Engine;
}

namespace cardgames {

// Every scene the executable can load: the engine's test scene, the home screens and each
// game's scenes.
void registerScenes(engine::Engine& engine);

}  // namespace cardgames
