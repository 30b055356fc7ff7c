#pragma once

#include <string>

#include "cards/model/Card.h"
#include "engine/math/Vec2.h"
#include "foundation/util/Prefab.h"

namespace engine {
class PictureRegistry;
}  // namespace engine

namespace cards {

class VisibleCards;

// The card templates and pictures a game scene hands its card factory. A card is a rectangle of
// the table's world-space canvas: the touch-blocking group and the card component on its root,
// then its shadow, face, back (turned over, so it reads right when the card is) and an optional
// value label. Backs and jokers are the engine's art; the faces (with corner indices sized for a
// phone), shadows, the highlight glow and the blank faces are drawn here, registered once per
// picture registry and painted when a renderer first needs them.
class CardTemplates {
public:
    // The template's own size in canvas units; games scale cards to their table with scaleToSize.
    static engine::Vec2 cardSize();

    static void registerPictures(engine::PictureRegistry& pictures);
    // The face picture of a card ("table/10H", "card/joker_red").
    static std::string facePicture(const Card& card);
    // A card template showing the face picture; withLabel adds a value label (blank faces).
    static foundation::Prefab cardTemplate(const std::string& face, bool withLabel);
    // Every template and picture the factory reads, so a scene needs nothing else for its cards.
    static void fill(VisibleCards& factory, engine::PictureRegistry& pictures);
};

}  // namespace cards
