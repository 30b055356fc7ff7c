/*
 * Checks the text form of a version: the minor number is padded with zeros to two digits, not
 * counting a minus sign, so 5 gives 05 and -3 gives -03.
 */
#include "app/config/AppVersion.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct VersionCase {
    int32_t major, minor, build;
    const char* text;
};

TEST(AppVersionTest, TheMinorNumberTakesAtLeastTwoDigits) {
    const VersionCase cases[] = {
        {1, 5, 37, "1.05 (37)"}, {1, 123, 37, "1.123 (37)"},
        {1, 10, 0, "1.10 (0)"},  {0, 0, 1, "0.00 (1)"},
        {2, -3, 4, "2.-03 (4)"}, {1, std::numeric_limits<int32_t>::min(), 1, "1.-2147483648 (1)"},
    };
    for (const auto& c : cases) EXPECT_EQ(app::AppVersion(c.major, c.minor, c.build).ToString(), c.text);
}

}  // namespace
