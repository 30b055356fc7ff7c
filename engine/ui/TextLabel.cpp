#include "engine/ui/TextLabel.h"

namespace engine {

void TextLabel::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    dirty_ = true;
}

void TextLabel::setFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    dirty_ = true;
}

void TextLabel::setRichText(bool on) {
    if (on == richText_) return;
    richText_ = on;
    dirty_ = true;
}

const std::vector<TextLine>& TextLabel::lines() const {
    if (dirty_ || !(parsedColor_ == color())) {
        lines_ = RichText::parse(text_, color(), fontSize_, richText_);
        parsedColor_ = color();
        dirty_ = false;
    }
    return lines_;
}

}  // namespace engine
