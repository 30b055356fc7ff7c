#pragma once

#include "engine/core/Component.h"

namespace engine {

// Delivers finished web requests each frame. Created on its own kept object by the first request.
class WebRequestPump : public Component {
protected:
    void onFrame() override;
};

}  // namespace engine
