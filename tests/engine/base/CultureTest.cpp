/*
 * Pins how Culture turns numbers into text and text into numbers, independent of the process
 * locale. Nearly every test walks a table: formatting cases pair a value with its exact text, and
 * parsing cases pair text with a value or with nullopt. Two floating-point tables are shared by
 * the double and float parsers, so a row added there has to hold for both. The fixture at the end
 * switches the process locale and puts it back afterwards.
 */
#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Culture.h"

using engine::Culture;

TEST(CultureTest, FormatIntGroupsThousands) {
    struct Case {
        long long value;
        const char* text;
    };
    // The negative rows check that the sign does not count as a digit, which would turn -999999
    // into "-,999,999". LLONG_MIN has no positive counterpart in long long, so its magnitude
    // cannot be had by simply negating it.
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {-1000, "-1,000"},
        {-1234, "-1,234"},
        {100000, "100,000"},
        {1234567, "1,234,567"},
        {-999999, "-999,999"},
        {LLONG_MAX, "9,223,372,036,854,775,807"},
        {LLONG_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases) EXPECT_EQ(Culture::formatInt(c.value), c.text) << c.value;
}

TEST(CultureTest, FormatFixedRoundsHalfAwayFromZeroOnTheShortestText) {
    struct Case {
        double value;
        int places;
        bool thousands;
        const char* text;
    };
    // Rounding works on decimal digits, with halves going away from zero: 2.5 gives 3 and 0.125
    // gives 0.13, where rounding halves to even would give 2 and 0.12. Digits beyond the shortest
    // text are filled with zeros, so 123456789012345678 ends in 680. Carries must be able to
    // lengthen the number before groups are placed.
    const Case cases[] = {
        {2.5, 0, true, "3"},
        {-2.5, 0, true, "-3"},
        {0.5, 0, true, "1"},
        {1.5, 0, true, "2"},
        {0.45, 1, true, "0.5"},
        {1.005, 2, true, "1.01"},  // binary 1.00499999...; the shortest text is 1.005
        {0.125, 2, true, "0.13"},
        {-0.125, 2, true, "-0.13"},
        {1234.5678, 2, true, "1,234.57"},
        {1234.5678, 2, false, "1234.57"},
        {1234.5678, 0, true, "1,235"},
        {1234.5678, 1, true, "1,234.6"},
        {1234.5678, 3, true, "1,234.568"},
        {-1234567.891, 1, true, "-1,234,567.9"},
        {999.995, 2, true, "1,000.00"},  // the carry runs into a new group
        {9.96, 1, true, "10.0"},
        {99.5, 0, false, "100"},
        {0.0, 2, true, "0.00"},
        {3.0, 3, true, "3.000"},
        {0.001234, 3, true, "0.001"},
        {0.0005, 3, true, "0.001"},
        {0.0004999, 3, true, "0.000"},
        {1e-7, 3, true, "0.000"},
        {0.000123, 5, true, "0.00012"},
        {123.456, -1, true, "123"},  // negative places count as none
        {1e21, 0, true, "1,000,000,000,000,000,000,000"},
        {123456789012345678.0, 0, false, "123456789012345680"},
        {5e-324, 0, true, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Culture::formatFixed(c.value, c.places, c.thousands), c.text)
            << c.value << " with " << c.places << " places";
}

TEST(CultureTest, FormatFixedNeverShowsNegativeZero) {
    struct Case {
        double value;
        int places;
        const char* text;
    };
    // The sign is settled after rounding. -0.04 at one place becomes zero and loses its minus,
    // while -0.05 rounds away from zero to -0.1 and keeps it.
    const Case cases[] = {
        {-0.0, 1, "0.0"}, {-0.0, 0, "0"},     {-0.04, 1, "0.0"},
        {-0.4, 0, "0"},   {-0.05, 1, "-0.1"}, {-0.5, 0, "-1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Culture::formatFixed(c.value, c.places), c.text)
            << c.value << " with " << c.places << " places";
}

// A float is rounded on its own shortest text; widening it to double first would expose the
// binary error (0.45f is 0.449999988...).
TEST(CultureTest, FormatFixedFloatUsesTheFloatsOwnDigits) {
    struct Case {
        float value;
        int places;
        const char* text;
    };
    const Case cases[] = {
        {0.45f, 1, "0.5"},   {2.5f, 0, "3"},
        {-2.5f, 0, "-3"},    {0.1f, 3, "0.100"},
        {1.005f, 2, "1.01"}, {123456.789f, 2, "123,456.79"},
        {-0.0f, 1, "0.0"},   {16777216.0f, 0, "16,777,216"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Culture::formatFixed(c.value, c.places), c.text)
            << c.value << " with " << c.places << " places";
    // The same number widened by hand reads as 0.449999988 and rounds down, so the float overload
    // must not simply forward to the double one.
    EXPECT_EQ(Culture::formatFixed(static_cast<double>(0.45f), 1), "0.4");
}

TEST(CultureTest, FormatFixedNamesNonFiniteValues) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The places are ignored for these values, and NaN shows no sign even when negated. The
    // parsers below reject "NaN", so this text is for display and does not read back.
    EXPECT_EQ(Culture::formatFixed(nan, 2), "NaN");
    EXPECT_EQ(Culture::formatFixed(-nan, 2), "NaN");
    EXPECT_EQ(Culture::formatFixed(inf, 2), "Infinity");
    EXPECT_EQ(Culture::formatFixed(-inf, 0), "-Infinity");
    EXPECT_EQ(Culture::formatFixed(static_cast<float>(nan), 1), "NaN");
    EXPECT_EQ(Culture::formatFixed(static_cast<float>(-inf), 1), "-Infinity");
}

TEST(CultureTest, FormatFixedShowsLargestDoubleInFull) {
    std::string text = Culture::formatFixed(std::numeric_limits<double>::max(), 1);
    // The shortest text has 17 significant digits, 17976931348623157; the rest of the 309 are
    // zeros.
    EXPECT_EQ(text.rfind("179,769,313,486,231,570,000,", 0), 0u) << text;
    // 309 digits leave 102 full groups of three behind the first one, so the text has 413
    // characters in all. Any buffer used for formatting must hold that many.
    EXPECT_EQ(text.size(), 309u + 102u + 2u) << text;  // digits, separators, ".0"
    EXPECT_EQ(text.substr(text.size() - 6), ",000.0");
}

namespace {

// Values are stored as double; the float test narrows them before comparing.
struct Accepted {
    std::string_view text;
    double value;
};

// Only text with an exact binary value or an unambiguous nearest double, so EXPECT_EQ is exact.
const Accepted acceptedFloating[] = {
    {"0", 0.0},
    {"42", 42.0},
    {"-42", -42.0},
    {"+42", 42.0},
    {"007", 7.0},
    {"3.5", 3.5},
    {"  3.5\t\r\n", 3.5},
    {"\n-0.25 ", -0.25},
    {".5", 0.5},
    {"5.", 5.0},
    {"-.5", -0.5},
    {"1e3", 1000.0},
    {"1E3", 1000.0},
    {"2.5e+2", 250.0},
    {"25e-1", 2.5},
    {"0.1", 0.1},
    {"123456.789", 123456.789},
    {"1e-310", 1e-310},  // subnormal
};

// Covers missing digits, repeated signs, names of non-finite values, hexadecimal, trailing text,
// inner blanks, unfinished exponents and values too large for a double. Grouped text such as
// "1,000" is refused as well, so output formatted with thousands separators cannot be parsed back.
const std::string_view rejectedFloating[] = {
    "",         "   ",      "+",
    "-",        ".",        "-.",
    "+-1",      "--1",      "1-",
    "1,000",    "1,5",      "inf",
    "INF",      "-inf",     "+Infinity",
    "infinity", "nan",      "NaN",
    "-nan",     "NAN(123)", "0x10",
    "0X1p3",    "12abc",    "1 2",
    "1..2",     "1.2.3",    "1e",
    "1e+",      "1e-",      "e5",
    ".e5",      "1e5.5",    "1e 5",
    "1\v",      "\f1",      "1_000",
    "\xd9\xa1",  // vertical tab and form feed are not trimmed; an Arabic-Indic one
    "1e309",    "-1e309",   "1e99999999999999999999",
};

}  // namespace

TEST(CultureTest, ParseDoubleAcceptsPlainDecimalNumbers) {
    for (const auto& c : acceptedFloating) {
        auto parsed = Culture::parseDouble(c.text);
        // Asserted rather than expected, because the next line dereferences the optional.
        ASSERT_TRUE(parsed.has_value()) << "'" << c.text << "'";
        EXPECT_EQ(*parsed, c.value) << "'" << c.text << "'";
    }
    // -0.0 equals 0.0 in a comparison, so only the sign bit shows that the minus was kept.
    EXPECT_TRUE(std::signbit(*Culture::parseDouble("-0")));
    // The largest double is still accepted, whereas 1e309 in the rejected table is not.
    EXPECT_EQ(Culture::parseDouble("1.7976931348623157e308"), std::numeric_limits<double>::max());
}

TEST(CultureTest, ParseDoubleRejectsEverythingElse) {
    for (auto text : rejectedFloating)
        EXPECT_EQ(Culture::parseDouble(text), std::nullopt) << "'" << text << "'";
    // An embedded NUL must not end the text early.
    EXPECT_EQ(Culture::parseDouble(std::string_view("1\0"
                                                    "5",
                                                    3)),
              std::nullopt);
}

TEST(CultureTest, ParseReadsValuesTooSmallToRepresentAsZero) {
    // Underflow succeeds with zero, unlike overflow, which yields nullopt. A parser that reports
    // both as out of range has to tell them apart.
    auto tiny = Culture::parseDouble("1e-400");
    ASSERT_TRUE(tiny.has_value());
    EXPECT_EQ(*tiny, 0.0);
    // The exponent itself is too long for a 64-bit integer, so the direction of the overflow must
    // be found without reading it as one. The minus sign survives on the zero.
    auto negativeTiny = Culture::parseDouble("-0.0001e-99999999999999999999");
    ASSERT_TRUE(negativeTiny.has_value());
    EXPECT_EQ(*negativeTiny, 0.0);
    EXPECT_TRUE(std::signbit(*negativeTiny));
    EXPECT_EQ(Culture::parseFloat("1e-50"), 0.0f);
    // Many digits before the point make it large, however small the exponent looks.
    EXPECT_EQ(Culture::parseFloat("1000000000000e30"), std::nullopt);
}

TEST(CultureTest, ParseFloatRoundsOnceAndRejectsOverflow) {
    for (const auto& c : acceptedFloating) {
        if (c.text == "1e-310") continue;  // below float's range
        auto parsed = Culture::parseFloat(c.text);
        ASSERT_TRUE(parsed.has_value()) << "'" << c.text << "'";
        // The table's values round to the same float directly or by way of double, so the cast is
        // a fair reference here. The last check below uses a number for which that does not hold.
        EXPECT_EQ(*parsed, static_cast<float>(c.value)) << "'" << c.text << "'";
    }
    for (auto text : rejectedFloating)
        EXPECT_EQ(Culture::parseFloat(text), std::nullopt) << "'" << text << "'";

    // Just under the largest float, so it must still be accepted.
    EXPECT_EQ(Culture::parseFloat("3.4e38"), 3.4e38f);
    EXPECT_EQ(Culture::parseFloat("1e39"), std::nullopt);
    EXPECT_EQ(Culture::parseFloat("-1e39"), std::nullopt);
    // 1.00000005960464477539 lies exactly halfway between two floats when rounded through a
    // double first (a double-rounding fault); read directly it is just above the half.
    EXPECT_EQ(Culture::parseFloat("1.000000059604644775390625001"), 1.00000012f);
}

TEST(CultureTest, ParseIntegersAcceptOnlySignAndDigits) {
    struct Case {
        std::string_view text;
        std::optional<long long> value;
    };
    // Leading zeros stay decimal, so "0042" is 42 and not octal. The magnitude of LLONG_MIN is one
    // more than LLONG_MAX, so the limit depends on the sign. Text like "1.0" or "1e3" is refused
    // even though its value is whole.
    const Case cases[] = {
        {"0", 0},
        {"-0", 0},
        {"+5", 5},
        {" -12 ", -12},
        {"\t0042\r\n", 42},
        {"9223372036854775807", LLONG_MAX},
        {"-9223372036854775808", LLONG_MIN},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"-+1", std::nullopt},
        {"--1", std::nullopt},
        {"1.0", std::nullopt},
        {"1.", std::nullopt},
        {"1e3", std::nullopt},
        {"1,000", std::nullopt},
        {"0x10", std::nullopt},
        {"12abc", std::nullopt},
        {"1 2", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Culture::parseInt64(c.text), c.value) << "'" << c.text << "'";
}

TEST(CultureTest, ParseIntRejectsValuesOutsideInt) {
    struct Case {
        std::string_view text;
        std::optional<int> value;
    };
    // 2147483648 fits in 64 bits but not in int. It has to be refused, since narrowing it would
    // commonly wrap to INT_MIN.
    const Case cases[] = {
        {"2147483647", INT_MAX},      {"-2147483648", INT_MIN},      {"+2147483647", INT_MAX},
        {"2147483648", std::nullopt}, {"-2147483649", std::nullopt}, {"52", 52},
        {"5 2", std::nullopt},        {"5.2", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Culture::parseInt(c.text), c.value) << "'" << c.text << "'";
}

// A desktop with a German locale uses "," as its decimal point; neither display nor parsing may follow it.
class CultureLocaleTest : public ::testing::Test {
protected:
    // A null locale only queries the current one. The returned pointer belongs to the C library
    // and a later setlocale may overwrite it, so the name is copied into a string.
    void SetUp() override { saved_ = std::setlocale(LC_ALL, nullptr); }
    // GoogleTest also runs this after a skipped or failed body, so the German locale does not leak
    // into other tests.
    void TearDown() override { std::setlocale(LC_ALL, saved_.c_str()); }

private:
    std::string saved_;
};

TEST_F(CultureLocaleTest, IgnoresTheProcessLocale) {
    // Systems spell the encoding differently, so both names are tried. A failed setlocale returns
    // null and leaves the locale as it was.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr && std::setlocale(LC_ALL, "de_DE.utf8") == nullptr)
        GTEST_SKIP() << "no German locale installed";
    EXPECT_EQ(Culture::parseDouble("1.5"), 1.5);
    EXPECT_EQ(Culture::parseFloat("-2.25e1"), -22.5f);
    // In German "1,5" is one and a half and "1.000" is a thousand; both must be refused here as
    // they are under any other locale.
    EXPECT_EQ(Culture::parseDouble("1,5"), std::nullopt);
    EXPECT_EQ(Culture::parseInt("1.000"), std::nullopt);
    EXPECT_EQ(Culture::formatFixed(1234.5678, 2), "1,234.57");
    EXPECT_EQ(Culture::formatFixed(0.45f, 1), "0.5");
    EXPECT_EQ(Culture::formatInt(-1234567), "-1,234,567");
}
