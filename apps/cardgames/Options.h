#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/tourney/TourneyOptions.h"

namespace cardgames {

struct Options {
    bool help = false;
    bool headless = false;
    std::optional<int64_t> frames;
    std::optional<std::string> screenshot;
    std::optional<std::string> dataDir;
    std::optional<uint64_t> seed;
    std::string product;
    platform::TourneyOptions tourney;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was good
};

ParseResult parseOptions(const std::vector<std::string>& args);
std::string usage();

}  // namespace cardgames
