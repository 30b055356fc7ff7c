#include "apps/cardgames/Scenes.h"

#include "app/home/HomeScenes.h"
#include "app/tournament/AppStartup.h"
#include "apps/cardgames/GameScenes.h"
#include "apps/cardgames/TestScene.h"
#include "engine/loop/Engine.h"

namespace cardgames {

void registerScenes(engine::Engine& engine) {
    // Every scene starts with the app's start-up objects: the first one loaded makes the single
    // instances (the curtain's keeper, the match delegate registered with the platform).
    engine.scenes().add(engineTestSceneName, [](engine::Scene& scene) {
        app::buildAppStartup(scene);
        buildEngineTestScene(scene);
    });
    app::HomeIntros intros;
    registerGameScenes(engine, intros);
    app::registerHomeScenes(engine, std::move(intros));
}

}  // namespace cardgames
