/*
 * Checks the text made for numbers, vectors, short amounts and times, mostly through tables of
 * input and exact output. The expected texts use a comma between thousands and a decimal point,
 * and one test repeats a few of them under a German locale to prove that the process locale has no
 * say. The edge rows matter most: halves, values that round up into a new digit group, negatives
 * and the limits of int.
 */
#include "foundation/util/Formatter.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "tests/foundation/util/DecimalCommaLocale.h"

using namespace foundation;

TEST(FormatterTest, WholeNumbersGetThousandsSeparators) {
    struct Case {
        int value;
        const char* text;
    };
    const Case cases[] = {
        {1234567, "1,234,567"},
        {-1234, "-1,234"},
        {999, "999"},
        {-999, "-999"},
        {1000, "1,000"},
        {0, "0"},
        {-100000, "-100,000"},
        {INT_MAX, "2,147,483,647"},
        {INT_MIN, "-2,147,483,648"},
    };
    for (const auto& c : cases) EXPECT_EQ(Formatter::commaSep(c.value), c.text) << c.value;
}

TEST(FormatterTest, FloatsRoundHalvesAwayFromZeroOnTheirShortestText) {
    struct Case {
        float value;
        int places;
        const char* text;
    };
    // Rounding works on the decimal digits of the shortest text, not on the stored binary value.
    // 2.675f is stored slightly below 2.675, yet its text ends in 5 and so rounds up to 2.68. A
    // carry can add a digit and with it a separator, as 999.96 shows.
    const Case cases[] = {
        {1234.56f, 1, "1,234.6"},
        {12.5f, 0, "13"},
        {-2.5f, 0, "-3"},
        {0.4f, 0, "0"},
        {7.0f, 2, "7.00"},
        {1234.5f, 3, "1,234.500"},
        {0.45f, 1, "0.5"},  // the binary value is just below 0.45; its shortest text is not
        {-0.45f, 1, "-0.5"},
        {1.005f, 2, "1.01"},
        {2.675f, 2, "2.68"},
        {0.5f, 0, "1"},
        {1.5f, 0, "2"},
        {-0.5f, 0, "-1"},
        {-0.4f, 0, "0"},  // no "-0"
        {999.96f, 1, "1,000.0"},
        {-1234567.0f, 0, "-1,234,567"},
        {0.125f, 2, "0.13"},
        {3.0f, -1, "3"},             // a negative count means no decimals
        {1.0f, 10, "1.0000000000"},  // counts above 1 build their format from the digits
    };
    for (const auto& c : cases)
        EXPECT_EQ(Formatter::commaSep(c.value, c.places), c.text) << c.value << " with " << c.places;
    // The expected length is the two characters "1." plus 99 decimals.
    EXPECT_EQ(Formatter::commaSep(1.0f, 1000).size(), std::string("1.").size() + 99) << "held at 99 places";
}

TEST(FormatterTest, TextsDoNotDependOnTheProcessLocale) {
    // The locale lasts as long as this object, so it must stay in scope for the checks below; its
    // destructor restores the previous one.
    DecimalCommaLocale german;
    if (!german.active()) GTEST_SKIP() << "no decimal-comma locale available";
    EXPECT_EQ(Formatter::commaSep(1234567), "1,234,567");
    EXPECT_EQ(Formatter::commaSep(1234.56f, 1), "1,234.6");
    EXPECT_EQ(Formatter::commaSep(-0.45f, 1), "-0.5");
}

TEST(FormatterTest, VectorsAreBracketedWithoutBlanks) {
    // The separator between components is the same comma as between thousands, so this text cannot
    // be split back into numbers.
    EXPECT_EQ(Formatter::commaSep(engine::Vec2(1.25f, -2000.0f), 1), "[1.3,-2,000.0]");
    EXPECT_EQ(Formatter::commaSep(engine::Vec3(1, 2, 3), 0), "[1,2,3]");
}

