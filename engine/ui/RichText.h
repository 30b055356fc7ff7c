#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// A stretch of text in one style.
struct TextRun {
    std::string text;
    Color color;
    float size = 0.0f;
    bool bold = false;
    bool operator==(const TextRun&) const = default;
};

struct TextLine {
    std::vector<TextRun> runs;  // empty for a blank line
    bool operator==(const TextLine&) const = default;
};

// The markup labels understand: <color=#RRGGBB> or <color=#RRGGBBAA> ... </color>,
// <size=N%> ... </size> (N percent of the label's size), <b> ... </b> for the bold face,
// <br> and "\n" for line breaks.
// Tags nest. Anything else that looks like a tag, a malformed one, or a closing tag with
// nothing open, stays in the text as written.
class RichText {
public:
    static std::vector<TextLine> parse(std::string_view text, Color baseColor, float baseSize,
                                       bool richText = true, bool baseBold = false);
    // The text without markup, lines joined by "\n".
    static std::string plainText(const std::vector<TextLine>& lines);
};

}  // namespace engine
