#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Sequence.h"

namespace engine {
class TextLabel;
}

namespace foundation {

// Shows its messages one after another in one label whenever its object is enabled: each is
// faded in, held for a time that grows with its length, and faded out. The label keeps the
// last message at alpha 0 until the next enabling starts again from the first.
class AnimSequenceText : public engine::Component {
public:
    engine::Ref<engine::TextLabel> label;
    std::vector<std::string> messages;
    float displayTime = 2.0f;
    float delayTime = 1.0f;
    // Per character, counted in 16-bit units as the text would be in UTF-16.
    float delayChar = 0.01f;

    // Stops the show and empties the label.
    void reset();
    engine::Sequence displayMessages();

    // UTF-16 code units of a UTF-8 text; a byte that starts no valid character counts as one.
    static size_t textLength(std::string_view text);

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace foundation
