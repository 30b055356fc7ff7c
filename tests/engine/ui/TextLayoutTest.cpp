/*
 * Checks how marked-up text is broken into lines, aligned, truncated and shrunk. The exact cases
 * use a font that fails to load and so falls back to simple fixed metrics, which lets expected
 * widths be worked out by hand. Kerning, bold widths and replacement glyphs need real faces and
 * use the system fonts. Text goes through the parser and the layout step in one helper, and a
 * second helper turns the result into a short string for comparison.
 */
#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/Font.h"

using namespace engine;

namespace {

// As a width or height this takes the limit away: text does not wrap, or lines are not limited in
// number.
constexpr float unbounded = std::numeric_limits<float>::infinity();

// Stand-in metrics make every width exact: at size 10 each character is 6 units wide and
// each line 12 units high, 8 above the baseline.
struct StandIn {
    // The font must be declared before the struct that stores its address, since members are
    // initialised in order. Both faces point to this one font, so bold text is as wide as regular
    // text here. A copied StandIn would still point into the one it was copied from.
    Font font{"/no/such/font.ttf"};
    TextFonts fonts{&font, &font};
};

// Runs joined by "|" (bold ones in braces), lines by " / ".
std::string describe(const TextLayout& layout) {
    std::string out;
    for (size_t l = 0; l < layout.lines.size(); ++l) {
        // The separator goes before each line but the first, so an empty line shows as nothing
        // between two separators: "ab /  / cd".
        if (l) out += " / ";
        for (size_t r = 0; r < layout.lines[l].runs.size(); ++r) {
            const LaidRun& run = layout.lines[l].runs[r];
            if (r) out += "|";
            out += run.bold ? "{" + run.text + "}" : run.text;
        }
    }
    return out;
}

TextLayout layOut(const TextFonts& fonts, std::string_view text, Vec2 area, TextFormat format = {}) {
    // A format left at the default size is laid out at 10, where a character is 6 wide. A caller
    // that passes the default size on purpose gets 10 as well.
    if (format.fontSize == TextFormat{}.fontSize) format.fontSize = 10.0f;
    // The parser is given the size after that replacement, so the sizes of the runs and of the
    // format agree.
    return TextLayout::compute(RichText::parse(text, Color::white(), format.fontSize), area, format, fonts);
}

}  // namespace

TEST(TextLayoutTest, WrapsWordsAtTheWidthAndBreaksWordsLongerThanALine) {
    struct Case {
        const char* text;
        float width;
        const char* expected;
    };
    // Widths are multiples of 6. "ab cd" needs 5 x 6 = 30, so 29.9 already breaks it. A width of
    // 24 holds four characters, so ten letters split into 4, 4 and 2. A word too long for a line
    // still starts on a new one before it is split, as "ab abcdefgh" shows, and a change of color
    // inside a word is not a place to break: "ab" and "cdefgh" are split after four letters
    // together.
    const Case cases[] = {
        {"one two three", 60, "one two / three"},
        {"ab cd", 30, "ab cd"},  // exactly as wide as the line
        {"ab cd", 29.9f, "ab / cd"},
        {"ab   cd", 18, "ab / cd"},  // the spaces at a break are dropped
        {"  ab", 60, "  ab"},        // those that start a line of the text are kept
        {"abcdefghij", 24, "abcd / efgh / ij"},
        {"ab abcdefgh", 24, "ab / abcd / efgh"},
        {"ab\ncd ef", 30, "ab / cd ef"},
        {"ab\n\ncd", 30, "ab /  / cd"},
        {"ab<br>cd ef gh", 30, "ab / cd ef / gh"},
        {"ab", 0, "a / b"},  // at least one character a line
        {"ab cd", unbounded, "ab cd"},
        {"ab <color=#FF0000>cd ef</color> gh", 30, "ab |cd / ef| gh"},
        {"<b>abc de</b>f g", 30, "{abc} / {de}|f g"},
        {"ab<color=#FF0000>cdefgh</color>", 24, "ab|cd / efgh"},
        {"", 30, ""},
    };
    StandIn s;
    // No case has more than three lines, 36 units high, so the height of 100 does not matter and
    // the width alone decides.
    for (const auto& c : cases)
        EXPECT_EQ(describe(layOut(s.fonts, c.text, {c.width, 100})), c.expected)
            << c.text << " in " << c.width;
}

