#pragma once

#include "foundation/signals/SignalContextCommon.h"

namespace Tandrel {

// The common signals and the countdown of the Tandrel product.
class TandrelSignals : public foundation::SignalContextCommon {
public:
    void OnRegister() override;
};

}  // namespace Tandrel
