/*
 * Enabling the component clears any earlier show and starts a coroutine that walks the messages,
 * awaiting fade-in, reading pause, fade-out and gap in turn. Disabling stops it and empties the
 * label. The reading pause comes from textLength, which scans the UTF-8 bytes of the current
 * message.
 */
#include "foundation/tween/AnimSequenceText.h"

#include "engine/ui/TextLabel.h"
#include "foundation/tween/Anims.h"
#include "foundation/util/Tools.h"

namespace foundation {

using engine::Sequence;

namespace {

constexpr float fadeTime = 0.3f;

}  // namespace

void AnimSequenceText::onEnable() {
    reset();
    startSequence(displayMessages());
}

void AnimSequenceText::onDisable() { reset(); }

void AnimSequenceText::reset() {
    stopAllSequences();
    if (auto* l = label.get()) l->setText("");
}

Sequence AnimSequenceText::displayMessages() {
    Tools::Hide(label.get());
    // By index: the scene may change the list while the show runs.
    for (size_t i = 0; i < messages.size(); ++i) {
        // Copied because the list may change during the waits below, and the pause still needs
        // this text.
        const std::string message = messages[i];
        if (auto* l = label.get()) l->setText(message);
        co_await Anims::fadeIn(label.get(), fadeTime, 0.0f, Anims::Modes::EaseInOut);
        // With the default fields, ten ASCII characters hold for 2.0 + 0.01 * 10 = 2.1 seconds.
        co_await engine::waitSeconds(displayTime + delayChar * static_cast<float>(textLength(message)));
        co_await Anims::fadeOut(label.get(), fadeTime, 0.0f, Anims::Modes::EaseInOut);
        co_await engine::waitSeconds(delayTime);
    }
}

size_t AnimSequenceText::textLength(std::string_view text) {
    size_t units = 0;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length = 1;
        if (lead >= 0xF0 && lead <= 0xF4)
            length = 4;
        else if (lead >= 0xE0)
            length = lead <= 0xEF ? 3 : 1;
        else if (lead >= 0xC2)
            length = 2;
        bool valid = length > 1 && i + length <= text.size();
        for (size_t k = 1; valid && k < length; ++k)
            valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        // A broken or cut-off character advances one byte, so the scan resumes at the very next
        // one.
        if (!valid) length = 1;
        // Characters beyond the basic plane take a surrogate pair.
        units += length == 4 ? 2 : 1;
        i += length;
    }
    return units;
}

}  // namespace foundation
