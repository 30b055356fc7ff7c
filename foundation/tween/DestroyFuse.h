#pragma once

#include "engine/core/Component.h"

namespace foundation {

// Removes (or hides) its own object timeToLive seconds after each enabling, for short-lived effects.
class DestroyFuse : public engine::Component {
public:
    bool deactivateInsteadOfDestroy = false;
    float timeToLive = 1.0f;
    float timeRemain = 1.0f;

protected:
    void onEnable() override;
    void onFrame() override;
};

}  // namespace foundation
