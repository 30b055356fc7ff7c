#pragma once

#include "app/home/HomeIntro.h"

namespace engine {
class Engine;
}

namespace cardgames {

// Every game's scenes, and into `intros` the home intros the games bring. The build writes its
// body from the list of games, so adding a game names it in one place.
void registerGameScenes(engine::Engine& engine, app::HomeIntros& intros);

}  // namespace cardgames
