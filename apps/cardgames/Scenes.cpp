#include "apps/cardgames/Scenes.h"

#include "app/home/HomeScenes.h"
#include "app/tournament/AppStartup.h"
#include "apps/cardgames/TestScene.h"
#include "engine/loop/Engine.h"
#include "games/freecell/FreecellScene.h"
#include "games/golf/GolfScene.h"
#include "games/hilo/HiloScene.h"
#include "games/klondike/KlondikeScene.h"
#include "games/poker/PokerHomeIntro.h"
#include "games/poker/PokerScene.h"
#include "games/pyramid/PyramidScene.h"
#include "games/quintan/QuintanScene.h"
#include "games/spider/SpiderScene.h"
#include "games/tripeaks/TriPeaksScene.h"

namespace cardgames {

void registerScenes(engine::Engine& engine) {
    // Every scene starts with the app's start-up objects: the first one loaded makes the single
    // instances (the curtain's keeper, the match delegate registered with the platform).
    engine.scenes().add(engineTestSceneName, [](engine::Scene& scene) {
        app::buildAppStartup(scene);
        buildEngineTestScene(scene);
    });
    app::registerHomeScenes(engine, {{app::AppModel::GameConfig::Poker, poker::buildPokerHomeIntro}});
    klondike::registerScenes(engine);
    pyramid::registerScenes(engine);
    spider::registerScenes(engine);
    Freecell::registerScenes(engine);
    hilo::registerScenes(engine);
    golf::registerScenes(engine);
    tripeaks::registerScenes(engine);
    quintan::registerScenes(engine);
    poker::registerScenes(engine);
}

}  // namespace cardgames
