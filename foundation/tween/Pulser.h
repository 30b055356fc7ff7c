#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

namespace foundation {

// A sine breathing on the time since the scene was loaded: the scale swings from scaleMax
// through scaleMin to scaleMin - (scaleMax - scaleMin) and back, every 2 pi / speed seconds.
class Pulser : public engine::Component {
public:
    engine::Vec3 scaleMin;
    engine::Vec3 scaleMax;
    float speed = 1.0f;  // radians of the sine per second

protected:
    void onFrame() override;
};

}  // namespace foundation
