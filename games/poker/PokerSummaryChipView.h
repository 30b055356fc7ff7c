#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "foundation/tween/Anims.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace poker {

// The chip inside one pip of a summary hand row: it rolls in, turning three times, as it fades in.
class PokerSummaryChipView : public engine::Component {
public:
    // Set by the pip's template.
    engine::Ref<engine::SceneObject> chipParent;
    engine::Vec3 moveStart{-100.0f, 0.0f, 0.0f};
    engine::Vec3 moveEnd{0.0f, 0.0f, 0.0f};
    float moveTime = 1.0f;
    foundation::Anims::Modes moveMode = foundation::Anims::Modes::EaseIn;
    engine::Vec3 rotStart{1080.0f, 0.0f, 0.0f};
    engine::Vec3 rotEnd{0.0f, 0.0f, 0.0f};
    foundation::Anims::Modes rotMode = foundation::Anims::Modes::Linear;

    // Animated: a fade-in with a light haptic tap at its end, the roll and the turns alongside;
    // otherwise shown at once.
    void show(bool animated);
    void hide();
};

}  // namespace poker
