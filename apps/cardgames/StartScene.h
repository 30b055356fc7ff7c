#pragma once

#include <optional>
#include <string>

namespace engine {
class SceneManager;
}

namespace cardgames {

// The scene a run starts with: the one --scene names, else the active product's home scene,
// else, while that is not built, the engine's test scene.
struct StartScene {
    std::string name;
    // One line for the log when the home scene is not built yet; empty otherwise.
    std::string notice;
    // Set when --scene names no registered scene; the run must not start.
    std::string error;
};

// The log's line for a run that starts `sceneName`: the product, its mode and the scene.
std::string startLine(const std::string& sceneName);

StartScene chooseStartScene(const std::optional<std::string>& requested, const engine::SceneManager& scenes);

}  // namespace cardgames
