#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/config/AppModel.h"
#include "platform/tourney/TourneyOptions.h"

namespace app {
class VarnexBuildConfig;
}

namespace cardgames {

struct Options {
    bool help = false;
    bool headless = false;
    std::optional<int64_t> frames;
    std::optional<std::string> screenshot;
    std::optional<std::string> dataDir;
    std::optional<uint64_t> seed;
    // One of the products with game code.
    std::optional<app::AppModel::GameConfig> product;
    bool solo = false;
    // Checked against the registered scenes once they are registered.
    std::optional<std::string> scene;
    platform::TourneyOptions tourney;

    // What --product, --tournament and --solo change of the build configuration, for this run only.
    void overrideBuild(app::VarnexBuildConfig& build) const;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was good
};

ParseResult parseOptions(const std::vector<std::string>& args);
std::string usage();

}  // namespace cardgames
