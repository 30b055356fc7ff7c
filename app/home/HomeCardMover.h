#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "foundation/tween/Anims.h"

namespace engine {
class KeyValueStore;
class TextLabel;
class Transform;
}  // namespace engine

namespace Varnex {
class AnimAutoScale;
}

namespace app {

class AudioPanel;
class HomeAudioModel;

// The home intro, once per scene load: it starts the home music, spins and grows the logo
// (the "dorv"), drops the active product's cards in from above one after another, grows the
// scaled-in parts of the screen and pops the buttons in, each step with its sound.
class HomeCardMover : public engine::Component {
public:
    using Placements = std::vector<engine::Transform*>;

    engine::Transform* dorv = nullptr;
    Placements scaleInParents;
    engine::Ref<Varnex::AnimAutoScale> dorvAnimAfter;
    Placements freecellCards;
    Placements klondikeCards;
    Placements pyramidCards;
    Placements spiderCards;
    Placements triPeaksCards;
    Placements golfCards;
    Placements tandrelCards;
    Placements buttons;
    engine::Ref<HomeAudioModel> audioModel;
    engine::Ref<AudioPanel> audioPanel;
    float dorvAnimTime = 3.0f;
    float dorvAnimDelay = 1.0f;
    // Below 0: together with the logo's intro.
    float dorvAudioDelay = -1.0f;
    foundation::Anims::Modes dorvAnimMode = foundation::Anims::Modes::EaseOut;
    float dorvSpin = 3.0f;
    float animTime = 1.0f;
    float animDelay = 1.0f;
    float animDelayStep = 0.3f;
    foundation::Anims::Modes animMode = foundation::Anims::Modes::Spring;
    bool cardsNeedAnimation = true;
    float buttonAnimTime = 2.0f;
    float buttonAnimDelay = 0.2f;
    float buttonScaleMin = 3.0f;
    float buttonScaleMax = 1.0f;
    foundation::Anims::Modes buttonAnimMode = foundation::Anims::Modes::Spring;
    engine::Ref<engine::TextLabel> buttonLabel;
    float scaleInDelay = 1.5f;
    float scaleInTime = 1.0f;
    float scaleInStepDelay = 0.2f;
    foundation::Anims::Modes scaleInMode = foundation::Anims::Modes::Spring;
    std::optional<engine::AnimationCurve> scaleInCurve;
    // Where the sound settings are read from; set by the scene.
    engine::KeyValueStore* store = nullptr;

protected:
    void onFirstFrame() override;
    void onFrame() override;

private:
    const Placements& activeCards() const;
    void runIntro(const Placements& cards);
};

}  // namespace app
