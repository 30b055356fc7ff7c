#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace foundation {

// Fires the common signal named in InvokeOnClick when the button on its own object is clicked.
class SignalButton : public engine::Component {
public:
    SignalButton();

    // The names a scene may choose from; not read at run time.
    std::vector<std::string> signalTypes;
    // Matched exactly; any other text does nothing.
    std::string InvokeOnClick;
    engine::Ref<engine::Button> button;

    void InvokeSignal();

protected:
    void onFirstFrame() override;
};

}  // namespace foundation
