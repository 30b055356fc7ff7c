#pragma once

#include <optional>

#include "engine/math/AnimationCurve.h"
#include "foundation/tween/AnimAutoBase.h"

namespace foundation {

// The parent-local position between animMin and animMax with one curve per axis. The curves
// take effect only with mode CustomCurve; an axis without its own curve follows x.
class AnimAutoMoveCurve : public Varnex::AnimAutoBase {
public:
    std::optional<engine::AnimationCurve> animCurveX;
    std::optional<engine::AnimationCurve> animCurveY;
    std::optional<engine::AnimationCurve> animCurveZ;
    engine::Vec3 animMin{0.0f, 0.0f, 0.0f};
    engine::Vec3 animMax{1.0f, 1.0f, 1.0f};

protected:
    void apply() override;
};

}  // namespace foundation
