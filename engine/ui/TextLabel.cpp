/*
 * Holds a label's text and format and derives lines, layout and preferred sizes when asked. A
 * setter that really changes something moves revision_, and a getter whose cache was made at
 * another revision computes it again. The color and the rectangle's size change without moving
 * revision_, so the caches that depend on them compare those too.
 */
#include "engine/ui/TextLabel.h"

#include <limits>

#include "engine/core/RectTransform.h"

namespace engine {

namespace {

constexpr float unbounded = std::numeric_limits<float>::infinity();

// Sets a field and reports whether it changed, so equal values leave every cache standing.
template <typename T>
bool assign(T& field, T value) {
    if (field == value) return false;
    field = std::move(value);
    return true;
}

}  // namespace

// Makes the caches stale without computing anything; several setters in a row cost one computation
// at the next getter.
void TextLabel::changed() {
    ++revision_;
    DrawnChanges::note();
}

void TextLabel::setText(std::string text) {
    if (assign(text_, std::move(text))) changed();
}
void TextLabel::setFontSize(float size) {
    if (assign(format_.fontSize, size)) changed();
}
void TextLabel::setFontSizeMin(float size) {
    if (assign(format_.fontSizeMin, size)) changed();
}
void TextLabel::setFontStyle(FontStyle style) {
    if (assign(fontStyle_, style)) changed();
}
void TextLabel::setAlignment(Alignment a) {
    if (assign(format_.alignment, a)) changed();
}
void TextLabel::setLineSpacing(float spacing) {
    if (assign(format_.lineSpacing, spacing)) changed();
}
void TextLabel::setOverflow(TextOverflow overflow) {
    if (assign(format_.overflow, overflow)) changed();
}
void TextLabel::setRichText(bool on) {
    if (assign(richText_, on)) changed();
}

const std::vector<TextLine>& TextLabel::lines() const {
    // revision_ starts at 1 and the caches at 0, so the first call always parses.
    if (linesRevision_ != revision_ || !(linesColor_ == color())) {
        lines_ = RichText::parse(text_, color(), format_.fontSize, richText_, fontStyle_ == FontStyle::Bold);
        linesRevision_ = revision_;
        linesColor_ = color();
    }
    return lines_;
}

Vec2 TextLabel::area() const {
    const RectTransform* rt = rectTransform();
    if (!rt) return Vec2{unbounded, unbounded};
    Rect r = rt->rect();
    return Vec2{r.width, r.height};
}

const TextLayout& TextLabel::layout() const {
    Vec2 size = area();
    if (layoutRevision_ != revision_ || !(layoutColor_ == color()) || !(layoutArea_ == size)) {
        // lines() brings its own cache up to date first, so new text is parsed before it is laid
        // out.
        layout_ = TextLayout::compute(lines(), size, format_, TextFonts::system());
        layoutRevision_ = revision_;
        layoutColor_ = color();
        layoutArea_ = size;
    }
    return layout_;
}

TextLayout TextLabel::wrapped(Vec2 area) const {
    // A copy, so that measuring leaves the label's own overflow rule alone.
    TextFormat wrap = format_;
    wrap.overflow = TextOverflow::Wrap;
    return TextLayout::compute(lines(), area, wrap, TextFonts::system());
}

float TextLabel::preferredWidth() const {
    // The color is not compared: it reaches the runs but has no part in their measure.
    if (preferredWidthRevision_ != revision_) {
        preferredWidth_ = wrapped({unbounded, unbounded}).width;
        preferredWidthRevision_ = revision_;
    }
    return preferredWidth_;
}

float TextLabel::preferredHeight(float width) const {
    // Only the last width is remembered; asking for two widths in turn measures every time.
    if (preferredHeightRevision_ != revision_ || preferredHeightWidth_ != width) {
        preferredHeight_ = wrapped({width, unbounded}).height;
        preferredHeightRevision_ = revision_;
        preferredHeightWidth_ = width;
    }
    return preferredHeight_;
}

}  // namespace engine
