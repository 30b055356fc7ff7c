#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/tween/Anims.h"

namespace engine {
class SpriteRenderer;
}

namespace cards {

// A short mark over a card (scored, missed, burned): each time it is shown it pops in, holds,
// fades out and hides itself, which hands it back to the card factory's pool. Nothing else
// hides it.
class CardMarker : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> picture;
    float popTime = 0.35f;
    foundation::Anims::Modes popMode = foundation::Anims::Modes::Spring;
    float holdTime = 0.6f;
    float fadeTime = 0.3f;

protected:
    void onEnable() override;

private:
    engine::Sequence showOnce();
};

}  // namespace cards
