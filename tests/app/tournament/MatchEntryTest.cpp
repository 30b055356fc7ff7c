/*
 * Runs MatchEntry's cash flag and entry fee over a table of match records, including no record at
 * all.
 */
#include "app/tournament/MatchEntry.h"

#include <gtest/gtest.h>

using app::MatchEntry;
using platform::MatchInfo;

namespace {
// Builds a record with just the three fields that the cases vary; an empty optional means the
// platform gave no such amount.
MatchInfo entry(bool cash, std::optional<std::string> entryCash, std::optional<int32_t> entryPoints) {
    MatchInfo match;
    match.isCash = cash;
    match.entryCash = std::move(entryCash);
    match.entryPoints = entryPoints;
    return match;
}
}  // namespace

TEST(MatchEntryTest, TheEventPropertiesComeFromTheRecordOfTheMatch) {
    struct Case {
        const char* what;
        std::optional<MatchInfo> match;
        bool isCash;
        const char* entryFee;
    };
    // The cash flag picks the amount and the other one is ignored: "1.50" with 200 points gives
    // 150 as cash. Fees are in hundredths with further digits cut off, so "2.999" gives 299, and
    // 100 points give 10000. The largest points value times 100 no longer fits 32 bits.
    const Case cases[] = {
        {"no match", std::nullopt, false, "0"},
        // As doubles these give 114 and 28.
        {"cash 1.15", entry(true, "1.15", std::nullopt), true, "115"},
        {"cash 0.29", entry(true, "0.29", std::nullopt), true, "29"},
        {"cash 1.50", entry(true, "1.50", 200), true, "150"},
        {"cash past the hundredths", entry(true, "2.999", std::nullopt), true, "299"},
        {"cash without an amount", entry(true, std::nullopt, 100), true, "0"},
        {"points", entry(false, "1.50", 100), false, "10000"},
        {"points at their largest", entry(false, std::nullopt, 2147483647), false, "214748364700"},
        {"points without an amount", entry(false, "1.50", std::nullopt), false, "0"},
        {"free", entry(false, std::nullopt, std::nullopt), false, "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MatchEntry::isCash(c.match), c.isCash) << c.what;
        EXPECT_EQ(MatchEntry::entryFee(c.match), c.entryFee) << c.what;
    }
}
