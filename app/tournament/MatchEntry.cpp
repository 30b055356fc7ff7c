/*
 * Turns an optional match record into the cash flag and entry fee text of the end-of-game event.
 */
#include "app/tournament/MatchEntry.h"

#include <cstdint>

namespace app {

bool MatchEntry::isCash(const std::optional<platform::MatchInfo>& match) { return match && match->isCash; }

std::string MatchEntry::entryFee(const std::optional<platform::MatchInfo>& match) {
    if (!match) return "0";
    if (match->isCash) return std::to_string(match->entryCashHundredths().value_or(0));
    // Widened before multiplying: 30,000,000 points give "3000000000", beyond a 32-bit int.
    return std::to_string(static_cast<int64_t>(match->entryPoints.value_or(0)) * 100);
}

}  // namespace app
