#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace app {

// Shows the pinned promotion units below it and a random few of the others. It hides itself on
// creation and chooses on its first frame after the scene activates it.
class PromoSelector : public engine::Component {
public:
    // Set by the scene.
    int32_t itemsToShow = 3;
    std::vector<engine::Ref<engine::SceneObject>> itemsToPin;

protected:
    void onCreate() override;
    void onFirstFrame() override;
};

}  // namespace app
