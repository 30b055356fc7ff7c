#pragma once

#include <optional>
#include <string>

#include "platform/tourney/MatchInfo.h"

namespace app {

// What a game's end-of-game event says of the match it ends, from the match record (absent
// outside a match): its "isCash" and "entryFee" properties.
class MatchEntry {
public:
    // The record's cash flag; false without a record.
    static bool isCash(const std::optional<platform::MatchInfo>& match);
    // The entry times 100 in decimal text: the entry cash for a cash match, whose exact hundredths
    // make "1.15" read "115" where its double would give 114; the entry points otherwise, in 64
    // bits so the largest entry does not wrap. "0" when the record or that entry is missing.
    static std::string entryFee(const std::optional<platform::MatchInfo>& match);
};

}  // namespace app
