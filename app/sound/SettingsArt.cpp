/*
 * Paints the settings pictures from distance functions and registers them under the names in the
 * header. Each function is negative inside its shape, so std::min joins shapes and std::max with a
 * negated shape cuts one out of another. Points are placed relative to `c`, with y growing
 * downwards.
 */
#include "app/sound/SettingsArt.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/ui/PaintedPicture.h"
#include "engine/render/Art.h"
#include "engine/render/ArtPainter.h"
#include "engine/render/ArtShapes.h"
#include "engine/render/PictureRegistry.h"

namespace app::settingsart {

using engine::ArtPainter;
using engine::Color;
using engine::Vec2;
namespace art = engine::art;

namespace {

// An eighth note: a head low on the left, a stem and a flag.
float note(Vec2 q, Vec2 c) {
    const Vec2 head = c + Vec2{-7.0f, 12.0f};
    // Scaling x by 0.8 about the head's own center widens the circle into an ellipse: 7.5 / 0.8
    // gives a half-width of about 9.4 against a half-height of 7.5.
    const float headShape = art::circle({(q.x - head.x) * 0.8f + head.x, q.y}, head, 7.5f);
    const float stem = art::capsule(q, c + Vec2{-1.5f, 12.0f}, c + Vec2{-1.5f, -18.0f}, 2.6f);
    const float flag = art::capsule(q, c + Vec2{-1.5f, -18.0f}, c + Vec2{11.0f, -6.0f}, 2.8f);
    return std::min({headShape, stem, flag});
}

}  // namespace

void addTo(engine::PictureRegistry& pictures) {
    const Color white = Color::white();
    addPaintedPicture(pictures, musicOn, 64, 64, [=](ArtPainter& p, Vec2 c) {
        p.fill([=](Vec2 q) { return note(q, c); }, p.whole(), white);
    });
    addPaintedPicture(pictures, musicOff, 64, 64, [=](ArtPainter& p, Vec2 c) {
        p.fill([=](Vec2 q) { return note(q, c + Vec2{-4.0f, 0.0f}); }, p.whole(), white);
        p.fill(
            [=](Vec2 q) {
                return art::capsule(q, c + Vec2{-22.0f, -22.0f}, c + Vec2{22.0f, 22.0f}, 3.0f);
            },
            p.whole(), white);
    });
    addPaintedPicture(pictures, haptic, 64, 64, [=](ArtPainter& p, Vec2 c) {
        // A phone between two pairs of shake lines.
        p.fill(
            [=](Vec2 q) {
                // Cuts the screen out of the body, leaving a frame 4 wide at the sides (10 - 6)
                // and 5 at the top and bottom (18 - 13).
                return std::max(art::roundedBox(q, c, {10.0f, 18.0f}, 4.0f),
                                -art::roundedBox(q, c, {6.0f, 13.0f}, 1.5f));
            },
            p.whole(), white);
        for (float side : {-1.0f, 1.0f})
            for (float x : {16.0f, 23.0f})
                p.fill(
                    [=](Vec2 q) {
                        return art::capsule(q, c + Vec2{side * x, -7.0f}, c + Vec2{side * x, 7.0f}, 2.2f);
                    },
                    p.whole(), white);
    });
    // The borders of 16 cover the rounded ends, a radius of 15 plus the margin of 1, so stretching
    // leaves them alone.
    addPaintedPicture(
        pictures, pill, 64, 32,
        [=](ArtPainter& p, Vec2 c) {
            p.fill([=](Vec2 q) { return art::roundedBox(q, c, {31.0f, 15.0f}, 15.0f); }, p.whole(), white);
        },
        {16.0f, 16.0f, 16.0f, 16.0f});
}

}  // namespace app::settingsart
