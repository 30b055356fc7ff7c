#include "platform/tourney/MatchInfo.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::MatchInfo;

TEST(MatchInfoTest, EntryCashReadsInExactHundredths) {
    struct Case {
        const char* text;
        std::optional<int64_t> hundredths;
    };
    const Case cases[] = {
        // Amounts whose double times 100 lands just below the whole number.
        {"1.15", 115},
        {"0.29", 29},
        {"4.35", 435},
        {"1.50", 150},
        {"1.5", 150},
        {"3", 300},
        {"0.01", 1},
        {"0", 0},
        // Past the hundredths a digit is dropped, never rounded up.
        {"1.159", 115},
        {"92233720368547758.07", 9223372036854775807},
        {"92233720368547758.08", std::nullopt},
        {"92233720368547758070", std::nullopt},
        {"", std::nullopt},
        {"1.", std::nullopt},
        {".5", std::nullopt},
        {"-1.00", std::nullopt},
        {"1,50", std::nullopt},
        {"1e3", std::nullopt},
        {" 1.50", std::nullopt},
        {"1.50 ", std::nullopt},
        {"1.5.0", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(MatchInfo::hundredthsOf(c.text), c.hundredths) << c.text;
}

TEST(MatchInfoTest, TheRecordGivesHundredthsOfItsOwnTextAndKeepsTheTextAsWritten) {
    MatchInfo match;
    EXPECT_EQ(match.entryCashHundredths(), std::nullopt);
    match.entryCash = "1.15";
    EXPECT_EQ(match.entryCashHundredths(), 115);
    EXPECT_EQ(*match.entryCash, "1.15");
    // What the hundredths mend: the nearest double of 1.15 times 100 truncates to 114.
    EXPECT_EQ(static_cast<int64_t>(*match.entryCashAmount() * 100), 114);
}