TEST(TextLayoutTest, PlacesLinesByAlignmentWithoutTheSpacesTheyEndWith) {
    struct Case {
        Alignment alignment;
        float firstX, secondX, firstBaseline;
    };
    // "ab  " is 12 units wide (its spaces do not count), "abcd" 24, in a 60 x 40 box; the two
    // lines are 24 high.
    const Case cases[] = {
        {Alignment::UpperLeft, 0, 0, 8},       {Alignment::UpperCenter, 24, 18, 8},
        {Alignment::MiddleCenter, 24, 18, 16}, {Alignment::MiddleRight, 48, 36, 16},
        {Alignment::LowerLeft, 0, 0, 24},      {Alignment::LowerRight, 48, 36, 24},
    };
    StandIn s;
    for (const auto& c : cases) {
        TextFormat format;
        format.alignment = c.alignment;
        TextLayout layout = layOut(s.fonts, "ab  \nabcd", {60, 40}, format);
        ASSERT_EQ(layout.lines.size(), 2u);
        EXPECT_FLOAT_EQ(layout.lines[0].x, c.firstX) << static_cast<int>(c.alignment);
        EXPECT_FLOAT_EQ(layout.lines[1].x, c.secondX) << static_cast<int>(c.alignment);
        EXPECT_FLOAT_EQ(layout.lines[0].baseline, c.firstBaseline) << static_cast<int>(c.alignment);
        EXPECT_FLOAT_EQ(layout.lines[1].baseline, c.firstBaseline + 12) << static_cast<int>(c.alignment);
        // The fourth glyph lies three advances of 6 after the start of its line, so glyph
        // positions already include the alignment offset.
        EXPECT_FLOAT_EQ(layout.lines[1].runs[0].glyphs[3].x, c.secondX + 18)
            << "pen positions follow the line";
        // The size reported is that of the text, whatever the alignment, and not that of the 60 x
        // 40 box.
        EXPECT_FLOAT_EQ(layout.width, 24);
        EXPECT_FLOAT_EQ(layout.height, 24);
    }
}

TEST(TextLayoutTest, LineSpacingWidensTheGapsBetweenLinesOnly) {
    StandIn s;
    TextFormat format;
    format.lineSpacing = 1.5f;
    TextLayout layout = layOut(s.fonts, "a\nb\nc", {60, unbounded}, format);
    ASSERT_EQ(layout.lines.size(), 3u);
    EXPECT_FLOAT_EQ(layout.lines[1].baseline - layout.lines[0].baseline, 18);
    // Two gaps of 12 x 1.5 = 18 and the plain 12 of the last line make 48. Spacing applied to the
    // last line too would give 54.
    EXPECT_FLOAT_EQ(layout.height, 18 + 18 + 12);
}

