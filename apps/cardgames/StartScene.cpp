/*
 * Decides which scene a run opens with and words the messages about that choice. Nothing is loaded
 * here: the choice only asks the scene manager which names are registered, so registration has to
 * come first. The start line and the fallback notice share one helper, which reads the active
 * product and mode at call time.
 */
#include "apps/cardgames/StartScene.h"

#include "app/config/AppModel.h"
#include "apps/cardgames/TestScene.h"
#include "engine/core/SceneManager.h"

namespace cardgames {

namespace {

std::string productAndMode() {
    return std::string(app::AppModel::nameOf(app::AppModel::ActiveConfig())) +
           (app::AppModel::TourneyEnabled() ? " (tournament mode)" : " (solo)");
}

}  // namespace

std::string startLine(const std::string& sceneName) {
    return productAndMode() + ": starts in \"" + sceneName + "\"";
}

StartScene chooseStartScene(const std::optional<std::string>& requested, const engine::SceneManager& scenes) {
    StartScene start;
    if (requested) {
        // An explicit request never falls back: an unknown name leaves start.name empty and sets
        // the error.
        if (scenes.has(*requested)) {
            start.name = *requested;
        } else {
            std::string known;
            for (const auto& name : scenes.names()) known += (known.empty() ? "" : ", ") + name;
            start.error =
                "--scene: no scene \"" + *requested + "\" is registered (the registered ones: " + known + ")";
        }
        return start;
    }
    start.name = app::AppModel::HomeScene();
    if (scenes.has(start.name)) return start;
    start.notice = productAndMode() + ": the home scene \"" + start.name +
                   "\" is not built yet; the engine's test scene starts instead";
    start.name = engineTestSceneName;
    return start;
}

}  // namespace cardgames
