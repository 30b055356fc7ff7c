#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/tween/Anims.h"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine

namespace golf {

// A small scene piece with a bonus mark that pops in and out.
class GolfStreakNode : public engine::Component {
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

}  // namespace golf
