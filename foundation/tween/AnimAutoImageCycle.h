#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "foundation/tween/AnimAutoBase.h"

namespace engine {
class SceneObject;
}

namespace Varnex {

// A flip-book: shows one of its image objects at a time, going through all of them n times per
// period (n the number of images), without easing.
class AnimAutoImageCycle : public AnimAutoBase {
public:
    std::vector<engine::Ref<engine::SceneObject>> images;
    engine::Ref<engine::SceneObject> activeImage;

    // Hides every image; none is active until the first frame.
    void init() override;

protected:
    void apply() override;
};

}  // namespace Varnex
