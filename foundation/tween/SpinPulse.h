#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"
#include "foundation/tween/Anims.h"

namespace foundation {

// Makes its object breathe in size and turn, each on its own period and easing, on the time
// since the scene was loaded. Nothing is clamped: easings that overshoot carry the scale past
// scaleMax and the turn rate past spinSpeedMax.
class SpinPulse : public engine::Component {
public:
    bool scaleActive = true;
    // Every second period runs backwards, so the size swings min -> max -> min.
    bool scaleReflected = true;
    Anims::Modes scaleMode = Anims::Modes::Linear;
    float scalePeriod = 1.0f;
    float scalePeriodOffset = 0.0f;
    engine::Vec3 scaleMin;
    engine::Vec3 scaleMax;

    bool spinActive = true;
    // Zero or less turns at the constant rate spinSpeed.
    float spinPeriod = 0.0f;
    bool spinReflected = false;
    // Degrees per second about the local x, y and z axes: the constant rate, or the rate at the
    // start of a period.
    engine::Vec3 spinSpeed;
    engine::Vec3 spinSpeedMax;
    Anims::Modes spinMode = Anims::Modes::Linear;

    // The eased fraction of a looping clock at `time`: the remainder has the sign of the time,
    // and with `reflected` every odd period counts down. A period of zero or less gives the
    // end fraction.
    static float periodPct(float time, float period, bool reflected, Anims::Modes mode);

protected:
    void onFrame() override;
};

}  // namespace foundation
