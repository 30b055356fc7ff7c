/*
 * Checks how form text is escaped, first one value at a time and then as whole name=value pairs
 * joined by "&".
 */
#include "engine/net/WebForm.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(WebFormTest, EncodesLikeABrowserForm) {
    struct Case {
        const char* text;
        const char* encoded;
    };
    // Escaping works on UTF-8 bytes, not characters: "ü" is two bytes and gives two escapes, "日"
    // is three and gives three.
    const Case cases[] = {
        {"plain-Text_1.*", "plain-Text_1.*"},
        {"a b", "a+b"},
        {"a+b", "a%2Bb"},
        {"k=v&x", "k%3Dv%26x"},
        {"100%", "100%25"},
        {"ü", "%C3%BC"},
        {"日", "%E6%97%A5"},
        {"/?#~", "%2F%3F%23%7E"},
        {"line\nbreak", "line%0Abreak"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(WebForm::encodeComponent(c.text), c.encoded) << c.text;
}

TEST(WebFormTest, KeepsFieldOrderAndEncodesNamesToo) {
    WebForm form;
    form.add("z field", "1");
    form.add("a&b", "x=y");
    form.add("empty", "");
    EXPECT_EQ(form.encoded(), "z+field=1&a%26b=x%3Dy&empty=");
    EXPECT_EQ(WebForm{}.encoded(), "");
}

}  // namespace
}  // namespace engine
