#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/GridLayoutGroup.h"

namespace foundation {

// A placeholder that holds a grid layout; it has no behaviour.
class GridResize : public engine::Component {
public:
    engine::Ref<engine::GridLayoutGroup> grid;
};

}  // namespace foundation
