#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "foundation/tween/Anims.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace app {

// Moves the home screen's front panel aside, shrunk, to uncover a back panel (a menu), and
// back again. Input is refused while it moves.
class HomePanelViewAnimator : public engine::Component {
public:
    engine::Ref<engine::SceneObject> frontPanel;
    engine::Ref<engine::SceneObject> frontReturnButton;
    // Taken on creation from frontPanel, and its parent, when the scene gives none.
    engine::RectTransform* frontTF = nullptr;
    engine::RectTransform* parentTF = nullptr;
    engine::Ref<engine::SceneObject> backPanel;
    bool allowInput = true;
    bool panelIsFront = true;
    float animTimeToFront = 1.0f;
    float animTimeToBack = 1.0f;
    foundation::Anims::Modes scaleModeToFront = foundation::Anims::Modes::EaseInOut;
    foundation::Anims::Modes scaleModeToBack = foundation::Anims::Modes::EaseInOut;
    std::optional<engine::AnimationCurve> scaleCurvetoFront;
    std::optional<engine::AnimationCurve> scaleCurvetoBack;
    float scaleMin = 0.8f;
    // How much of the shrunk front panel stays inside its parent's right edge while aside.
    float screenRemain = 80.0f;
    engine::Ref<engine::Image> hamburgerIcon;
    engine::Ref<engine::Image> backIcon;

    void togglePanel();

protected:
    void onCreate() override;

private:
    engine::Sequence animatePanel(bool toFront);
};

}  // namespace app
