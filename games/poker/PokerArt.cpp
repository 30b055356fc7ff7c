/*
 * Paints a white arrow and a red chip pixel by pixel and enters both in a picture registry.
 * Registration passes on each picture's name, its side length and the function that paints it. The
 * painting functions build their buffers from the same side constants, so a picture's registered
 * size and its real size change together.
 */
#include "games/poker/PokerArt.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/Art.h"
#include "engine/render/ArtPainter.h"
#include "engine/render/ArtShapes.h"
#include "engine/render/PictureRegistry.h"

namespace poker {

using engine::Color;
using engine::Vec2;

namespace {

constexpr int arrowSide = 96;
constexpr int chipSide = 128;

engine::ArtPicture arrowArt() {
    engine::ArtPicture picture{PokerArt::arrow, engine::PixelBuffer(arrowSide, arrowSide), {}, {}};
    engine::ArtPainter painter(picture.pixels);
    // A broad chevron pointing down (pixel rows run downwards).
    const std::array<Vec2, 7> body{Vec2{34.0f, 6.0f}, Vec2{62.0f, 6.0f}, Vec2{62.0f, 46.0f}, Vec2{86.0f, 46.0f},
                                   Vec2{48.0f, 90.0f}, Vec2{10.0f, 46.0f}, Vec2{34.0f, 46.0f}};
    painter.fill([&](Vec2 p) { return engine::art::polygon(p, body); }, painter.whole(), Color::white());
    return picture;
}

engine::ArtPicture chipArt() {
    engine::ArtPicture picture{PokerArt::chip, engine::PixelBuffer(chipSide, chipSide), {}, {}};
    engine::ArtPainter painter(picture.pixels);
    const Vec2 c{64.0f, 64.0f};
    painter.fill([c](Vec2 p) { return engine::art::circle(p, c, 60.0f); }, painter.whole(), Color{0.75f, 0.1f, 0.15f, 1.0f});
    // Six white edge spots, the chip's stripes.
    for (int i = 0; i < 6; ++i) {
        // The spots are centred on 0, 60, 120 degrees and so on, each reaching 12 degrees to
        // either side. Spot 1 runs from 48 to 72, which leaves 36 degrees of red before the next.
        const float a = static_cast<float>(i) * 60.0f;
        painter.fill([c, a](Vec2 p) { return engine::art::arc(p, c, 51.0f, 8.0f, a - 12.0f, a + 12.0f); },
                     painter.whole(), Color::white());
    }
    painter.fill([c](Vec2 p) { return engine::art::arc(p, c, 36.0f, 2.5f, 0.0f, 360.0f); }, painter.whole(),
                 Color{1.0f, 1.0f, 1.0f, 0.85f});
    painter.fill([c](Vec2 p) { return engine::art::circle(p, c, 30.0f); }, painter.whole(), Color{0.85f, 0.2f, 0.22f, 1.0f});
    return picture;
}

}  // namespace

void PokerArt::registerPictures(engine::PictureRegistry& pictures) {
    // Both pictures are entered together, so finding the arrow means the chip is there too and a
    // repeated call adds nothing.
    if (pictures.has(arrow)) return;
    pictures.addDeferred(arrow, arrowSide, arrowSide, {}, arrowArt);
    pictures.addDeferred(chip, chipSide, chipSide, {}, chipArt);
}

}  // namespace poker
