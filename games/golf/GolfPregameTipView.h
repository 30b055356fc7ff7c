#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "engine/routine/Sequence.h"
#include "foundation/tween/Anims.h"

namespace engine {
class Graphic;
class LineRenderer;
class SceneObject;
}  // namespace engine

namespace golf {

// An animated tip: a hand presses, drags back to aim (a line stretches from the press point to an
// arrow) and lets go to shoot, then drags back to the start and lets go to cancel, a text naming
// each phase. It stays hidden until something calls show.
class GolfPregameTipView : public engine::Component {
public:
    using Modes = foundation::Anims::Modes;

    static inline engine::Ref<GolfPregameTipView> instance;

    // Set by the scene.
    engine::Ref<engine::Graphic> dragText;
    engine::Ref<engine::Graphic> shootText;
    engine::Ref<engine::Graphic> dragCancelText;
    engine::Ref<engine::Graphic> cancelText;
    engine::Ref<engine::SceneObject> pointerMover;
    engine::Ref<engine::Graphic> pointer;
    engine::Ref<engine::Graphic> pointerPressed;
    engine::Ref<engine::Graphic> aimCursor;
    engine::Ref<engine::Graphic> aimArrow;
    engine::Ref<engine::LineRenderer> aimLine;

    int tipRepeats = 5;
    float animStartDelay = 2.0f;
    float dragStartDelay = 0.667f;
    float handRotateTime = 0.5f;
    float handRotateDelay = 2.0f;
    engine::Vec3 handRotateStart{0.0f, 0.0f, 20.0f};
    Modes handRotateMode = Modes::EaseOut;
    float handDragTime = 2.0f;
    Modes handDragMode = Modes::EaseOut;
    float handDragDist = 150.0f;
    float dragHoldDelay = 4.0f;
    float handCancelTime = 1.0f;
    Modes handCancelMode = Modes::EaseOut;
    float dragCancelDelay = 2.0f;
    float postReleaseFade = 1.0f;
    float postDragDelay = 1.0f;

    void show();
    void hide();

    void onCreate() override;

private:
    engine::Sequence beginAnim();
    engine::Sequence animateShoot();
    engine::Sequence animateCancel();
    // The phases differ only in their texts and the drag back before the release.
    engine::Sequence animatePhase(engine::Graphic* firstText, engine::Graphic* secondText, bool dragBack);
    void initStage();
    // The hand and the arrow at share f of the aim, the line joining the cursor and the arrow.
    void placeAim(float f);
    void setAimActive(bool active);
    void run(engine::Sequence sequence);
};

}  // namespace golf
