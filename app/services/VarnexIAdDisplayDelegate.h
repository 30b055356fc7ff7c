#pragma once

namespace Varnex {

// Hears about the ads of AdModel: full-screen ads and banners. Implemented by a component,
// which the ad model and its controls hold by Ref.
class IAdDisplayDelegate {
public:
    virtual ~IAdDisplayDelegate() = default;
    virtual void adShown() = 0;
    virtual void adHidden() = 0;
    virtual void adFailed() = 0;
    virtual void bannerShown() = 0;
    virtual void bannerFailed() = 0;
};

}  // namespace Varnex
