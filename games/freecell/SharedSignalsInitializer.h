#pragma once

#include "engine/core/Component.h"

namespace Freecell {

// Registers FreeCell's signal context for the FreeCell product on its first frame, unless a
// context is registered already (by the controller, or another product's start-up).
class SharedSignalsInitializer : public engine::Component {
protected:
    void onFirstFrame() override;
};

}  // namespace Freecell
