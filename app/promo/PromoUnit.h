#pragma once

#include <string>

#include "engine/core/Component.h"

namespace app {

// A promotion unit laid out by hand in a home scene: it opens its product's store page through
// the catalogue's tracking link.
class PromoUnit : public engine::Component {
public:
    // Set by the scene: the catalogue title, exactly as the catalogue spells it.
    std::string appTitle;
    // Hides the unit in the product it promotes.
    bool deactivateOnCurrent = false;
    float weight = 0.0f;

    // Tap handler: reports the tap ("view Ratings" for the own product, else "view App"), then
    // opens the product's tracking link; a title the catalogue lacks opens nothing.
    void loadApp();

protected:
    void onFirstFrame() override;
};

}  // namespace app
