/*
 * Checks that a text label lays its text out again after a change to its rectangle or format, and
 * that the size it asks for is enough to hold its text. The tests set a property and then read the
 * layout straight away, with no scene step between, so a layout left over from before the setter
 * would show up as a mismatch.
 */
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include "tests/support/UiScene.h"

using namespace engine;
using testing_support::UiScene;

namespace {

// Joins the text of the runs and puts " / " between lines, so a test can compare line breaks as
// one string. Styles are left out.
std::string plain(const TextLayout& layout) {
    std::string out;
    for (size_t l = 0; l < layout.lines.size(); ++l) {
        if (l) out += " / ";
        for (const auto& run : layout.lines[l].runs) out += run.text;
    }
    return out;
}

struct LabelScene : UiScene {
    TextLabel& label(std::string text, Vec2 size, float fontSize = 20.0f) {
        auto& l = rect("label", {200, 200}, size).addComponent<TextLabel>();
        l.setText(std::move(text));
        l.setFontSize(fontSize);
        return l;
    }
};

}  // namespace

TEST(TextLabelTest, LaysOutAgainWhenItsRectangleOrFormatChanges) {
    LabelScene s;
    TextLabel& label = s.label("three short words", {1000, 100});
    EXPECT_EQ(plain(label.layout()), "three short words");
    float oneLine = label.layout().width;

    // Sizes are taken as shares of the measured one-line width, so the test does not depend on the
    // exact metrics of the font.
    label.rectTransform()->setSizeDelta({oneLine * 0.7f, 100});
    EXPECT_EQ(plain(label.layout()), "three short / words");

    label.setAlignment(Alignment::UpperRight);
    const LaidLine& second = label.layout().lines[1];
    EXPECT_FLOAT_EQ(second.x + second.width, oneLine * 0.7f);

    label.setColor(Color{1, 0, 0, 1});
    EXPECT_EQ(label.layout().lines[0].runs[0].color, (Color{1, 0, 0, 1}));

    label.setFontStyle(FontStyle::Bold);
    EXPECT_TRUE(label.layout().lines[0].runs[0].bold);

    // The gap is measured at the default spacing first, as the base for the doubled one.
    float before = label.layout().lines[1].baseline - label.layout().lines[0].baseline;
    label.setLineSpacing(2.0f);
    EXPECT_FLOAT_EQ(label.layout().lines[1].baseline - label.layout().lines[0].baseline, 2 * before);

    // Back to single spacing, so that a height of 50 holds two lines of size 20 but not the third.
    label.setLineSpacing(1.0f);
    label.rectTransform()->setSizeDelta({oneLine * 0.4f, 50});
    EXPECT_EQ(plain(label.layout()), "three / short / words");
    label.setOverflow(TextOverflow::Truncate);
    EXPECT_EQ(plain(label.layout()), "three / short");
    label.setOverflow(TextOverflow::ShrinkToFit);
    // A minimum of 1 keeps the lower limit from stopping the shrinking before the text fits.
    label.setFontSizeMin(1);
    EXPECT_LT(label.layout().fontSize, 20.0f);
    EXPECT_LE(label.layout().height, 50.001f);
}

TEST(TextLabelTest, SizedToItsPreferredSizeItKeepsItsLines) {
    // Kerned pairs, bold, mixed sizes and a trailing space: a label exactly as wide as it
    // asks must not wrap any of them.
    const char* texts[] = {"AVATAR Type", "<b>Bold</b> and <size=150%>big</size>", "Score 1,250 ",
                           "Two\nlines"};
    for (const char* text : texts) {
        LabelScene s;
        TextLabel& label = s.label(text, {1, 1}, 23.0f);
        // Measured while the rectangle is still 1 x 1, so the answer must not depend on the
        // current size.
        float width = label.preferredWidth();
        label.rectTransform()->setSizeDelta({width, label.preferredHeight(width)});
        const TextLayout& layout = label.layout();
        EXPECT_EQ(layout.lines.size(), label.lines().size()) << text;
        EXPECT_FLOAT_EQ(layout.width, width) << text;
        EXPECT_FLOAT_EQ(layout.height, label.preferredHeight(width)) << text;
    }

    LabelScene s;
    TextLabel& label = s.label("one two three four five six", {1, 1});
    float width = label.preferredWidth();
    label.setOverflow(TextOverflow::Truncate);
    // More than 2.5 times the one-line height means that the text took at least three lines.
    EXPECT_GT(label.preferredHeight(width / 3), 2.5f * label.preferredHeight(width))
        << "the preferred height wraps at the width asked, whatever the overflow rule";
}
