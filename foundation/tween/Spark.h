#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

namespace foundation {

// One thrown object of a spark fountain: while alive it spins, shrinks from full size to
// nothing over its lifetime, falls off sideways and drifts; then it hides its image and waits
// for its thrower to launch it again.
class Spark : public engine::Component {
public:
    float RotateRate = 0.0f;  // degrees per second about its own z axis
    float Lifetime = 0.0f;    // seconds from full size to nothing; zero or less dies at once
    engine::Vec3 Move;        // world units per second
    bool Alive = true;
    float VerticalRate = 20.0f;
    // Applied once per frame, whatever the frame's length.
    float HorizontalDamp = 0.98f;

protected:
    void onFrame() override;
};

}  // namespace foundation
