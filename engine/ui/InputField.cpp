#include "engine/ui/InputField.h"

#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TextLabel.h"

namespace engine {

namespace {

// Decodes UTF-8; malformed or overlong sequences are skipped rather than passed on.
std::u32string decode(std::string_view s) {
    std::u32string out;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        static constexpr char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

void encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string encode(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) encode(c, out);
    return out;
}

constexpr std::string_view emailSpecials = "!#$%&'*+-/=?^_`{|}~";

}  // namespace

void InputField::setText(std::string text) {
    std::u32string cps = decode(text);
    if (characterLimit_ > 0 && cps.size() > static_cast<size_t>(characterLimit_)) cps.resize(characterLimit_);
    std::string clean = encode(cps);
    if (clean == text_) return;
    text_ = std::move(clean);
    changed();
}

void InputField::setTextWithoutNotify(std::string text) {
    std::u32string cps = decode(text);
    if (characterLimit_ > 0 && cps.size() > static_cast<size_t>(characterLimit_)) cps.resize(characterLimit_);
    text_ = encode(cps);
    refresh();
}

void InputField::setCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    setText(text_);
}

void InputField::setTextComponent(TextLabel* label) {
    label_ = label;
    refresh();
}

void InputField::setPlaceholder(SceneObject* placeholder) {
    placeholder_ = placeholder;
    refresh();
}

bool InputField::accepts(char32_t c) const {
    if (c < 0x20 || c == 0x7F) return false;
    if (contentType_ == ContentType::Standard) return true;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    if (c == '@') return text_.find('@') == std::string::npos;
    if (c == '.') return !text_.empty() && text_.back() != '.';
    return c < 0x80 && emailSpecials.find(static_cast<char>(c)) != std::string_view::npos;
}

void InputField::typeText(std::string_view utf8) {
    if (!focused_ || !isInteractable()) return;
    bool any = false;
    size_t count = decode(text_).size();
    for (char32_t c : decode(utf8)) {
        if (characterLimit_ > 0 && count >= static_cast<size_t>(characterLimit_)) break;
        if (!accepts(c)) continue;
        encode(c, text_);
        ++count;
        any = true;
    }
    if (any) changed();
}

void InputField::pressBackspace() {
    if (!focused_ || !isInteractable() || text_.empty()) return;
    std::u32string cps = decode(text_);
    if (!cps.empty()) cps.pop_back();
    text_ = encode(cps);
    changed();
}

void InputField::pressReturn() {
    if (focused_) deactivate();
}

void InputField::activate() {
    if (focused_ || !isInteractable()) return;
    focused_ = true;
    InputField* old = focus().get();
    focus() = this;
    if (old && old != this) old->deactivate();
}

void InputField::deactivate() {
    if (!focused_) return;
    focused_ = false;
    if (focus().get() == this) focus().reset();
    onEndEdit_.invoke("end of edit of '" + name() + "'", text_);
}

Ref<InputField>& InputField::focus() {
    static Ref<InputField> field;
    return field;
}

InputField* InputField::focusedField() { return focus().get(); }

void InputField::onPointerClick(PointerEventData&) { activate(); }

void InputField::onDisable() { deactivate(); }

void InputField::changed() {
    refresh();
    onValueChanged_.invoke("edit of '" + name() + "'", text_);
}

void InputField::refresh() {
    if (TextLabel* label = label_.get()) label->setText(text_);
    if (SceneObject* placeholder = placeholder_.get()) placeholder->setActive(text_.empty());
}

}  // namespace engine
