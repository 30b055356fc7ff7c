/*
 * Checks that a rule value keeps its kind, number or text, and that a number's text parses back to
 * the same double.
 */
#include "platform/tourney/RuleValue.h"

#include <gtest/gtest.h>

#include "engine/base/Culture.h"

using platform::RuleValue;

TEST(RuleValueTest, NumbersReadAsTextGiveBackTheSameDouble) {
    struct Case {
        double number;
        const char* text;
    };
    // The last number is 12.6f widened to a double; shortened to "12.6" it would parse to a
    // different value.
    const Case cases[] = {
        {300, "300"},    {0.1, "0.1"}, {-2.5, "-2.5"},
        {1e21, "1e+21"}, {0, "0"},     {12.600000381469727, "12.600000381469727"},
    };
    for (const auto& c : cases) {
        auto value = RuleValue::number(c.number);
        EXPECT_EQ(value.toText(), c.text) << c.number;
        EXPECT_EQ(engine::Culture::parseDouble(value.toText()), c.number) << c.text;
    }
}

TEST(RuleValueTest, TextsStayTextsAndNumbersStayNumbers) {
    auto text = RuleValue::text("300");
    auto number = RuleValue::number(300);
    EXPECT_TRUE(text.isText());
    EXPECT_FALSE(text.isNumber());
    EXPECT_EQ(text.asText(), "300");
    // asNumber does not parse a text, so "300" gives 0; toText is where both kinds agree.
    EXPECT_EQ(text.asNumber(), 0.0);
    EXPECT_TRUE(number.isNumber());
    EXPECT_EQ(number.asText(), "");
    EXPECT_NE(text, number);
    EXPECT_EQ(text.toText(), number.toText());
}
