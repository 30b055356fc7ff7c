#pragma once

#include <string>
#include <vector>

#include "app/ui/DelegateRef.h"
#include "app/screens/IActionSheetDelegate.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "foundation/util/Prefab.h"

namespace engine {
class CanvasGroup;
class TextLabel;
}  // namespace engine

namespace app {

// A panel of choices that rises from below with a fade and reports the choice, or a cancel,
// to its delegate. Its option and cancel buttons are wired by the scene to optionSelected
// and cancel. Hidden: inactive, shown false.
class ActionSheet : public engine::Component {
public:
    // Stays set after a hide.
    DelegateRef<IActionSheetDelegate> del;
    // Taken on creation from the sheet's own object; without one only the panel moves.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    // The panel that moves.
    engine::Ref<engine::SceneObject> dialogTransform;
    // An option button; nothing builds options from it yet.
    foundation::Prefab buttonPrefab;
    // The one child that setup keeps.
    engine::Ref<engine::TextLabel> header;
    bool shown = false;
    float animSpeedIn = 0.6f;   // seconds
    float animSpeedOut = 0.3f;  // seconds

    // Clears the sheet for new options: every child but the header goes at the end of the
    // frame. The texts are not read.
    void setup(const std::vector<std::string>& options);
    // Always sets the delegate and activates the sheet; only a hidden sheet moves in.
    void show(bool animated, IActionSheetDelegate* delIn = nullptr);
    void hide(bool animated);
    void optionSelected(int index);
    void cancel();

protected:
    void onCreate() override;

private:
    // Alpha `alpha` and the panel `drop` units under `rest`.
    void pose(float alpha, engine::Vec3 rest, float drop);
};

}  // namespace app
