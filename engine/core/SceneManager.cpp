/*
 * Turns a load request into a scene change in two steps: load records a name, and applyPendingLoad
 * later passes it to apply, which empties the scene, resets scene time and runs the builder.
 * Draining is a loop because a builder may itself call load. loadNow takes the same path without
 * waiting.
 */
#include "engine/core/SceneManager.h"

#include <exception>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"

namespace engine {

void SceneManager::add(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }

bool SceneManager::has(const std::string& name) const { return builders_.count(name) != 0; }

std::vector<std::string> SceneManager::names() const {
    std::vector<std::string> out;
    for (const auto& [name, _] : builders_) out.push_back(name);
    return out;
}

void SceneManager::load(const std::string& name) {
    if (!has(name)) {
        Log::error("Scene '" + name + "' is not registered");
        return;
    }
    pending_ = name;
}

void SceneManager::loadNow(const std::string& name) {
    if (!has(name)) {
        Log::error("Scene '" + name + "' is not registered");
        return;
    }
    // An earlier request still waiting is dropped, or it would replace this scene at the next
    // frame end.
    pending_.reset();
    apply(name);
}

void SceneManager::applyPendingLoad() {
    // A load asked for by the unload or the builder is applied now too, so the scene in between
    // never runs a frame nor is drawn.
    for (int loads = 0; pending_; ++loads) {
        // With a cap of 8, passes 0 to 7 load and a ninth request stays in pending_.
        if (loads == maxChainedLoads) {
            Log::error("More than " + std::to_string(maxChainedLoads) +
                       " scene loads chained in one frame; '" + *pending_ + "' is loaded next frame");
            return;
        }
        std::string name = std::move(*pending_);
        pending_.reset();
        apply(name);
    }
}

void SceneManager::apply(const std::string& name) {
    scene_.unloadScene();
    clock_.resetSceneTime();
    active_ = name;
    // Outlives the catch below, so what a failing builder made before it threw stays in the scene.
    Scene::Batch batch(scene_);
    try {
        builders_.at(name)(scene_);
    } catch (...) {
        Log::exception(std::current_exception(), "building scene '" + name + "'");
    }
}

}  // namespace engine
