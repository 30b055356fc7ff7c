#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/routine/Sequence.h"
#include "foundation/tween/Anims.h"

namespace engine {
class Image;
class TextLabel;
class Transform;
}  // namespace engine

namespace cribbage {

// One phase of the phase strip: its name and icon, dimmed and smaller until it is the current
// phase.
class CribbagePhaseTrackerStage : public engine::Component {
public:
    // Either may be missing; the stage changes what it has.
    engine::Ref<engine::TextLabel> label;
    engine::Ref<engine::Image> image;
    engine::Transform* mTransform = nullptr;
    bool selected = false;
    float animTime = 0.2f;
    foundation::Anims::Modes animMode = foundation::Anims::Modes::EaseInOut;
    engine::Color colorDefault{1.0f, 1.0f, 1.0f, 0.5f};
    float scaleDefault = 0.8f;
    engine::Color colorSelected{1.0f, 1.0f, 1.0f, 1.0f};
    float scaleSelected = 1.0f;

    engine::Vec3 getPosition();
    // Unless forced, selecting what is already so does nothing. The tint changes at once, the
    // scale over animTime from where it stands.
    void setSelected(bool newSel, bool forced);

protected:
    void onCreate() override;

private:
    void tint(engine::Color color);

    engine::SequenceHandle scaling_{};
};

}  // namespace cribbage
