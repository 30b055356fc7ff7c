#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tourney/MatchInfo.h"

namespace platform {

// The local platform's list of matches, a JSON file:
//   {"matches": [{"id": "k-points", "name": "Klondike Sprint", "seed": 1234,
//                 "rules": {"RoundTime": 300, "Deck": "classic"},
//                 "cash": false, "entryPoints": 100}, ...]}
// id: non-empty text, unique in the file; name: text; seed: whole number 0..4294967295;
// rules: a table whose values are numbers or texts; cash: true or false; entryCash (optional):
// a decimal amount in a text ("1.50") whose whole hundredths fit in 64 bits; entryPoints (optional):
// whole number 0..2147483647.
// Other fields are ignored. Every key is given once in its table (every player of a match must read
// the same value), every number is within a double's range, and the file is a file or a pipe of at
// most maxFileBytes nesting at most maxDepth levels.
class MatchFile {
public:
    // Far above any real list of matches; a larger file is refused unread.
    static constexpr size_t maxFileBytes = size_t{1} << 20;
    // Levels of lists and tables in all: the matches themselves stand four deep (the file, its list,
    // a match, its rules), the rest is room for fields the reader ignores.
    static constexpr size_t maxDepth = 64;

    struct Result {
        std::vector<MatchInfo> matches;
        // Empty when the file was good; otherwise one line naming the file and the field, such as
        // "config/matches.json: matches[2].rules.RoundTime: must be a number or a text".
        std::string error;
        bool ok() const { return error.empty(); }
    };

    // `fileName` only names the file in errors.
    static Result parse(std::string_view text, const std::string& fileName);
    static Result load(const std::filesystem::path& path);
};

}  // namespace platform
