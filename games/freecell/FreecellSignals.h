#pragma once

#include "foundation/signals/SignalContextCommon.h"

namespace Freecell {

// FreeCell's signal context: the ten common signals and nothing of its own.
class FreecellSignals : public foundation::SignalContextCommon {
public:
    void OnRegister() override;
};

}  // namespace Freecell
