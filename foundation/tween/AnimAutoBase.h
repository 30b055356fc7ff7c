#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vec3.h"
#include "foundation/tween/Anims.h"

namespace engine {
class RotationBody2D;
class Transform;
}  // namespace engine

namespace Varnex {

// Base of the self-running looping animations that scenes attach to an object. A local clock
// runs 0 -> animPeriod, then back to 0 when reflected, and loops or stops; each frame its
// value, eased by animMode, becomes the subclass's pose. Everything is set up by the scene.
class AnimAutoBase : public engine::Component {
public:
    engine::Transform* mTransform = nullptr;
    engine::Ref<engine::RotationBody2D> mRB2D;

    float startTime = 0.0f;
    bool looping = true;
    bool autoPlay = false;
    bool playing = true;
    bool animReverse = false;
    float localTime = 0.0f;
    float animPeriod = 1.0f;
    // A fraction of the period for the local clock; seconds for the spin's range mode.
    float animPeriodOffset = 0.0f;
    foundation::Anims::Modes animMode = foundation::Anims::Modes::Linear;
    std::optional<engine::AnimationCurve> animCurve;
    bool animReflected = true;

    virtual void init() {}
    virtual void play();
    virtual void stop();
    virtual void updateLocalTime();
    // For clocks that run on scene time: stops a non-looping run once it has lasted its
    // period (two when reflected). False while looping or stopped.
    virtual bool updateTime(float period, bool reflected);

    float getOffsetTime() const;
    // The range value on the absolute clock (scene time since play, plus periodOffset seconds).
    // No curve is passed, so CustomCurve eases like Linear here.
    engine::Vec3 updateVector(float period, foundation::Anims::Modes mode, bool reflected,
                              engine::Vec3 minVec, engine::Vec3 maxVec, float periodOffset) const;
    float getTimeDelta() const;

    // The phase-shifted clock value, shared with the object switcher.
    static float offsetTime(float localTime, bool reverse, float period, float periodOffset, bool reflected);

protected:
    void onCreate() override;
    void onEnable() override;
    void onFrame() override;
    // Writes the pose for this frame.
    virtual void apply() {}
    const engine::AnimationCurve* curve() const { return animCurve ? &*animCurve : nullptr; }
};

}  // namespace Varnex
