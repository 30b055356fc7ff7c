#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Varnex {

// A banner of an ad network; an ad network's own control would derive from it. Nothing uses it.
class AdBannerControl {
public:
    enum class Position { Default = 0, Bottom = 1, Top = 2 };

    virtual ~AdBannerControl() = default;

    // A component that implements Varnex::IAdDisplayDelegate.
    engine::Ref<engine::Component> displayDelegate;
    Position defaultPosition = Position::Bottom;

    virtual void loadBanner(Position pos = Position::Default) { (void)pos; }
    virtual void release() {}
};

}  // namespace Varnex
