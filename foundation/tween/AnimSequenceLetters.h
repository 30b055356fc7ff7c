#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "engine/routine/Sequence.h"
#include "foundation/tween/Anims.h"

namespace engine {
class TextLabel;
}

namespace foundation {

// Flies the letters of a word in one after another whenever its object is enabled, holds
// them, flies them out in the same order and hides its own object. Each letter is its own
// text label; their tweens run on this component, so disabling the object stops them all.
class AnimSequenceLetters : public engine::Component {
public:
    std::vector<engine::Ref<engine::TextLabel>> elems;
    // Each letter's parent-local rest position, recorded on creation.
    std::vector<engine::Vec3> positions;
    float fadeTime = 0.3f;
    float fadeOutDelay = 0.3f;
    float moveOffset = 200.0f;
    float moveTime = 1.0f;
    float moveDelay = 0.025f;
    Anims::Modes moveMode = Anims::Modes::Spring;
    float moveOutDelay = 1.0f;
    float moveOutTime = 0.6f;
    Anims::Modes moveOutMode = Anims::Modes::EaseIn;
    float outroDelay = 2.0f;
    bool animDirDown = false;

    // Holds the high frame rate for the given seconds at the start of the intro and of the
    // outro; the frame-rate control's boost by default, replaceable so tests can watch it.
    static std::function<void(float seconds)> highFPS;

    // From the left, springing into place; out to the right.
    engine::Sequence animate();
    // Out of the parent's origin and back into it.
    engine::Sequence animateDown();
    // For scene events.
    void hide();

protected:
    void onCreate() override;
    void onEnable() override;

private:
    engine::Sequence play(bool fromOrigin);
    engine::Vec3 restOf(size_t i);
};

}  // namespace foundation
