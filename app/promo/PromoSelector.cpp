/*
 * Decides which promotion units under one object are visible. The choice is made once, on the
 * first frame: each unit is switched off, the pinned ones are switched on again, and the places
 * left over go to a shuffled list of the rest, without the own product.
 */
#include "app/promo/PromoSelector.h"

#include <algorithm>

#include "app/config/AppModel.h"
#include "app/promo/PromoUnit.h"
#include "app/tournament/Tools.h"
#include "engine/core/SceneObject.h"
#include "foundation/util/Extensions.h"

namespace app {

void PromoSelector::onCreate() { sceneObject().setActive(false); }

void PromoSelector::onFirstFrame() {
    const std::string own = AppModel::AppTitle(AppModel::ActiveConfig());
    const auto pinned = [this](const engine::SceneObject* object) {
        return std::any_of(itemsToPin.begin(), itemsToPin.end(),
                           [object](const engine::Ref<engine::SceneObject>& p) { return p.get() == object; });
    };
    std::vector<engine::SceneObject*> candidates;
    for (PromoUnit* unit : sceneObject().getComponentsInChildren<PromoUnit>(true)) {
        engine::SceneObject* object = &unit->sceneObject();
        object->setActive(false);
        if (unit->appTitle != own && !pinned(object)) candidates.push_back(object);
    }
    for (const auto& p : itemsToPin) foundation::Extensions::Activate(p.get());
    Tools::ShuffleList(candidates);
    // With itemsToShow at 3 and one pin, two candidates appear. More pins than places make this
    // negative, and the loop below does not run.
    const int32_t shown = itemsToShow - static_cast<int32_t>(itemsToPin.size());
    for (int32_t i = 0; i < shown && i < static_cast<int32_t>(candidates.size()); ++i) {
        candidates[static_cast<size_t>(i)]->setActive(true);
        candidates[static_cast<size_t>(i)]->setAsLastSibling();
    }
}

}  // namespace app
