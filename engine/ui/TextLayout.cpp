/*
 * Turns parsed lines into placed glyphs. measure() sizes each character, LineBreaker packs the
 * characters into lines of a given width, and breakLines() runs both over the whole text at one
 * size to make a Pass. compute() makes as many passes as it needs to settle the size, drops lines
 * when truncating, and aligns what is left. Until that last step, x counts from each line's own
 * left edge.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Utf8.h"
#include "engine/render/Font.h"
#include "engine/render/FontLibrary.h"

namespace engine {

namespace {

// Room for float rounding: a label sized to its preferred width must not wrap its own text.
constexpr float slack = 1e-3f;
// Halvings of the range between the minimum and the set size; the last is far below a pixel.
constexpr int shrinkSteps = 12;

// One character of a source line, measured.
struct Item {
    // Index into the source line's runs; place() opens a new LaidRun when it changes.
    size_t run;
    size_t begin, end;  // bytes of the run's text
    uint32_t glyph;
    const Font* font;
    float size;
    float advance;
    float kern;  // with the item before it, when both share face and size
    bool space;
};

// Font metrics are per unit of size, hence the multiplications. `scale` applies to each run's own
// size, so runs of different sizes shrink in proportion.
std::vector<Item> measure(const TextLine& line, float scale, const TextFonts& fonts) {
    std::vector<Item> items;
    for (size_t r = 0; r < line.runs.size(); ++r) {
        const TextRun& run = line.runs[r];
        const Font& font = fonts.of(run.bold);
        float size = run.size * scale;
        size_t i = 0;
        while (i < run.text.size()) {
            size_t begin = i;
            // Utf8::next moves i past the bytes it read, so begin to i is the item's text. What
            // does not decode is kept as an item with the replacement glyph.
            std::optional<char32_t> c = Utf8::next(run.text, i);
            uint32_t glyph = c ? font.glyphFor(*c) : font.replacementGlyph();
            float kern = 0.0f;
            // The neighbour may belong to another run: a change of color alone does not interrupt
            // kerning.
            if (!items.empty() && items.back().font == &font && items.back().size == size)
                kern = font.kerning(items.back().glyph, glyph) * size;
            // Only the plain space is a place to break; any other character counts as part of a
            // word.
            items.push_back(
                Item{r, begin, i, glyph, &font, size, font.advance(glyph) * size, kern, c == U' '});
        }
    }
    return items;
}

// Lines of one pass at one size, x from each line's own left edge, baselines not yet set.
struct Pass {
    std::vector<LaidLine> lines;
    std::vector<float> heights;  // each line's own height
    bool brokeWord = false;
};

// Packs one source line greedily and appends the results to the Pass. The pen, height and flags
// describe the line being built, and finish() resets them.
class LineBreaker {
public:
    LineBreaker(Pass& pass, const TextLine& source, float maxWidth)
        : pass_(pass), source_(source), maxWidth_(maxWidth) {}

    // Each turn takes the spaces i to s and the word s to e behind them. With width 10 and
    // characters 2 wide, "ab cde" puts "ab" at 0 to 4; " cde" would end at 12, so "cde" starts a
    // new line. Spaces that open a source line are kept.
    void run(const std::vector<Item>& items) {
        size_t i = 0, n = items.size();
        bool wrapped = false;  // the current line continues a longer one
        while (i < n) {
            size_t s = i;
            while (s < n && items[s].space) ++s;
            size_t e = s;
            while (e < n && !items[e].space) ++e;
            size_t from = wrapped && line_.runs.empty() ? s : i;
            if (e == s) {  // spaces that end the line
                // No width test: these spaces may pass the edge, since place() leaves them out of
                // the line's width.
                place(items, from, s);
                break;
            }
            if (end(items, from, e) <= maxWidth_ + slack) {
                place(items, from, e);
                hasWord_ = true;
            } else if (hasWord_) {
                // finish() clears hasWord_, so the retried word either fits the fresh line or is
                // split; it cannot come back here.
                finish();
                wrapped = true;
                // Resuming at the word drops the spaces at the break.
                i = s;
                continue;
            } else {
                // A word longer than the line: as many characters as fit, at least one a line.
                place(items, from, s);
                for (size_t k = s; k < e; ++k) {
                    // hasInk_ lets the first character through however narrow the line is, so the
                    // loop always advances. With width 5 and characters 2 wide, "abcdef" becomes
                    // "ab", "cd", "ef".
                    if (hasInk_ && end(items, k, k + 1) > maxWidth_ + slack) {
                        finish();
                        pass_.brokeWord = true;
                    }
                    place(items, k, k + 1);
                }
                // The word's tail counts as a word, so a following one that does not fit behind it
                // wraps.
                hasWord_ = true;
            }
            i = e;
        }
        // Runs for a source line without items too, which is how a blank line comes to be.
        finish();
    }

private:
    // Where the pen would stand after items [a, b) on the current line.
    float end(const std::vector<Item>& items, size_t a, size_t b) const {
        float x = pen_;
        // The first item on a line has no neighbour, so its kerning is skipped. place() does the
        // same; the two must agree or the width test would not match the result.
        bool first = line_.runs.empty();
        for (size_t k = a; k < b; ++k) {
            if (!first) x += items[k].kern;
            first = false;
            x += items[k].advance;
        }
        return x;
    }

    void place(const std::vector<Item>& items, size_t a, size_t b) {
        for (size_t k = a; k < b; ++k) {
            const Item& item = items[k];
            if (!line_.runs.empty()) pen_ += item.kern;
            if (line_.runs.empty() || lastRun_ != item.run) {
                const TextRun& source = source_.runs[item.run];
                line_.runs.push_back(LaidRun{{}, source.color, item.size, source.bold, {}});
                lastRun_ = item.run;
            }
            LaidRun& run = line_.runs.back();
            run.text.append(source_.runs[item.run].text, item.begin, item.end - item.begin);
            run.glyphs.push_back(LaidGlyph{item.glyph, pen_});
            pen_ += item.advance;
            if (!item.space) {
                // Only ink moves the width, so spaces at the end do not shift an aligned line.
                line_.width = pen_;
                hasInk_ = true;
            }
            height_ = std::max(height_, item.font->lineHeight() * item.size);
            line_.ascent = std::max(line_.ascent, item.font->ascent() * item.size);
            line_.descent = std::max(line_.descent, item.font->descent() * item.size);
        }
    }

    void finish() {
        pass_.lines.push_back(std::move(line_));
        pass_.heights.push_back(height_);
        // The move above leaves line_ in an unspecified state, so it is built anew.
        line_ = LaidLine{};
        pen_ = height_ = 0.0f;
        hasWord_ = hasInk_ = false;
    }

    Pass& pass_;
    const TextLine& source_;
    float maxWidth_;
    LaidLine line_;
    float pen_ = 0.0f;
    float height_ = 0.0f;
    size_t lastRun_ = 0;
    bool hasWord_ = false;
    bool hasInk_ = false;
};

// `size` is the label's own size in this pass and `scale` its ratio to the set size: trying 10 for
// a set 20 gives 0.5, and a run tagged 30 is set at 15.
Pass breakLines(const std::vector<TextLine>& text, float maxWidth, float size, float scale,
                const TextFonts& fonts) {
    Pass pass;
    for (const TextLine& source : text) {
        size_t first = pass.lines.size();
        LineBreaker(pass, source, maxWidth).run(measure(source, scale, fonts));
        // A blank line stands as tall as a line of the label's own size.
        for (size_t l = first; l < pass.lines.size(); ++l)
            if (pass.heights[l] == 0.0f) {
                const Font& font = fonts.of(false);
                pass.heights[l] = font.lineHeight() * size;
                pass.lines[l].ascent = font.ascent() * size;
                pass.lines[l].descent = font.descent() * size;
            }
    }
    return pass;
}

// Spacing stretches every counted line but the last: three heights of 10 at 1.5 give 15 + 15 + 10
// = 40.
float totalHeight(const Pass& pass, size_t count, float lineSpacing) {
    float y = 0.0f;
    for (size_t l = 0; l + 1 < count; ++l) y += pass.heights[l] * lineSpacing;
    return count ? y + pass.heights[count - 1] : 0.0f;
}

// A split word fails the pass even when the height would do.
bool fits(const Pass& pass, float areaHeight, float lineSpacing) {
    return !pass.brokeWord && totalHeight(pass, pass.lines.size(), lineSpacing) <= areaHeight + slack;
}

}  // namespace

// The pointers refer to faces held by the library; TextFonts does not own them.
TextFonts TextFonts::system() {
    FontLibrary& library = FontLibrary::system();
    return TextFonts{&library.face(FontFace::Regular), &library.face(FontFace::Bold)};
}

TextLayout TextLayout::compute(const std::vector<TextLine>& text, Vec2 area, const TextFormat& format,
                               const TextFonts& fonts) {
    const float setSize = std::max(format.fontSize, 0.0f);
    auto pass = [&](float s) {
        // A set size of 0 has no ratio, so the scale is 0 rather than a division by zero.
        return breakLines(text, area.x, s, setSize > 0.0f ? s / setSize : 0.0f, fonts);
    };
    float size = setSize;
    Pass chosen = pass(size);
    if (format.overflow == TextOverflow::ShrinkToFit && !fits(chosen, area.y, format.lineSpacing)) {
        // Capping the minimum at `size` also keeps lo at or below hi for the search.
        float lo = std::clamp(format.fontSizeMin, 0.0f, size), hi = size;
        chosen = pass(lo);
        size = lo;
        if (fits(chosen, area.y, format.lineSpacing))
            for (int step = 0; step < shrinkSteps; ++step) {
                // lo is a size that fitted and hi one that did not. Between 10 and 20, if 14 is
                // the limit, it tries 15 (no), 12.5 (yes), 13.75 (yes) and so on.
                float mid = (lo + hi) * 0.5f;
                Pass candidate = pass(mid);
                if (fits(candidate, area.y, format.lineSpacing)) {
                    // size and chosen change together, so the reported size is the one the lines
                    // were set at.
                    lo = size = mid;
                    chosen = std::move(candidate);
                } else {
                    hi = mid;
                }
            }
    }

    size_t count = chosen.lines.size();
    if (format.overflow == TextOverflow::Truncate)
        while (count > 1 && totalHeight(chosen, count, format.lineSpacing) > area.y + slack) --count;

    TextLayout out;
    out.fontSize = size;
    out.height = totalHeight(chosen, count, format.lineSpacing);
    for (size_t l = 0; l < count; ++l) out.width = std::max(out.width, chosen.lines[l].width);
    // An infinite side offers nothing to align in, and infinity times 0 is not a number; the
    // text's own extent makes the offset 0.
    float boxWidth = std::isfinite(area.x) ? area.x : out.width;
    float boxHeight = std::isfinite(area.y) ? area.y : out.height;
    // y runs down from the top, while alignmentY is 1 there, hence the inversion. Text taller than
    // the box starts above it: box 30, text 40 and a factor of 0.5 give -5.
    float y = (boxHeight - out.height) * (1.0f - alignmentY(format.alignment));
    for (size_t l = 0; l < count; ++l) {
        LaidLine& line = chosen.lines[l];
        line.x = (boxWidth - line.width) * alignmentX(format.alignment);
        line.baseline = y + line.ascent;
        for (LaidRun& run : line.runs)
            for (LaidGlyph& g : run.glyphs) g.x += line.x;
        y += chosen.heights[l] * format.lineSpacing;
        out.lines.push_back(std::move(line));
    }
    return out;
}

}  // namespace engine
