/*
 * Runs well-formed and malformed byte strings through Utf8::next one step at a time, then compares
 * the result with Utf8::decode and with a round trip through Utf8::encode.
 */
#include "engine/base/Utf8.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Utf8Test, ReadsWellFormedCodePointsAndStepsOverEachMalformedByte) {
    struct Case {
        const char* what;
        std::string bytes;
        std::u32string decoded;  // malformed bytes dropped
        size_t malformed;
    };
    const Case cases[] = {
        {"ASCII", "ab", U"ab", 0},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x82\xA1", U"\u00E9\u20AC\U0001F0A1", 0},
        {"overlong slash", "\xC0\xAFx", U"x", 2},
        {"surrogate", "\xED\xA0\x80x", U"x", 3},
        {"past U+10FFFF", "\xF4\x90\x80\x80", U"", 4},
        {"cut short", "a\xE2\x82", U"a", 2},
        {"stray continuation",
         "\x80"
         "b",
         U"b", 1},
        {"bad continuation", "\xC3(", U"(", 1},
    };
    for (const auto& c : cases) {
        std::u32string read;
        size_t malformed = 0, i = 0;
        while (i < c.bytes.size()) {
            size_t before = i;
            auto cp = Utf8::next(c.bytes, i);
            // Fatal on purpose: if next left i where it was, the loop would not end.
            ASSERT_GT(i, before) << c.what;
            if (cp) {
                read.push_back(*cp);
            } else {
                ++malformed;
                // A malformed sequence is given up one byte at a time. For C0 AF 78 that makes two
                // malformed steps, after which the x is still read.
                EXPECT_EQ(i, before + 1) << c.what;
            }
        }
        EXPECT_EQ(read, c.decoded) << c.what;
        EXPECT_EQ(malformed, c.malformed) << c.what;
        EXPECT_EQ(Utf8::decode(c.bytes), c.decoded) << c.what;
        EXPECT_EQ(Utf8::decode(Utf8::encode(c.decoded)), c.decoded) << c.what;
    }
}
