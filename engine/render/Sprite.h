#pragma once

#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace engine {

// A picture to draw: a named texture of the renderer's cache and the part of it to use.
// Names are stable ("card/AS", "back/blue", "ui/panel"), so scenes and tests can refer to art
// that is drawn in code at start-up or loaded from a file.
struct Sprite {
    std::string texture;
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};  // normalised, origin bottom-left
    Vec2 size{100.0f, 100.0f};        // natural size in pixels
    // Nine-slice borders in pixels (left, bottom, right, top); zero draws the whole picture stretched.
    float border[4] = {0.0f, 0.0f, 0.0f, 0.0f};

    bool empty() const { return texture.empty(); }
    bool operator==(const Sprite&) const = default;
};

}  // namespace engine
