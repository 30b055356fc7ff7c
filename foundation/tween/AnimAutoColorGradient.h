#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "foundation/tween/AnimAutoBase.h"

namespace engine {
class Graphic;
class SpriteRenderer;
}  // namespace engine

namespace foundation {

// Cycles the color of every listed graphic and sprite through a gradient on the base's clock.
class AnimAutoColorGradient : public Varnex::AnimAutoBase {
public:
    std::vector<engine::Ref<engine::Graphic>> graphics;
    std::vector<engine::Ref<engine::SpriteRenderer>> sprites;
    engine::Gradient gradient;
    bool useAlphaOverride = false;
    float forceAlpha = 1.0f;
    engine::Color lastColor;

    // Writes the color (alpha replaced by forceAlpha when overridden) to every listed item that
    // is still there.
    void setAllColors(engine::Color color);
    // From now on every color written has this alpha; for scene events.
    void setAlpha(float newAlpha);

protected:
    void apply() override;
};

}  // namespace foundation
