#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::isInteractable() const {
    return interactable_ && alive() && isActiveAndEnabled() && CanvasGroup::interactableFor(sceneObject());
}

}  // namespace engine
