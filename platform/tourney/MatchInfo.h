#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/Culture.h"
#include "platform/tourney/MatchRules.h"

namespace platform {

// The platform's record of a match, handed to the match delegate when the match begins.
struct MatchInfo {
    std::string id;
    std::string name;
    // Seeds the match's shared random sequence; the same for every player of the match.
    uint32_t seed = 0;
    MatchRules rules;
    bool isCash = false;
    // A decimal amount as written in the match file ("1.50"); absent for a free entry.
    std::optional<std::string> entryCash;
    std::optional<int32_t> entryPoints;

    std::optional<double> entryCashAmount() const {
        return entryCash ? engine::Culture::parseDouble(*entryCash) : std::nullopt;
    }

    bool operator==(const MatchInfo&) const = default;
};

}  // namespace platform
