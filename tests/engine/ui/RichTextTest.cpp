/*
 * Checks how tagged text is split into lines of runs, each with its own colour, size and weight.
 * describe() flattens the parsed lines into one string, so a whole result can be compared with a
 * literal. Most tests call the parser directly; the last goes through a label, whose lines() must
 * reflect every setter called before it.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include "engine/ui/TextLabel.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {
const Color base = Color::white();
const Color red{1, 0, 0, 1};

// Lines written as runs "text|color hex|size", with "|b" for the bold face, lines separated by " / ".
std::string describe(const std::vector<TextLine>& lines) {
    std::string out;
    for (size_t l = 0; l < lines.size(); ++l) {
        // The separator comes before each line but the first, so an empty last line still shows,
        // as the trailing " / " of the "end" case.
        if (l) out += " / ";
        for (size_t r = 0; r < lines[l].runs.size(); ++r) {
            const auto& run = lines[l].runs[r];
            if (r) out += " + ";
            // The hex includes alpha, so opaque red reads FF0000FF. The size is cut to a whole
            // number, so a fraction would not show in a comparison.
            out += run.text + "|" + run.color.toHex(true) + "|" + std::to_string(static_cast<int>(run.size));
            if (run.bold) out += "|b";
        }
    }
    return out;
}
}  // namespace

TEST(RichTextTest, ParsesTheTagSubsetAndLeavesTheRestAsText) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Sizes are percentages of the base size: 150% of 20 gives 30. A colour without alpha digits
    // is opaque. Tags may overlap without nesting, since each closing tag ends only its own
    // attribute, and an opening tag without a closing one holds to the end. Upper-case, malformed
    // and unmatched closing tags stay in the text as written. The empty case would pass with no
    // lines as well as with one line without runs.
    const Case cases[] = {
        {"plain", "plain|FFFFFFFF|20"},
        {"a<color=#FF0000>b</color>c", "a|FFFFFFFF|20 + b|FF0000FF|20 + c|FFFFFFFF|20"},
        {"<color=#00FF0080>g</color>", "g|00FF0080|20"},
        {"<size=150%>big</size> x", "big|FFFFFFFF|30 +  x|FFFFFFFF|20"},
        {"<color=#FF0000><size=50%>s</size>r</color>", "s|FF0000FF|10 + r|FF0000FF|20"},
        {"one\ntwo<br>three", "one|FFFFFFFF|20 / two|FFFFFFFF|20 / three|FFFFFFFF|20"},
        {"end\n", "end|FFFFFFFF|20 / "},
        {"<b>bold</b> not", "bold|FFFFFFFF|20|b +  not|FFFFFFFF|20"},
        {"<color=#FF0000>r<b>rb</color>b</b>", "r|FF0000FF|20 + rb|FF0000FF|20|b + b|FFFFFFFF|20|b"},
        {"<b>b<size=50%>s</b>t</size>", "b|FFFFFFFF|20|b + s|FFFFFFFF|10|b + t|FFFFFFFF|10"},
        {"stray </b> tag", "stray </b> tag|FFFFFFFF|20"},
        {"<B>upper</B>", "<B>upper</B>|FFFFFFFF|20"},
        {"<color=red>x</color>", "<color=red>x</color>|FFFFFFFF|20"},
        {"<color=#GG0000>x", "<color=#GG0000>x|FFFFFFFF|20"},
        {"<size=abc%>x", "<size=abc%>x|FFFFFFFF|20"},
        {"stray </color> tag", "stray </color> tag|FFFFFFFF|20"},
        {"open <color=#FF0000", "open <color=#FF0000|FFFFFFFF|20"},
        {"a < b <color=#FF0000>c", "a < b |FFFFFFFF|20 + c|FF0000FF|20"},
        {"<<br>>", "<|FFFFFFFF|20 / >|FFFFFFFF|20"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(describe(RichText::parse(c.text, base, 20)), c.expected) << c.text;
}

TEST(RichTextTest, WithRichTextOffTagsAreTextButLineBreaksStillBreak) {
    auto lines = RichText::parse("<color=#FF0000>x</color>\ny", base, 12, false);
    EXPECT_EQ(describe(lines), "<color=#FF0000>x</color>|FFFFFFFF|12 / y|FFFFFFFF|12");
    // plainText() drops the styling and joins the lines with a newline, so a <br> comes back as
    // "\n".
    EXPECT_EQ(RichText::plainText(RichText::parse("a<color=#FF0000>b</color><br>c", base, 12)), "ab\nc");
}

TEST(RichTextTest, ABoldBaseStyleMakesEveryRunBold) {
    EXPECT_EQ(describe(RichText::parse("a<color=#FF0000>b</color>", base, 12, true, true)),
              "a|FFFFFFFF|12|b + b|FF0000FF|12|b");
    // With tags off, the bold comes from the base style alone and <b> stays as text.
    EXPECT_EQ(describe(RichText::parse("<b>a</b>", base, 12, false, true)), "<b>a</b>|FFFFFFFF|12|b");
}

TEST(RichTextTest, LabelReparsesWhenItsTextSizeOrColorChanges) {
    testing_support::TestEngine t;
    auto& label = t.scene().createRect("label").addComponent<TextLabel>();
    label.setText("a<size=200%>b</size>");
    // Set after the text, so the 200% run must follow the new size: 20, not twice the earlier one.
    label.setFontSize(10);
    EXPECT_EQ(describe(label.lines()), "a|FFFFFFFF|10 + b|FFFFFFFF|20");
    label.setColor(red);
    EXPECT_EQ(describe(label.lines()), "a|FF0000FF|10 + b|FF0000FF|20");
    label.setText("c");
    EXPECT_EQ(describe(label.lines()), "c|FF0000FF|10");
    label.setFontStyle(FontStyle::Bold);
    EXPECT_EQ(describe(label.lines()), "c|FF0000FF|10|b");
}
