#pragma once

#include <array>

#include "engine/math/Vec2.h"
#include "engine/render/Art.h"
#include "engine/render/ArtPainter.h"
#include "engine/render/PictureRegistry.h"

namespace app {

// Registers a picture of the app's own art, `width` x `height` pixels, that `draw` paints with
// the picture's centre when a renderer first needs it; a name already registered is kept. The
// screens that paint their icons in code share this one frame.
template <typename Draw>
void addPaintedPicture(engine::PictureRegistry& pictures, const char* name, int width, int height, Draw draw,
                       std::array<float, 4> border = {}) {
    if (pictures.has(name)) return;
    pictures.addDeferred(name, width, height, border, [=] {
        engine::ArtPicture made{name, engine::PixelBuffer(width, height), {}, {}};
        engine::ArtPainter painter(made.pixels);
        draw(painter, engine::Vec2{width / 2.0f, height / 2.0f});
        return made;
    });
}

}  // namespace app
