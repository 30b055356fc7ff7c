#pragma once

#include <functional>

#include "engine/math/Vec2.h"
#include "engine/render/Art.h"
#include "engine/render/ArtPainter.h"

namespace app {

// A picture of the app's own art, `width` x `height` pixels, painted by `draw` with the
// picture's centre: the screens that paint their icons in code share this one frame.
inline engine::ArtPicture paintedPicture(const char* name, int width, int height,
                                         const std::function<void(engine::ArtPainter&, engine::Vec2)>& draw) {
    engine::ArtPicture made{name, engine::PixelBuffer(width, height), {}, {}};
    engine::ArtPainter painter(made.pixels);
    draw(painter, engine::Vec2{width / 2.0f, height / 2.0f});
    return made;
}

}  // namespace app
