#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/SceneManager.h"
#include "platform/tourney/LocalTourney.h"
#include "platform/tourney/TourneyLobby.h"
#include "platform/tourney/TourneyPlatform.h"
#include "tests/support/TempFolder.h"

namespace testing_support {

// The local tournament platform a match test plays over: `matches` (the match file's text) is
// written to `folder`, which also takes the results; the player is p1 "Pat". Installed as the
// platform, with its lobby registered among `scenes`.
inline std::shared_ptr<platform::LocalTourney> installLocalTourney(engine::SceneManager& scenes,
                                                                   const std::filesystem::path& folder,
                                                                   const std::string& matches) {
    engine::test::writeBytes(folder / "matches.json", matches);
    auto local = std::make_shared<platform::LocalTourney>(
        platform::LocalTourney::Settings{folder / "matches.json", folder, {"p1", "Pat"}});
    platform::TourneyPlatform::install(local);
    platform::TourneyLobby::registerScene(scenes, local);
    return local;
}

}  // namespace testing_support
