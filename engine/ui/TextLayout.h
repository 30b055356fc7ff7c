#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/RichText.h"

namespace engine {

class Font;

enum class FontStyle { Normal, Bold };

// What a label does with wrapped text that is taller than its rectangle.
enum class TextOverflow {
    Wrap,      // every line is kept; the block spills past the rectangle the way it is aligned
    Truncate,  // only the lines that fit whole are kept, and always the first
    // The largest size from fontSizeMin up to fontSize at which every line fits and no word
    // has to be broken; at the minimum, what still does not fit spills as with Wrap.
    ShrinkToFit,
};

// The faces text is set in.
struct TextFonts {
    const Font* regular = nullptr;
    const Font* bold = nullptr;

    const Font& of(bool isBold) const { return isBold ? *bold : *regular; }
    // The system's DejaVu Sans and DejaVu Sans Bold.
    static TextFonts system();
};

// How a label sets its text.
struct TextFormat {
    float fontSize = 14.0f;
    float fontSizeMin = 10.0f;
    Alignment alignment = Alignment::UpperLeft;
    float lineSpacing = 1.0f;  // times each line's own height, baseline to baseline
    TextOverflow overflow = TextOverflow::Wrap;
};

// A glyph's pen position on its line's baseline, from the rectangle's left edge.
struct LaidGlyph {
    uint32_t glyph = 0;
    float x = 0.0f;
    bool operator==(const LaidGlyph&) const = default;
};

// The part of a styled run that landed on one line.
struct LaidRun {
    std::string text;
    Color color;
    float size = 0.0f;  // after any shrinking
    bool bold = false;
    std::vector<LaidGlyph> glyphs;  // one for each character of `text`
    bool operator==(const LaidRun&) const = default;
};

struct LaidLine {
    std::vector<LaidRun> runs;  // empty for a blank line
    float x = 0.0f;             // left edge, from the rectangle's left edge
    float width = 0.0f;         // without the spaces it ends with
    float baseline = 0.0f;      // down from the rectangle's top edge
    float ascent = 0.0f;
    float descent = 0.0f;
    bool operator==(const LaidLine&) const = default;
};

// Text broken into lines and placed in a rectangle, measured with the fonts' own advances
// and kerning in label units. The one place where text is measured: labels, layout groups and
// every backend use its lines as they stand, so headless runs and the window break every line
// alike at any screen scale.
//
// Lines break at spaces; a word longer than a whole line breaks between characters. The spaces
// where a line breaks are dropped. Kerning applies between neighbours of the same face and size.
struct TextLayout {
    std::vector<LaidLine> lines;
    float width = 0.0f;     // the widest line
    float height = 0.0f;    // the first line's top to the last line's bottom
    float fontSize = 0.0f;  // the size used, below the format's when shrunk to fit
    bool operator==(const TextLayout&) const = default;

    // `text` as parsed at the format's font size. An infinite width never wraps; an infinite
    // height never truncates or shrinks.
    static TextLayout compute(const std::vector<TextLine>& text, Vec2 area, const TextFormat& format,
                              const TextFonts& fonts);
};

}  // namespace engine