TEST(TextLayoutTest, OverflowKeepsTruncatesOrShrinks) {
    struct Case {
        const char* name;
        TextOverflow overflow;
        const char* text;
        Vec2 area;
        float fontSizeMin;
        const char* expected;
        // A range, because shrinking may settle slightly under the exact limit. Cases that keep
        // their size or stop at the minimum use the same number twice.
        float minSize, maxSize;  // the size it settles on
    };
    // With 54 units a line holds nine characters, so "one two" fits but "one two three" and "three
    // four" do not. Three lines need 36 of the 30 units of height and two need 24, hence the two
    // lines kept by truncation. In the last case size 8 makes a character 4.8 wide, so 12 fit in
    // 60: the text takes two lines, 19.2 high, and spills out of the 12.
    const Case cases[] = {
        {"wrap keeps every line",
         TextOverflow::Wrap,
         "one two three four",
         {54, 30},
         2,
         "one two / three / four",
         10,
         10},
        {"truncate keeps the lines that fit whole",
         TextOverflow::Truncate,
         "one two three four",
         {54, 30},
         2,
         "one two / three",
         10,
         10},
        {"truncate keeps the first line at least",
         TextOverflow::Truncate,
         "one two three four",
         {54, 5},
         2,
         "one two",
         10,
         10},
        {"shrink leaves text that fits",
         TextOverflow::ShrinkToFit,
         "one two",
         {60, 12},
         2,
         "one two",
         10,
         10},
        // 16 characters on one line of 60 units: at most 6.25.
        {"shrink until it fits",
         TextOverflow::ShrinkToFit,
         "abcdefghij klmno",
         {60, 12},
         2,
         "abcdefghij klmno",
         6.24f,
         6.25f},
        // Broken in two the word would fit the height at size 10; it shrinks instead.
        {"shrink rather than break a word",
         TextOverflow::ShrinkToFit,
         "abcdefghijklmnop",
         {60, 24},
         2,
         "abcdefghijklmnop",
         6.24f,
         6.25f},
        {"shrink stops at the minimum and spills",
         TextOverflow::ShrinkToFit,
         "abcdefghij klmno pqrst",
         {60, 12},
         8,
         "abcdefghij / klmno pqrst",
         8,
         8},
    };
    StandIn s;
    for (const auto& c : cases) {
        TextFormat format;
        format.overflow = c.overflow;
        format.fontSizeMin = c.fontSizeMin;
        TextLayout layout = layOut(s.fonts, c.text, c.area, format);
        EXPECT_EQ(describe(layout), c.expected) << c.name;
        EXPECT_GE(layout.fontSize, c.minSize) << c.name;
        EXPECT_LE(layout.fontSize, c.maxSize) << c.name;
        // None of these texts has a size tag, so the runs must carry the settled size and not the
        // one they were parsed with.
        for (const auto& line : layout.lines)
            for (const auto& run : line.runs) EXPECT_FLOAT_EQ(run.size, layout.fontSize) << c.name;
    }
}

TEST(TextLayoutTest, ShrinkingScalesRelativeSizesAlike) {
    StandIn s;
    TextFormat format;
    format.overflow = TextOverflow::ShrinkToFit;
    format.fontSizeMin = 1;
    // At size s the first ten letters take 6s and the half-size ten take 3s. The line is full when
    // 9s = 60, so s is about 6.67, and its height of about 8 stays under 12.
    TextLayout layout = layOut(s.fonts, "abcdefghij<size=50%>klmnopqrst</size>", {60, 12}, format);
    ASSERT_EQ(layout.lines.size(), 1u);
    ASSERT_EQ(layout.lines[0].runs.size(), 2u);
    EXPECT_FLOAT_EQ(layout.lines[0].runs[1].size, layout.lines[0].runs[0].size / 2);
    EXPECT_NEAR(layout.width, 60.0f, 1e-3f) << "as large as fits";
}

