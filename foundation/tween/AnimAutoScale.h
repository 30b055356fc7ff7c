#pragma once

#include "foundation/tween/AnimAutoBase.h"

namespace Varnex {

// Runs the local scale between animMin and animMax on the base's clock.
class AnimAutoScale : public AnimAutoBase {
public:
    engine::Vec3 animMin{0.0f, 0.0f, 0.0f};
    engine::Vec3 animMax{1.0f, 1.0f, 1.0f};

protected:
    void apply() override;
};

}  // namespace Varnex
