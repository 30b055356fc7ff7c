#pragma once

#include "foundation/tween/AnimAutoBase.h"

namespace Varnex {

// Turns its object: at spinSpeed degrees per second when that is non-zero (the 2D body's
// rotation if the object has one), otherwise back and forth between animMin and animMax on
// scene time. Each enabling starts again from the angles the object had on creation.
class AnimAutoSpin : public AnimAutoBase {
public:
    engine::Vec3 animMin{0.0f, 0.0f, 0.0f};
    engine::Vec3 animMax{3.1415927f, 3.1415927f, 3.1415927f};
    engine::Vec3 spinSpeed{0.0f, 0.0f, 0.0f};
    engine::Vec3 startAngles;

    void init() override;

protected:
    void onEnable() override;
    void onFrame() override;
};

}  // namespace Varnex
