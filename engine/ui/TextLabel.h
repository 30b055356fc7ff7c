#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace engine {

// Text set in its rectangle: words wrap at its width, lines are aligned in both directions,
// and text taller than the rectangle follows the overflow rule. The renderer draws layout().
class TextLabel : public Graphic, public LayoutElement {
public:
    const std::string& text() const { return text_; }
    void setText(std::string text);
    float fontSize() const { return format_.fontSize; }
    void setFontSize(float size);
    // The smallest size ShrinkToFit goes down to; above fontSize it counts as fontSize.
    float fontSizeMin() const { return format_.fontSizeMin; }
    void setFontSizeMin(float size);
    FontStyle fontStyle() const { return fontStyle_; }
    void setFontStyle(FontStyle style);
    Alignment alignment() const { return format_.alignment; }
    void setAlignment(Alignment a);
    // Baseline to baseline, as a multiple of each line's own height.
    float lineSpacing() const { return format_.lineSpacing; }
    void setLineSpacing(float spacing);
    TextOverflow overflow() const { return format_.overflow; }
    void setOverflow(TextOverflow overflow);
    bool richText() const { return richText_; }
    void setRichText(bool on);

    // The text split at its line breaks into styled runs; runs without a color tag take
    // color() and without a size tag fontSize(). Parsed again only when something it depends
    // on changed.
    const std::vector<TextLine>& lines() const;
    // The lines as set in the rectangle (without a RectTransform, nothing wraps); computed
    // again only when the text, its format, its color or the rectangle's size changed.
    const TextLayout& layout() const;
    const TextFormat& format() const { return format_; }

    // At fontSize, whatever the overflow rule: the widest line when nothing wraps, and the
    // height of the text wrapped at `width`.
    float preferredWidth() const override;
    float preferredHeight(float width) const override;

private:
    void changed();
    Vec2 area() const;
    // The text at its set size with every line kept, as preferred sizes measure it.
    TextLayout wrapped(Vec2 area) const;

    std::string text_;
    TextFormat format_;
    FontStyle fontStyle_ = FontStyle::Normal;
    bool richText_ = true;

    // Every setter moves the revision on; each cache below remembers the one it was made at.
    uint64_t revision_ = 1;
    mutable std::vector<TextLine> lines_;
    mutable uint64_t linesRevision_ = 0;
    mutable Color linesColor_;
    mutable TextLayout layout_;
    mutable uint64_t layoutRevision_ = 0;
    mutable Color layoutColor_;
    mutable Vec2 layoutArea_;
    mutable float preferredWidth_ = 0.0f;
    mutable uint64_t preferredWidthRevision_ = 0;
    mutable float preferredHeight_ = 0.0f;
    mutable float preferredHeightWidth_ = 0.0f;
    mutable uint64_t preferredHeightRevision_ = 0;
};

}  // namespace engine
