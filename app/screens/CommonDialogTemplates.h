#pragma once

#include <string>
#include <vector>

#include "app/ui/TemplateParts.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Button;
class Component;
class Scene;
class SceneObject;
class TextLabel;
}  // namespace engine

namespace app {

class CommonEndGameDialog;
class CommonHelpStepsDialog;
class CommonPauseGameDialog;
class CommonSettingsDialog;

// The templates of the signal-driven dialogs, laid out like the alert dialog for the 540 x 960
// reference screen, to be built in the pop-up layer. Each builds a window over a dim that takes
// the touches meant for the scene below; its buttons fire common signals, and the dialog hides
// itself on its first frame.

struct SignalDialogButton {
    std::string label;
    // The common signal it fires, by its class name ("ResumeGameSignal").
    std::string signal;
    engine::Color color = layout::buttonGreen;
};

struct CommonDialogContent {
    std::string title;
    // Wraps at the window's width; "\n" breaks a line.
    std::string message;
    // Side by side, in this order from the left.
    std::vector<SignalDialogButton> buttons;
};

// What a game gets unless its scene gives its own texts.
CommonDialogContent defaultEndGameContent();
CommonDialogContent defaultSettingsContent();
CommonDialogContent defaultPauseContent();

template <class Dialog>
struct CommonDialogParts {
    engine::Ref<Dialog> dialog;
    engine::Ref<engine::TextLabel> title;
    engine::Ref<engine::TextLabel> message;
    std::vector<engine::Ref<engine::Button>> buttons;
};

struct CommonSettingsDialogParts : CommonDialogParts<CommonSettingsDialog> {
    // Where the sound settings panel goes, between the message and the buttons; empty until
    // the scene puts one in. Sized for three rows of switches and sliders.
    engine::Ref<engine::SceneObject> panelSlot;
};

// With the score, under the message; the dialog's score label starts at "0".
CommonDialogParts<CommonEndGameDialog> buildCommonEndGameDialog(
    engine::Scene& scene, engine::SceneObject* parent,
    const CommonDialogContent& content = defaultEndGameContent());
CommonSettingsDialogParts buildCommonSettingsDialog(
    engine::Scene& scene, engine::SceneObject* parent,
    const CommonDialogContent& content = defaultSettingsContent());
CommonDialogParts<CommonPauseGameDialog> buildCommonPauseGameDialog(
    engine::Scene& scene, engine::SceneObject* parent,
    const CommonDialogContent& content = defaultPauseContent());

// The help dialog goes on the instruction view's own object (a component that implements
// IHelpPages) and shares its canvas group, made when the view has none. Build it while that
// object is active: the dialog makes it inactive as it wakes, and waking on the view's first
// show would hide the pages again.
CommonHelpStepsDialog& buildCommonHelpStepsDialog(engine::Component& instructionsView);

}  // namespace app
