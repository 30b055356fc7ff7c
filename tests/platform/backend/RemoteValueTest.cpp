/*
 * Tests how a configuration value stored as one type is read as another. Conversions do not throw
 * in these cases: text that is no number, or a number too large for the target, reads as zero. A
 * value also carries the source it came from, and a default-constructed one is static and zero.
 */
#include "platform/backend/RemoteValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using platform::ConfigValue;
using platform::RemoteValue;
using platform::ValueSource;

TEST(RemoteValueTest, EveryStoredTypeConvertsToEveryReadType) {
    struct Case {
        ConfigValue stored;
        bool asBool;
        int64_t asInt64;
        double asDouble;
        std::string asText;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Doubles are cut towards zero, so -2.75 reads as -2, and 1e300 does not fit an int64 and
    // gives 0. 9007199254740993 is 2^53 + 1, which a double cannot hold, so it reads as
    // 9007199254740992.0. Text is true only for certain words and "1": "0.5" is false although the
    // number 0.125 is true. A decimal comma is not accepted.
    const Case cases[] = {
        {true, true, 1, 1.0, "true"},
        {false, false, 0, 0.0, "false"},
        {int64_t{-42}, true, -42, -42.0, "-42"},
        {int64_t{0}, false, 0, 0.0, "0"},
        {int64_t{9007199254740993}, true, 9007199254740993, 9007199254740992.0, "9007199254740993"},
        {0.125, true, 0, 0.125, "0.125"},
        {-2.75, true, -2, -2.75, "-2.75"},
        {0.1, true, 0, 0.1, "0.1"},
        {1e300, true, 0, 1e300, "1e+300"},
        {std::string("0.5"), false, 0, 0.5, "0.5"},
        {std::string(" 12 "), false, 12, 12.0, " 12 "},
        {std::string("1.9e2"), false, 190, 190.0, "1.9e2"},
        {std::string("0,5"), false, 0, 0.0, "0,5"},
        {std::string("TRUE"), true, 0, 0.0, "TRUE"},
        {std::string("yes"), true, 0, 0.0, "yes"},
        {std::string("1"), true, 1, 1.0, "1"},
        {std::string("off"), false, 0, 0.0, "off"},
        {std::string("nan"), false, 0, 0.0, "nan"},
        {std::string(""), false, 0, 0.0, ""},
    };
    for (const auto& c : cases) {
        RemoteValue v(c.stored, ValueSource::Remote);
        std::string what = v.asText();
        EXPECT_EQ(v.asBool(), c.asBool) << what;
        EXPECT_EQ(v.asInt64(), c.asInt64) << what;
        EXPECT_EQ(v.asDouble(), c.asDouble) << what;
        EXPECT_EQ(v.asText(), c.asText);
    }
    // Kept out of the table because NaN is not equal to itself, so the equality check there would
    // fail.
    RemoteValue notANumber(nan, ValueSource::Default);
    EXPECT_FALSE(notANumber.asBool());
    EXPECT_EQ(notANumber.asInt64(), 0);
    EXPECT_TRUE(std::isnan(notANumber.asDouble()));
}

TEST(RemoteValueTest, AStaticValueIsZeroOfEveryType) {
    RemoteValue v;
    EXPECT_EQ(v.source(), ValueSource::Static);
    EXPECT_FALSE(v.asBool());
    EXPECT_EQ(v.asInt64(), 0);
    EXPECT_EQ(v.asDouble(), 0.0);
    EXPECT_EQ(v.asText(), "");
}
