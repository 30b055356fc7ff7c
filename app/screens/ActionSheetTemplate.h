#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Button;
class Scene;
class SceneObject;
class TextLabel;
}  // namespace engine

namespace app {

class ActionSheet;

struct ActionSheetContent {
    std::string header;
    // One button each, top to bottom; a press reports its index.
    std::vector<std::string> options;
    std::string cancelLabel = "Cancel";
};

struct ActionSheetParts {
    engine::Ref<ActionSheet> sheet;
    engine::Ref<engine::TextLabel> header;
    std::vector<engine::Ref<engine::Button>> options;
    engine::Ref<engine::Button> cancel;
};

// A panel along the bottom of its parent (540 wide reference screen): the header, the option
// buttons wired to optionSelected with their index and a cancel button wired to cancel.
// Built hidden. The panel is the sheet's own object, so setup clears the buttons from it.
ActionSheetParts buildActionSheet(engine::Scene& scene, engine::SceneObject* parent,
                                  const ActionSheetContent& content);

}  // namespace app
