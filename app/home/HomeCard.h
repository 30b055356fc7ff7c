#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vec3.h"
#include "engine/render/Sprite.h"
#include "foundation/tween/Anims.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace app {

// One animated card picture of a home screen: it turns between face and back, lifting off its
// plane half-way through the turn, and eases towards a target angle, scale and position.
// Other home animations drive it through setSprite, flipFace, setTargetAngle, setTargetScale
// and setTargetPos.
class HomeCard : public engine::Component {
public:
    engine::Ref<engine::Image> front;
    engine::Ref<engine::Image> back;
    // Taken on creation from the objects of `front` and `back` when the scene gives none.
    engine::Ref<engine::SceneObject> frontParent;
    engine::Ref<engine::SceneObject> backParent;
    // Taken on creation as the card's own placement when the scene gives none.
    engine::Transform* scaleTransform = nullptr;
    engine::Transform* spinTransform = nullptr;
    engine::Transform* flipTransform = nullptr;
    // The camera, for telling which side faces it.
    engine::Transform* camTransform = nullptr;
    engine::Transform* mTransform = nullptr;
    float targetScale = 1.0f;
    float scaleVel = 0.0f;
    float targetAng = 0.0f;
    float angVel = 0.0f;
    float angleSmoothTime = 0.1333f;
    float moveTime = 1.0f;
    foundation::Anims::Modes moveMode = foundation::Anims::Modes::EaseInOut;
    std::optional<engine::AnimationCurve> moveCurve;
    float scaleSmoothTime = 0.1f;
    bool faceUp = true;
    float flipSpeed = 0.25f;
    foundation::Anims::Modes flipMode = foundation::Anims::Modes::EaseOut;
    // Twice the greatest lift off the plane during a turn.
    float flipHeight = 50.0f;

    void setSprite(engine::Sprite newSprite);
    void flipFace(bool newFaceUp, bool animated);
    void setTargetAngle(float newAng, bool animated);
    void setTargetScale(float newScale, bool animated);
    void setTargetPos(engine::Vec3 pos, bool animated);
    // Shows the side that faces the camera; true when that changed the side shown.
    bool setVisibleSide();

protected:
    void onCreate() override;
    void onFrame() override;

private:
    void poseFlip(float angle);
};

}  // namespace app
