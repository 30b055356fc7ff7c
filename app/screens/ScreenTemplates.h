#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/ui/TemplateParts.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Button;
class PictureRegistry;
class Scene;
class SceneObject;
class TextLabel;
}  // namespace engine

namespace app {

class AlertDialog;
class LoadingScreenView;
class TransitionView;

// The templates of the shared screens, laid out for a 540 x 960 portrait reference screen.
// Each builds its view's tree under `parent` (a root of the scene when null); the view's
// component wakes when the caller's batch closes, or at once outside a batch.

// The pop-up layer: a root canvas of its own, so that it draws and takes hits above every
// canvas of the scene; a canvas nested in another would draw in its parent's order. A kept
// pop-up layer carries its children through scene loads, since keeping keeps a whole root.
inline constexpr int popupSortingOrder = 100;
engine::SceneObject& buildPopupLayer(engine::Scene& scene, int sortingOrder = popupSortingOrder);

// A full-screen curtain of one plain image; hidden once it wakes.
TransitionView& buildTransitionView(engine::Scene& scene, engine::SceneObject* parent);

// A dimmed full-screen overlay with a spinning ring and a message line; hidden once it wakes.
// The ring is drawn into `pictures` the first time.
LoadingScreenView& buildLoadingScreenView(engine::Scene& scene, engine::SceneObject* parent,
                                          engine::PictureRegistry& pictures);
inline constexpr const char* spinnerPicture = "app/spinner";

struct AlertDialogButton {
    std::string label;
    std::function<void()> onClick;
    // Presses itself when its fuse burns out while the dialog is shown.
    bool fused = false;
    engine::Color color = layout::buttonGreen;
};

struct AlertDialogContent {
    std::string title;
    // Wraps at the window's width; "\n" breaks a line.
    std::string message;
    // Side by side, in this order from the left.
    std::vector<AlertDialogButton> buttons;
};

struct AlertDialogParts {
    engine::Ref<AlertDialog> dialog;
    engine::Ref<engine::TextLabel> title;
    engine::Ref<engine::TextLabel> message;
    std::vector<engine::Ref<engine::Button>> buttons;
};

// A modal window over a dimmed screen (the dim takes the touches meant for the scene below),
// built hidden.
AlertDialogParts buildAlertDialog(engine::Scene& scene, engine::SceneObject* parent,
                                  const AlertDialogContent& content);

}  // namespace app