TEST(TextLayoutTest, MeasuresWithTheFontsAdvancesAndKerning) {
    TextFonts fonts = TextFonts::system();
    // Stops the test if a face is not loaded, since the fixed fallback metrics would make the
    // comparisons below meaningless.
    ASSERT_TRUE(fonts.regular->loaded()) << fonts.regular->error();
    ASSERT_TRUE(fonts.bold->loaded()) << fonts.bold->error();
    const Font& font = *fonts.regular;
    uint32_t a = font.glyphFor(U'A'), v = font.glyphFor(U'V');
    // Without a negative kerning for this pair the checks below could not tell whether kerning is
    // used at all.
    ASSERT_LT(font.kerning(a, v), 0.0f) << "DejaVu Sans kerns A and V";

    TextLayout layout = layOut(fonts, "AV", {unbounded, unbounded}, TextFormat{20});
    ASSERT_EQ(layout.lines.size(), 1u);
    const auto& glyphs = layout.lines[0].runs[0].glyphs;
    ASSERT_EQ(glyphs.size(), 2u);
    // Advances and kerning are per unit of font size, hence the factor 20. Kerning moves the V to
    // the left, and the total width then adds the full advance of the V.
    EXPECT_FLOAT_EQ(glyphs[1].x, (font.advance(a) + font.kerning(a, v)) * 20);
    EXPECT_FLOAT_EQ(layout.width, (font.advance(a) + font.kerning(a, v) + font.advance(v)) * 20);

    // Bold is measured with the bold face: wider, so it wraps where regular text does not.
    float regular = layOut(fonts, "wide words", {unbounded, unbounded}, TextFormat{20}).width;
    // The measured width is given back as the limit, so text exactly that wide must not wrap
    // through rounding.
    EXPECT_EQ(describe(layOut(fonts, "wide words", {regular, unbounded}, TextFormat{20})), "wide words");
    EXPECT_EQ(describe(layOut(fonts, "<b>wide words</b>", {regular, unbounded}, TextFormat{20})),
              "{wide} / {words}");
}

TEST(TextLayoutTest, CharactersOutsideTheFontShowTheReplacementGlyph) {
    TextFonts fonts = TextFonts::system();
    const Font& font = *fonts.regular;
    ASSERT_TRUE(font.loaded());
    // These checks make sure that the font really lacks the character and has something to show in
    // its place. Otherwise the layout checks below would prove nothing.
    ASSERT_FALSE(font.hasGlyph(U'\U0010FFFD'));
    ASSERT_NE(font.replacementGlyph(), 0u) << "the font has a replacement character";
    ASSERT_EQ(font.glyphFor(U'\U0010FFFD'), font.replacementGlyph());
    EXPECT_GT(font.advance(font.replacementGlyph()), 0.2f);
    EXPECT_FALSE(font.render(font.replacementGlyph(), 20).alpha.empty()) << "it has ink";

    // A character the font lacks and a malformed byte both take the replacement's place.
    TextLayout layout = layOut(fonts,
                               "a\U0010FFFDb\xFF"
                               "c",
                               {unbounded, unbounded}, TextFormat{20});
    // The byte 0xFF cannot occur in valid UTF-8. The literal is split after it because "c" is a
    // hex digit and would be read as part of the escape.
    ASSERT_EQ(layout.lines.size(), 1u);
    const auto& glyphs = layout.lines[0].runs[0].glyphs;
    // Five glyphs: "a", the replacement, "b", the replacement and "c". The bad byte takes one
    // place and does not swallow the "c" after it.
    ASSERT_EQ(glyphs.size(), 5u);
    EXPECT_EQ(glyphs[1].glyph, font.replacementGlyph());
    EXPECT_EQ(glyphs[3].glyph, font.replacementGlyph());
    EXPECT_EQ(glyphs[2].glyph, font.glyphFor(U'b'));
    EXPECT_NEAR(glyphs[2].x - glyphs[1].x, font.advance(font.replacementGlyph()) * 20, 0.5f);
}

TEST(TextLayoutTest, StandInMetricsLayOutTheSameEveryTime) {
    StandIn s;
    // The path leads to no font, so the font reports an error and draws no ink, yet it still gives
    // glyphs and widths to lay out with.
    EXPECT_FALSE(s.font.loaded());
    EXPECT_FALSE(s.font.error().empty());
    EXPECT_TRUE(s.font.render(s.font.glyphFor(U'a'), 20).alpha.empty());
    TextLayout first = layOut(s.fonts, "stand-in <b>metrics</b> wrap\U0010FFFD", {70, 40});
    TextLayout second = layOut(s.fonts, "stand-in <b>metrics</b> wrap\U0010FFFD", {70, 40});
    EXPECT_EQ(first, second);
    EXPECT_EQ(describe(first), "stand-in / {metrics} / wrap\U0010FFFD");
    EXPECT_FLOAT_EQ(first.lines[2].width, 30);
}
