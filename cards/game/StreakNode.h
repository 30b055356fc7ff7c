#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/tween/Anims.h"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine

namespace cards {

// One node of a streak display, with a bonus badge that pops in and out. The Golf and poker
// displays name it as their own (GolfStreakNode, PokerStreakNode); no game calls it, a scene
// may hold it.
class StreakNode : public engine::Component {
public:
    // Set by the scene.
    engine::Ref<engine::TextLabel> label;
    engine::Ref<engine::Image> tickImg;
    engine::Ref<engine::Image> bonusImg;
    float scaleTime = 1.0f;
    foundation::Anims::Modes scaleMode = foundation::Anims::Modes::Spring;
    float scaleOutTime = 0.5f;
    foundation::Anims::Modes scaleOutMode = foundation::Anims::Modes::EaseIn;

    void showBonus(bool animated);
    void hideBonus(bool animated);
};

}  // namespace cards
