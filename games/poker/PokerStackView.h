#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "foundation/tween/Anims.h"

namespace engine {
class Image;
class SceneObject;
class Transform;
}  // namespace engine

namespace cards {
class CardStack;
}  // namespace cards

namespace poker {

// The decorations around one table or play stack: the arrow that marks the active target, the
// spotlight on the stack being scored or hovered, and a flare that can sweep across it. The
// controller only switches them; the view eases them every frame on clocks of its own, so a
// switch made mid-fade carries on from where the decoration is.
class PokerStackView : public engine::Component {
public:
    // Set by the scene.
    engine::Ref<engine::SceneObject> flare;
    engine::Ref<cards::CardStack> stack;
    engine::Ref<engine::Image> hintArrow;
    engine::Ref<engine::Image> spotlight;
    // The arrow's object, kept on creation.
    engine::Ref<engine::SceneObject> hintArrowTransform;
    // The arrow's local position fully off and fully on, in hold mode.
    engine::Vec3 hintArrowHoldMin;
    engine::Vec3 hintArrowHoldMax;
    float hintArrowMaxAlpha = 0.2f;
    float hintArrowFadeTime = 0.5f;
    float hintMoveDist = -75.0f;
    float hintMoveDelay = 0.0f;
    float hintMoveTime = 0.666f;
    foundation::Anims::Modes hintMoveMode = foundation::Anims::Modes::EaseOut;
    // x: start, y: end of the sweep along the up axis.
    engine::Vec2 flareDist{-400.0f, 400.0f};
    float flareTime = 0.5f;
    foundation::Anims::Modes flareMode = foundation::Anims::Modes::Linear;
    float showHintTime = 0.0f;
    float showHintDelay = 0.8f;
    bool spotlightActive = false;
    float spotlightTime = 0.0f;
    float spotlightAlphaMax = 0.25f;
    float spotlightTimeMax = 1.0f;
    // Set by the scene: the arrow follows enableActiveArrow rather than the delayed hint.
    bool holdHintActive = false;
    bool isHoldActive = false;
    float holdActiveTime = 0.0f;

    // Hold mode's switch. Without `animated` the arrow's clock starts again from 0: off at
    // once, or its rise from the beginning.
    void enableActiveArrow(bool enabled, bool animated);
    // On shows the spotlight at full strength at once; off lets it fade.
    void enableSpot(bool enable);
    // Outside hold mode: animated, an arrow switched on shows after showHintDelay and one
    // switched off fades out first; otherwise it shows or hides at once.
    void updateHint(bool enabled, bool animated);
    void showFlare();

protected:
    void onCreate() override;
    void onFrame() override;

private:
    void advance(float dt);
    void showSpotlight() const;
    void showHoldArrow();
    engine::Transform* arrowTransform();
    void startDelayedHint();
};

}  // namespace poker
