#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace foundation {

// Stretches a picture to fill its parent's width at the picture's own aspect ratio, keeping
// its top edge. Meant to be bound to a scene event.
class AspectFill : public engine::Component {
public:
    // Found on the same scene object when not set.
    engine::Ref<engine::Image> img;

    void SetScaleToFill();
};

}  // namespace foundation
