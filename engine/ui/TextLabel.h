#pragma once

#include <string>
#include <vector>

#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine {

// Text drawn in its rectangle. The renderer draws lines(), each a list of styled runs.
class TextLabel : public Graphic {
public:
    const std::string& text() const { return text_; }
    void setText(std::string text);
    float fontSize() const { return fontSize_; }
    void setFontSize(float size);
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment a) { alignment_ = a; }
    bool richText() const { return richText_; }
    void setRichText(bool on);

    // The text split into lines and runs; runs without a colour tag take color() and
    // without a size tag fontSize(). Parsed again only when something it depends on changed.
    const std::vector<TextLine>& lines() const;

private:
    std::string text_;
    float fontSize_ = 14.0f;
    Alignment alignment_ = Alignment::UpperLeft;
    bool richText_ = true;
    mutable std::vector<TextLine> lines_;
    mutable Color parsedColor_;
    mutable bool dirty_ = true;
};

}  // namespace engine
