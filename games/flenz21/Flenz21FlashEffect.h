#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Sequence.h"

namespace flenz21 {

// A short-lived effect on the table (a bust, a clear's burst): each time its object is shown it
// pops in, holds, fades out and hides itself, which hands it back to the effect pool.
class Flenz21FlashEffect : public engine::Component {
public:
    float popTime = 0.35f;
    float holdTime = 0.45f;
    float fadeTime = 0.4f;
    float startScale = 0.4f;
    // How far it drifts along the world up axis while it shows.
    float drift = 30.0f;

protected:
    void onEnable() override;

private:
    engine::Sequence play();
};

}  // namespace flenz21