TEST(FormatterTest, BriefAbbreviatesByThousands) {
    struct Case {
        float value;
        const char* text;
    };
    // The range is chosen from the unrounded value, so 999.6 stays below the first suffix and
    // prints as "1,000". Below ten units one decimal is cut, not rounded, and a zero decimal is
    // dropped: 1999 gives "1.9k" and 1050 gives "1k". From ten units up the number is rounded
    // whole, so 10500 gives "11k". Negative values are not abbreviated.
    const Case cases[] = {
        {0, "zero"},       {999, "999"},     {999.6f, "1,000"}, {-5000, "-5,000"}, {1000, "1k"},
        {1500, "1.5k"},    {1999, "1.9k"},   {1050, "1k"},      {1099, "1k"},      {9999, "9.9k"},
        {10000, "10k"},    {10500, "11k"},   {999499, "999k"},  {1000000, "1M"},   {2500000, "2.5M"},
        {25000000, "25M"}, {1.5e9f, "1.5B"}, {4e10f, "40B"},    {12.4f, "12"},
    };
    for (const auto& c : cases) EXPECT_EQ(Formatter::brief(c.value, "zero"), c.text) << c.value;
    EXPECT_EQ(Formatter::brief(0), "0");
    EXPECT_EQ(Formatter::brief(1500), "1.5k");
    EXPECT_EQ(Formatter::brief(INT_MIN), "-2,147,483,648");
    EXPECT_EQ(Formatter::brief(INT_MAX), "2.1B");
}

TEST(FormatterTest, PadLeftFillsWithZeros) {
    EXPECT_EQ(Formatter::padLeft(42, 5), "00042");
    // The width counts characters, separators included: "1,234" already has five, so one zero is
    // added. Longer text is not cut.
    EXPECT_EQ(Formatter::padLeft(1234, 6), "01,234");
    EXPECT_EQ(Formatter::padLeft(123456, 2), "123,456");
    EXPECT_EQ(Formatter::padLeft(-5, 3), "0-5");  // plain left padding of the text
}

TEST(FormatterTest, AsTimeWritesClockAndWordForms) {
    struct Case {
        float time;
        bool forceMins, verbose;
        int places;
        const char* text;
    };
    // The clock form starts at the largest unit needed and pads the ones after it: 90061 is one
    // day, one hour, one minute and one second. Seconds alone are padded too, and forcing minutes
    // adds the "0:". The word form leaves out units that are zero, so 0 gives an empty text.
    const Case cases[] = {
        {5, false, false, 0, "05"},
        {5, true, false, 0, "0:05"},
        {65, false, false, 0, "1:05"},
        {600, false, false, 0, "10:00"},
        {3605, false, false, 0, "1:00:05"},
        {90061, false, false, 0, "1:01:01:01"},
        {5.25f, true, false, 2, "0:05.25"},
        {65, false, true, 0, "1 minute, 5 seconds"},
        {7322, false, true, 0, "2 hours, 2 minutes, 2 seconds"},
        {86400 + 1, false, true, 0, "1 day, 1 second"},
        {120, false, true, 0, "2 minutes"},
        {0, false, true, 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Formatter::asTime(c.time, c.forceMins, c.verbose, c.places), c.text)
            << c.time << " force " << c.forceMins << " verbose " << c.verbose;
}

TEST(FormatterTest, GameTimesAgreeInEveryForm) {
    using Form = std::string (*)(int);
    const Form forms[] = {Formatter::asGameTime, Formatter::asGameTime2, Formatter::asGameTime3,
                          Formatter::asGameTime4, Formatter::asGameTime5};
    struct Case {
        int time;
        const char* text;
    };
    // Minutes are never folded into hours, so 3600 is "60:00", and negative times count as 0.
    const Case cases[] = {{0, "0:00"},   {5, "0:05"},   {59, "0:59"},    {60, "1:00"}, {119, "1:59"},
                          {120, "2:00"}, {121, "2:01"}, {3600, "60:00"}, {-5, "0:00"}};
    for (const auto& c : cases)
        for (size_t i = 0; i < std::size(forms); ++i)
            EXPECT_EQ(forms[i](c.time), c.text) << "asGameTime" << (i + 1) << " " << c.time;
    // The table is indexed by the time in seconds, so entry 75 is one minute and fifteen seconds.
    EXPECT_EQ(Formatter::timeLUT()[0], "0:00");
    EXPECT_EQ(Formatter::timeLUT()[75], "1:15");
    EXPECT_EQ(Formatter::timeLUT()[120], "2:00");
}
