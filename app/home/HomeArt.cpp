/*
 * Registers two pictures computed from formulas: a row of four suit marks and a round glow. Each
 * callback draws around the point c, and each fill pairs a shape function, negative inside the
 * shape, with a color.
 */
#include "app/home/HomeArt.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/ui/PaintedPicture.h"
#include "engine/render/Art.h"
#include "engine/render/ArtPainter.h"
#include "engine/render/ArtShapes.h"
#include "engine/render/PictureRegistry.h"

namespace app::homeart {

using engine::ArtPainter;
using engine::Color;
using engine::Vec2;
namespace art = engine::art;

void addTo(engine::PictureRegistry& pictures) {
    addPaintedPicture(pictures, suits, 256, 64, [](ArtPainter& p, Vec2 c) {
        const std::array<art::Suit, 4> order{art::Suit::Spades, art::Suit::Hearts, art::Suit::Clubs,
                                             art::Suit::Diamonds};
        for (int i = 0; i < 4; ++i) {
            const bool red = order[i] == art::Suit::Hearts || order[i] == art::Suit::Diamonds;
            // The marks sit at -90, -30, 30 and 90 from c, which keeps the row centered on it.
            const Vec2 at = c + Vec2{(i - 1.5f) * 60.0f, 0.0f};
            const engine::Color32 ink = red ? engine::Art::redSuitColor() : engine::Art::blackSuitColor();
            // The suit is evaluated in units of 24, so its result is multiplied by 24 to get back
            // to picture units.
            p.fill([=](Vec2 q) { return art::suit(order[i], (q - at) / 24.0f) * 24.0f; }, p.whole(),
                   Color{ink.r / 255.0f, ink.g / 255.0f, ink.b / 255.0f, 1.0f});
        }
    });
    addPaintedPicture(pictures, tableLight, 128, 128, [](ArtPainter& p, Vec2 c) {
        p.fill([](Vec2) { return -1.0f; }, p.whole(),
               [=](Vec2 q) {
                   // At distance 32, t is 0.5 and alpha 0.25; the clamp holds points farther than
                   // 64 from c at alpha 0.
                   const float t = std::clamp(Vec2::distance(q, c) / 64.0f, 0.0f, 1.0f);
                   return Color{1.0f, 1.0f, 1.0f, (1.0f - t) * (1.0f - t)};
               });
    });
}

}  // namespace app::homeart
