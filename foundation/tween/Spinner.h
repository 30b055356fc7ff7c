#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

namespace foundation {

// Turns its object at a constant rate about the world axes.
class Spinner : public engine::Component {
public:
    engine::Vec3 spin;  // degrees per second about world x, y and z

protected:
    void onFrame() override;
};

}  // namespace foundation
