/*
 * Drives one input field with simulated pointer and key input and checks its text, its focus and
 * the two events it raises. Each test builds a fresh FieldScene, whose listeners append every
 * reported string to changes and ends, so a test can compare the whole history and not just the
 * last value. Keys and characters sent through the pointer are followed by a step() before they
 * are checked, while activate() and typeText() act on the field directly.
 */
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/TextLabel.h"
#include "tests/support/UiScene.h"

using namespace engine;
using testing_support::UiScene;

namespace {
struct FieldScene : UiScene {
    FieldScene() {
        auto& object = image("field", {200, 100}, {300, 40});
        field = &object.addComponent<InputField>();
        label = &scene().createRect("text", &object).addComponent<TextLabel>();
        placeholder = &scene().createRect("placeholder", &object);
        field->setTextComponent(label);
        field->setPlaceholder(placeholder);
        field->onValueChanged().add([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit().add([this](const std::string& t) { ends.push_back(t); });
        // A second target at x 150..250, y 450..550, well clear of the field at x 50..350, y
        // 80..120, so a press there lands on another object.
        image("elsewhere", {200, 500}, {100, 100});
        step();
    }
    // The engine outlives these members and ends the edit when it tears the field down.
    ~FieldScene() {
        // Members of this struct are destroyed before the UiScene base, so a listener left in
        // place would push into vectors that no longer exist.
        field->onValueChanged().clear();
        field->onEndEdit().clear();
    }
    InputField* field;
    TextLabel* label;
    SceneObject* placeholder;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
};
}  // namespace

TEST(InputFieldTest, AClickFocusesItTypedTextArrivesAndReturnEndsTheEdit) {
    FieldScene s;
    s.pointer.type("ignored");  // not focused yet
    s.step();
    EXPECT_EQ(s.field->text(), "");
    s.tap({200, 100});
    ASSERT_TRUE(s.field->isFocused());
    s.pointer.type("hello");
    s.step();
    EXPECT_EQ(s.field->text(), "hello");
    EXPECT_EQ(s.label->text(), "hello");
    EXPECT_FALSE(s.placeholder->activeSelf());
    // Both keys go into the same frame and are handled in order: Backspace shortens "hello" to
    // "hell", then Return ends the edit with that text.
    s.pointer.key(Key::Backspace);
    s.pointer.key(Key::Return);
    s.step();
    EXPECT_FALSE(s.field->isFocused());
    // Five characters typed in one go count as one change, not five.
    EXPECT_EQ(s.changes, (std::vector<std::string>{"hello", "hell"}));
    EXPECT_EQ(s.ends, (std::vector<std::string>{"hell"}));
}

TEST(InputFieldTest, APressElsewhereEndsTheEdit) {
    FieldScene s;
    s.tap({200, 100});
    s.field->typeText("x");
    s.tap({200, 500});
    EXPECT_FALSE(s.field->isFocused());
    EXPECT_EQ(s.ends, (std::vector<std::string>{"x"}));
}

TEST(InputFieldTest, LimitAndContentTypeFilterWhatIsTyped) {
    struct Case {
        InputField::ContentType type;
        int limit;
        const char* typed;
        const char* expected;
    };
    // A limit of 0 means no limit. Standard drops the tab and the newline but keeps the space;
    // EmailAddress also drops spaces, angle brackets, a leading dot, a second @ and a dot that
    // follows another dot.
    const Case cases[] = {
        {InputField::ContentType::Standard, 0, "a b\tc\n", "a bc"},
        {InputField::ContentType::Standard, 3, "abcdef", "abc"},
        {InputField::ContentType::Standard, 2, "\xC3\xA9\xC3\xA9\xC3\xA9",
         "\xC3\xA9\xC3\xA9"},                                      // counts characters, not bytes
        {InputField::ContentType::Standard, 0, "a\xFF\xC3", "a"},  // broken UTF-8 is dropped
        {InputField::ContentType::EmailAddress, 0, "Jo.e+x@@mail..com", "Jo.e+x@mail.com"},
        {InputField::ContentType::EmailAddress, 0, ".a b<c>@d", "abc@d"},
    };
    for (const auto& c : cases) {
        // A fresh field for each case, so text from the one before does not count towards the
        // limit.
        FieldScene s;
        s.field->setContentType(c.type);
        s.field->setCharacterLimit(c.limit);
        s.field->activate();
        s.field->typeText(c.typed);
        EXPECT_EQ(s.field->text(), c.expected) << c.typed;
    }
}

TEST(InputFieldTest, NotInteractableItNeitherFocusesNorTakesText) {
    FieldScene s;
    s.field->setInteractable(false);
    s.tap({200, 100});
    EXPECT_FALSE(s.field->isFocused());
    // Only user input is barred: text set from code still arrives while the field is not
    // interactable.
    s.field->setText("set from code");
    EXPECT_EQ(s.field->text(), "set from code");
}
