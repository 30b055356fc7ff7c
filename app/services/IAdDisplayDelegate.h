#pragma once

namespace app {

// Hears what became of a full-screen ad that Ads was asked to show. Implemented by a component,
// which Ads holds by Ref.
class IAdDisplayDelegate {
public:
    virtual ~IAdDisplayDelegate() = default;
    virtual void adShown() = 0;
    virtual void adHidden() = 0;
    virtual void adFailed() = 0;
};

}  // namespace app
