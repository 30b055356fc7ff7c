#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "foundation/tween/Anims.h"

namespace engine {
class CanvasGroup;
class SceneObject;
class Transform;
}  // namespace engine

namespace app {
class AlertDialog;
class SolitaireAudioModel;
}  // namespace app

namespace klondike {

class IPauseViewDelegate;

// The panel Klondike shows when the player asks to end the game: a main panel, and a settings
// panel that a toggle slides in beside it. The slide follows the toggle every frame from
// wherever it is, so toggling mid-slide reverses it smoothly.
class SolitairePauseView : public engine::Component {
public:
    engine::Ref<app::SolitaireAudioModel> audioModel;
    // Set by the scene.
    engine::Ref<app::AlertDialog> alertDialog;
    engine::Ref<engine::SceneObject> panelMain;
    engine::Ref<engine::SceneObject> panelSettings;
    // Taken on creation.
    engine::Transform* transformMain = nullptr;
    engine::Transform* transformSettings = nullptr;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    // Local positions of the main panel with the settings closed and open, and of the settings
    // panel with the settings closed and open, in that order.
    engine::Vec3 mainPanelPosDefault;
    engine::Vec3 mainPanelPosWithSettings;
    engine::Vec3 settingsPanelPosShown;
    engine::Vec3 settingsPanelPosHidden;
    // The part of the slide over which the settings panel fades in.
    engine::Vec2 panelFadeRange{0.1f, 0.9f};
    foundation::Anims::Modes panelMoveInMode = foundation::Anims::Modes::EaseOut;
    foundation::Anims::Modes panelMoveOutMode = foundation::Anims::Modes::EaseIn;
    float panelMoveTime = 0.5f;
    float panelMoveInScale = 1.0f;
    float panelMoveOutScale = 1.5f;
    bool settingsShown = false;
    float animateSettingsTime = 0.0f;

    IPauseViewDelegate* gameDelegate() const;
    // A delegate that is a component counts as none once it is destroyed.
    void init(IPauseViewDelegate* newDelegate, engine::Ref<app::SolitaireAudioModel> newAudioModel);
    // Always opens with the settings closed.
    void show();
    void hide(bool animated);
    void reset();
    void togglePanelSettings();
    // The closing control: nothing while the panel is already faded out, so a double press does
    // not resume the game twice.
    void hidePanel();

    void updateSettingsShow();
    void updateSettingsHide();
    void setPanelStatus(float movePct, float fadePct);

protected:
    void onCreate() override;
    void onFrame() override;

private:
    float frameTime() const;

    IPauseViewDelegate* gameDelegate_ = nullptr;
    engine::Ref<engine::Component> delegateLife_;
    bool delegateIsComponent_ = false;
};

}  // namespace klondike
