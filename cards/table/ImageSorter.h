#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Sequence.h"

namespace cards {

// Re-sorts the plain images among its object's descendants every frame by depth, nearer ones
// drawn over farther ones; only when the scene switches autoUpdate on.
class ImageSorter : public engine::Component {
public:
    bool autoUpdate = false;
    bool isAlive = true;
    float updateDelay = 0.05f;  // never read: the sorter runs every frame

    void sortChildren();

protected:
    void onFirstFrame() override;
    void onDestroy() override { isAlive = false; }

private:
    engine::Sequence sortEveryFrame();
};

}  // namespace cards
