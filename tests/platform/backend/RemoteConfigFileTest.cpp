/*
 * Tests the reader that turns a JSON file into typed configuration values. Parsing takes one flat
 * object whose values are booleans, numbers or text; anything else, like a file that cannot be
 * read, yields a failure with a reason and no values.
 */
#include "platform/backend/RemoteConfigFile.h"

#include <gtest/gtest.h>

#include "support/TempFolder.h"

using platform::ConfigValue;
using platform::ConfigValues;
using platform::RemoteConfigFile;

TEST(RemoteConfigFileTest, EachJsonTypeBecomesItsConfigType) {
    auto got = RemoteConfigFile::parse(
        R"({"xpromo_Spider": 0.5, "whole": 3, "big": 18446744073709551615, "neg": -7, "on": true,
            "title": "Golf", "asDecimal": 2.0})",
        "remote.json");
    ASSERT_TRUE(got.success) << got.reason;
    // The number's spelling decides its type: 3 becomes an integer while 2.0 stays a double.
    // 18446744073709551615 is beyond the int64 range, so it is stored as a double instead of
    // wrapping to a negative number.
    ConfigValues expected{{"xpromo_Spider", 0.5}, {"whole", int64_t{3}}, {"big", 18446744073709551615.0},
                          {"neg", int64_t{-7}},   {"on", true},          {"title", std::string("Golf")},
                          {"asDecimal", 2.0}};
    EXPECT_EQ(got.values, expected);
}

TEST(RemoteConfigFileTest, BadFilesAreFailuresWithAReasonNeverExceptions) {
    engine::test::TempFolder dir;
    struct Case {
        const char* content;  // nullptr: no file at all
        const char* reason;
    };
    const Case cases[] = {
        {nullptr, "remote configuration file not found: "},
        {"", "is not valid JSON (near byte"},
        {"{\"a\": 1,}", "is not valid JSON (near byte"},
        {"{\"a\": 0.5", "is not valid JSON"},
        {"[1, 2]", "must hold one JSON object"},
        {"\"text\"", "must hold one JSON object"},
        {"{\"a\": 1, \"nested\": {\"b\": 2}}", "the value of 'nested' must be a boolean, a number or text"},
        {"{\"list\": [1]}", "the value of 'list'"},
        {"{\"gone\": null}", "the value of 'gone'"},
    };
    for (const auto& c : cases) {
        auto file = dir / "remote.json";
        // Clears the previous case's file, so that the nullptr case really finds none.
        std::filesystem::remove(file);
        if (c.content) engine::test::writeBytes(file, c.content);
        auto got = RemoteConfigFile::read(file);
        EXPECT_FALSE(got.success) << (c.content ? c.content : "(missing)");
        // One bad entry rejects the whole file: "a" is valid beside "nested", yet it is not
        // returned.
        EXPECT_TRUE(got.values.empty());
        EXPECT_NE(got.reason.find(c.reason), std::string::npos) << got.reason;
    }
    // A folder at the path must also end in a failure, not a filesystem exception.
    std::filesystem::create_directories(dir / "folder.json");
    EXPECT_FALSE(RemoteConfigFile::read(dir / "folder.json").success);
    EXPECT_FALSE(RemoteConfigFile::read("").success);
}
