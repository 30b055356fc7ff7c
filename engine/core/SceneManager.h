#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Scene;
class Clock;

// The registry of named scene builders, and scene loading. A builder creates the scene's
// objects and wires the fields its components read in onCreate.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    // Loads asked for while a load is applied are applied in the same frame end, up to this many
    // in all; past it an endless chain goes on next frame, with an error.
    static constexpr int maxChainedLoads = 8;

    SceneManager(Scene& scene, Clock& clock) : scene_(scene), clock_(clock) {}

    void add(std::string name, Builder builder);
    bool has(const std::string& name) const;
    std::vector<std::string> names() const;

    // Applies at the end of the current frame; when several loads are asked for in one
    // frame, the last one wins. An unregistered name is logged and ignored.
    void load(const std::string& name);
    // Applies now; for start-up, outside any frame.
    void loadNow(const std::string& name);

    const std::string& activeScene() const { return active_; }
    std::optional<std::string> pendingLoad() const { return pending_; }
    // Called by the engine after the late-frame hooks.
    void applyPendingLoad();

private:
    void apply(const std::string& name);

    Scene& scene_;
    Clock& clock_;
    std::map<std::string, Builder, std::less<>> builders_;
    std::optional<std::string> pending_;
    std::string active_;
};

}  // namespace engine
