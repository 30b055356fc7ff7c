/*
 * Holds the text of an input field and moves the keyboard focus between fields. Typed characters
 * pass a filter one by one, while text set from code is only cut to the limit. Edits that notify
 * end in changed(), which updates the label and placeholder before the listeners run. Focus is one
 * reference shared by all fields, paired with each field's own focused_ flag.
 */
#include "engine/ui/InputField.h"

#include <string_view>

#include "engine/base/Utf8.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TextLabel.h"

namespace engine {

namespace {

constexpr std::string_view emailSpecials = "!#$%&'*+-/=?^_`{|}~";

}  // namespace

void InputField::setText(std::string text) {
    std::u32string cps = Utf8::decode(text);
    // Cut as code points, so a multi-byte character is never split.
    if (characterLimit_ > 0 && cps.size() > static_cast<size_t>(characterLimit_)) cps.resize(characterLimit_);
    std::string clean = Utf8::encode(cps);
    // Compared after the cut, so text that differs only beyond the limit notifies nobody.
    if (clean == text_) return;
    text_ = std::move(clean);
    changed();
}

void InputField::setTextWithoutNotify(std::string text) {
    std::u32string cps = Utf8::decode(text);
    if (characterLimit_ > 0 && cps.size() > static_cast<size_t>(characterLimit_)) cps.resize(characterLimit_);
    text_ = Utf8::encode(cps);
    refresh();
}

void InputField::setCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    // Trims the present text to the new limit; listeners hear of it only if something was cut.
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

// Judges c against text_ as it stands, so typeText must append each accepted character before
// testing the next: typing "a@@b" into an empty address field leaves "a@b".
bool InputField::accepts(char32_t c) const {
    if (c < 0x20 || c == 0x7F) return false;
    if (contentType_ == ContentType::Standard) return true;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    if (c == '@') return text_.find('@') == std::string::npos;
    if (c == '.') return !text_.empty() && text_.back() != '.';
    // The range check comes first because the cast to char could turn a larger code point into one
    // of the specials.
    return c < 0x80 && emailSpecials.find(static_cast<char>(c)) != std::string_view::npos;
}

void InputField::typeText(std::string_view utf8) {
    if (!focused_ || !isInteractable()) return;
    bool any = false;
    size_t count = Utf8::decode(text_).size();
    for (char32_t c : Utf8::decode(utf8)) {
        if (characterLimit_ > 0 && count >= static_cast<size_t>(characterLimit_)) break;
        if (!accepts(c)) continue;
        Utf8::append(c, text_);
        ++count;
        any = true;
    }
    if (any) changed();
}

void InputField::pressBackspace() {
    if (!focused_ || !isInteractable() || text_.empty()) return;
    std::u32string cps = Utf8::decode(text_);
    if (!cps.empty()) cps.pop_back();
    text_ = Utf8::encode(cps);
    changed();
}

void InputField::pressReturn() {
    if (focused_) deactivate();
}

void InputField::activate() {
    if (focused_ || !isInteractable()) return;
    focused_ = true;
    InputField* old = focus().get();
    // Focus moves here before the old field ends its edit, so the old field's deactivate() leaves
    // the shared reference alone and its onEndEdit listeners already find this field focused.
    focus() = this;
    if (old && old != this) old->deactivate();
}

void InputField::deactivate() {
    if (!focused_) return;
    // Cleared before the listeners run, so one that calls deactivate() again returns at once
    // instead of ending the edit twice.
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
