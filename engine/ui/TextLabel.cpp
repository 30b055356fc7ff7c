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

void TextLabel::changed() { ++revision_; }

void TextLabel::setText(std::string text) {
    if (assign(text_, std::move(text))) changed();
}
void TextLabel::setFontSize(float size) {
    if (assign(fontSize_, size)) changed();
}
void TextLabel::setFontSizeMin(float size) {
    if (assign(fontSizeMin_, size)) changed();
}
void TextLabel::setFontStyle(FontStyle style) {
    if (assign(fontStyle_, style)) changed();
}
void TextLabel::setAlignment(Alignment a) {
    if (assign(alignment_, a)) changed();
}
void TextLabel::setLineSpacing(float spacing) {
    if (assign(lineSpacing_, spacing)) changed();
}
void TextLabel::setOverflow(TextOverflow overflow) {
    if (assign(overflow_, overflow)) changed();
}
void TextLabel::setRichText(bool on) {
    if (assign(richText_, on)) changed();
}

TextFormat TextLabel::format() const {
    return TextFormat{fontSize_, fontSizeMin_, alignment_, lineSpacing_, overflow_};
}

const std::vector<TextLine>& TextLabel::lines() const {
    if (linesRevision_ != revision_ || !(linesColor_ == color())) {
        lines_ = RichText::parse(text_, color(), fontSize_, richText_, fontStyle_ == FontStyle::Bold);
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
        layout_ = TextLayout::compute(lines(), size, format(), TextFonts::system());
        layoutRevision_ = revision_;
        layoutColor_ = color();
        layoutArea_ = size;
    }
    return layout_;
}

float TextLabel::preferredWidth() const {
    if (preferredWidthRevision_ != revision_) {
        TextFormat wrap = format();
        wrap.overflow = TextOverflow::Wrap;
        preferredWidth_ =
            TextLayout::compute(lines(), {unbounded, unbounded}, wrap, TextFonts::system()).width;
        preferredWidthRevision_ = revision_;
    }
    return preferredWidth_;
}

float TextLabel::preferredHeight(float width) const {
    if (preferredHeightRevision_ != revision_ || preferredHeightWidth_ != width) {
        TextFormat wrap = format();
        wrap.overflow = TextOverflow::Wrap;
        preferredHeight_ = TextLayout::compute(lines(), {width, unbounded}, wrap, TextFonts::system()).height;
        preferredHeightRevision_ = revision_;
        preferredHeightWidth_ = width;
    }
    return preferredHeight_;
}

}  // namespace engine
