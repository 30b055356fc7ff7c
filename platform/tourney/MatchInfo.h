#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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
    // A decimal amount as written in the match file ("1.50"); absent for a free entry. The lobby
    // shows it as written.
    std::optional<std::string> entryCash;
    std::optional<int32_t> entryPoints;

    // Near the amount only: 1.15 has no exact double, and 1.15 * 100 truncates to 114.
    std::optional<double> entryCashAmount() const {
        return entryCash ? engine::Culture::parseDouble(*entryCash) : std::nullopt;
    }
    // The entry cash in whole hundredths, exactly ("1.15" is 115); absent when there is none or
    // it is not a decimal amount that fits.
    std::optional<int64_t> entryCashHundredths() const {
        return entryCash ? hundredthsOf(*entryCash) : std::nullopt;
    }

    // A decimal amount, digits with at most one '.' followed by digits ("1.50", "3"), in whole
    // hundredths; digits past the hundredths are dropped ("1.159" is 115). Absent for any other
    // text and for an amount whose hundredths do not fit in 64 bits.
    static std::optional<int64_t> hundredthsOf(std::string_view text);

    bool operator==(const MatchInfo&) const = default;
};

}  // namespace platform
