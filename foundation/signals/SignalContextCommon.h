#pragma once

#include "foundation/signals/SignalContext.h"

namespace foundation {

// The context of the ten common signals of the shared dialogs and signal buttons.
class SignalContextCommon : public SimpleSignals::SignalContext {
public:
    void OnRegister() override;
};

}  // namespace foundation
