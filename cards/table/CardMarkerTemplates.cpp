/*
 * Paints three round badges and builds the prefabs that show them. fill registers the pictures
 * under their names first, then gives the factory one prefab per name; a created marker's sprite
 * finds its picture by that same name. Painting is deferred: registration stores only the size and
 * a painter for later use.
 */
#include "cards/table/CardMarkerTemplates.h"

#include <algorithm>
#include <string>

#include "cards/table/CardMarker.h"
#include "cards/table/VisibleCards.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Art.h"
#include "engine/render/ArtPainter.h"
#include "engine/render/ArtShapes.h"
#include "engine/render/PictureRegistry.h"
#include "engine/ui/SpriteRenderer.h"

namespace cards {

using engine::Color;
using engine::Vec2;

namespace {

// Drawn at twice the size it is shown at, so its edges stay smooth when the table is scaled up.
constexpr int picturePixels = 112;
constexpr float shownSize = 56.0f;

enum class Symbol { Tick, Exclamation, Cross };

engine::ArtPicture markerPicture(const char* name, Color color, Symbol symbol) {
    engine::ArtPicture picture{name, engine::PixelBuffer(picturePixels, picturePixels), {}, {}};
    engine::ArtPainter painter(picture.pixels);
    // The shapes are laid out on a 96 unit grid and scaled by 112 / 96, about 1.17, so a radius of
    // 44 becomes about 51 pixels. Changing picturePixels rescales the whole badge.
    const float u = picturePixels / 96.0f;
    const Vec2 centre{picturePixels * 0.5f, picturePixels * 0.5f};
    // Painted back to front: a soft shadow 3 units lower, a white disc of radius 44, then the
    // coloured disc of radius 38, which leaves a white ring 6 units wide.
    painter.fillSoft(
        [=](Vec2 p) {
            return engine::art::circle(p, centre + Vec2{0.0f, 3.0f * u}, 44.0f * u);
        },
        painter.whole(), Color{0.0f, 0.0f, 0.0f, 0.35f}, 4.0f * u);
    painter.fill([=](Vec2 p) { return engine::art::circle(p, centre, 44.0f * u); }, painter.whole(),
                 Color::white());
    painter.fill([=](Vec2 p) { return engine::art::circle(p, centre, 38.0f * u); }, painter.whole(), color);
    const float stroke = 7.0f * u;
    // Grid coordinates run from the top left with y downward: the exclamation's dot at y 70 lies
    // beneath its bar, which ends at 54.
    auto at = [u](float x, float y) { return Vec2{x * u, y * u}; };
    const auto mark = [&](auto shape) { painter.fill(shape, painter.whole(), Color::white()); };
    switch (symbol) {
        case Symbol::Tick:
            mark([=](Vec2 p) {
                // The smaller of two shape distances is their union, so both strokes are filled as
                // one shape.
                return std::min(engine::art::capsule(p, at(28, 50), at(42, 64), stroke),
                                engine::art::capsule(p, at(42, 64), at(69, 34), stroke));
            });
            break;
        case Symbol::Exclamation:
            mark([=](Vec2 p) {
                return std::min(engine::art::capsule(p, at(48, 24), at(48, 54), stroke),
                                engine::art::circle(p, at(48, 70), stroke));
            });
            break;
        case Symbol::Cross:
            mark([=](Vec2 p) {
                return std::min(engine::art::capsule(p, at(33, 33), at(63, 63), stroke),
                                engine::art::capsule(p, at(63, 33), at(33, 63), stroke));
            });
            break;
    }
    return picture;
}

}  // namespace

void CardMarkerTemplates::registerPictures(engine::PictureRegistry& pictures) {
    // The first name stands for all three, as they are registered together; a second call does
    // nothing.
    if (pictures.has(scoredPicture)) return;
    auto marker = [&](const char* name, Color color, Symbol symbol) {
        // Captured by value, because the painter may run after these parameters are gone.
        pictures.addDeferred(name, picturePixels, picturePixels, {},
                             [=] { return markerPicture(name, color, symbol); });
    };
    marker(scoredPicture, Color{0.13f, 0.68f, 0.42f, 1.0f}, Symbol::Tick);
    marker(mugginsPicture, Color{0.85f, 0.2f, 0.22f, 1.0f}, Symbol::Exclamation);
    marker(burnedPicture, Color{0.86f, 0.42f, 0.12f, 1.0f}, Symbol::Cross);
}

foundation::Prefab CardMarkerTemplates::markerTemplate(const char* picture) {
    // The prefab keeps the bare name pointer, so the text must outlive it, as the class's
    // constants do.
    return foundation::Prefab([picture](engine::Scene& scene) -> engine::SceneObject& {
        engine::SceneObject& obj = scene.create(std::string("Marker ") + picture);
        auto& sprite = obj.addComponent<engine::SpriteRenderer>();
        engine::Sprite drawn;
        drawn.texture = picture;
        drawn.size = {shownSize, shownSize};
        sprite.setSprite(drawn);
        sprite.setSortingOrder(sortingOrder);
        auto& marker = obj.addComponent<CardMarker>();
        marker.picture = &sprite;
        return obj;
    });
}

void CardMarkerTemplates::fill(VisibleCards& factory, engine::PictureRegistry& pictures) {
    registerPictures(pictures);
    factory.cardScoredPrefab = markerTemplate(scoredPicture);
    factory.cardMugginsPrefab = markerTemplate(mugginsPicture);
    factory.cardBurnPrefab = markerTemplate(burnedPicture);
}

}  // namespace cards
