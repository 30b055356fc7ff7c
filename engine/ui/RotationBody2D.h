#pragma once

#include "engine/core/Component.h"

namespace engine {

// A body that only spins: each frame its angular velocity, slowed by the angular drag,
// turns its object about Z.
class RotationBody2D : public Component {
public:
    float angularVelocity() const { return angularVelocity_; }  // degrees per second
    void setAngularVelocity(float degreesPerSecond) { angularVelocity_ = degreesPerSecond; }
    // Per second; the velocity is scaled by 1 / (1 + drag × frame time) each frame.
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag) { angularDrag_ = drag < 0.0f ? 0.0f : drag; }

protected:
    void onFrame() override;

private:
    float angularVelocity_ = 0.0f;
    float angularDrag_ = 0.05f;
};

}  // namespace engine
