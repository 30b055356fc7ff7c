#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Varnex {

// The video and rewarded-video ads of an ad network; an ad network's own control would derive
// from it. Nothing uses it.
class AdVideoControl {
public:
    virtual ~AdVideoControl() = default;

    // A component that implements Varnex::IAdDisplayDelegate.
    engine::Ref<engine::Component> displayDelegate;

    virtual void loadVideo() {}
    virtual void showVideo() {}
    virtual void loadReward() {}
    virtual void showReward() {}
    virtual void release() {}
};

}  // namespace Varnex
