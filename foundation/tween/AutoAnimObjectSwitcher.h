#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "foundation/tween/Anims.h"

namespace engine {
class SceneObject;
}

namespace foundation {

// Lights one of its objects at a time, the choice following an eased, always-looping clock
// across the list (the first at the clock's start, the last at its end).
class AutoAnimObjectSwitcher : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> toggleObjects;
    bool animReflected = true;
    Anims::Modes animMode = Anims::Modes::Linear;
    std::optional<engine::AnimationCurve> animCurve;
    float animPeriod = 1.0f;
    float animPeriodOffset = 0.0f;
    bool animReverse = false;
    float localTime = 0.0f;
    int activeObject = -1;  // none shown yet

    // Back to the start of the clock; for scene events.
    void resetTime();

protected:
    void onCreate() override;
    void onEnable() override;
    void onFrame() override;
};

}  // namespace foundation
