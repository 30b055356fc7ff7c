#pragma once

#include <string>

#include "app/screens/AlertDialog.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "tests/games/pyramid/PyramidTable.h"

namespace pyramid_testing {

// The Pyramid table with the pop-up dialogs in reach of the player's hands.
class PyramidMatchTable : public PyramidTable {
protected:
    // The dialog's button that shows `label`.
    static engine::Button* dialogButton(const app::AlertDialog* dialog, const std::string& label) {
        for (auto* button : dialog->sceneObject().getComponentsInChildren<engine::Button>())
            for (auto* text : button->sceneObject().getComponentsInChildren<engine::TextLabel>())
                if (text->text() == label) return button;
        return nullptr;
    }
};

}  // namespace pyramid_testing
