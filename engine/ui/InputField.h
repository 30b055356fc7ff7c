#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/Listeners.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

class SceneObject;
class TextLabel;

// A one-line text field. A click focuses it; while focused it takes the keyboard's text
// (through the event system) and the script calls below. Return, a press elsewhere, or
// deactivate() ends the edit.
class InputField : public Selectable, public IPointerClickHandler {
public:
    // EmailAddress takes letters, digits, one '@', the other characters an address may
    // hold, and no two dots in a row; everything else typed is dropped.
    enum class ContentType { Standard, EmailAddress };

    const std::string& text() const { return text_; }
    // From code: trimmed to the character limit, not filtered; listeners hear a change.
    void setText(std::string text);
    void setTextWithoutNotify(std::string text);
    // In characters (UTF-8 code points); 0 is no limit.
    int characterLimit() const { return characterLimit_; }
    void setCharacterLimit(int limit);
    ContentType contentType() const { return contentType_; }
    void setContentType(ContentType type) { contentType_ = type; }

    // Shows the text; the placeholder shows while the text is empty.
    void setTextComponent(TextLabel* label);
    void setPlaceholder(SceneObject* placeholder);

    Listeners<const std::string&>& onValueChanged() { return onValueChanged_; }
    Listeners<const std::string&>& onEndEdit() { return onEndEdit_; }

    bool isFocused() const { return focused_; }
    // The one field that keyboard text goes to, or null.
    static InputField* focusedField();
    // Focuses it when interactable.
    void activate();
    // Ends the edit: onEndEdit hears the text.
    void deactivate();

    // Keyboard input, as typed; ignored unless focused and interactable.
    void typeText(std::string_view utf8);
    void pressBackspace();
    void pressReturn();

    void onPointerClick(PointerEventData& data) override;

protected:
    void onDisable() override;

private:
    static Ref<InputField>& focus();
    bool accepts(char32_t c) const;
    void changed();
    void refresh();

    std::string text_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    bool focused_ = false;
    Ref<TextLabel> label_;
    Ref<SceneObject> placeholder_;
    Listeners<const std::string&> onValueChanged_;
    Listeners<const std::string&> onEndEdit_;
};

}  // namespace engine
