#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace app {

// Shuffles the places of the promotion units below it; switched off on this platform, so it
// takes itself out on creation.
class PromoSorter : public engine::Component {
public:
    int32_t minLoads = 2;

    // The units swap their anchor pairs at random (nothing happens with fewer than two).
    void randomize();
    // The own product's unit takes the first unit's place.
    void placeCurrentFirst();

protected:
    void onCreate() override;
};

}  // namespace app
