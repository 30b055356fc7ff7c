#pragma once

#include "foundation/util/Prefab.h"

namespace engine {
class PictureRegistry;
}

namespace cards {

class VisibleCards;

// The card factory's three markers, drawn here: a green tick for a card that scored, a red
// exclamation mark for one whose points were missed, a cross on embers for a burned card. Each
// is a world sprite over the table that shows itself once (CardMarker).
class CardMarkerTemplates {
public:
    static constexpr const char* scoredPicture = "card/marker_scored";
    static constexpr const char* mugginsPicture = "card/marker_muggins";
    static constexpr const char* burnedPicture = "card/marker_burned";
    // Drawn over the table and its cards.
    static constexpr int sortingOrder = 10;

    static void registerPictures(engine::PictureRegistry& pictures);
    static foundation::Prefab markerTemplate(const char* picture);
    // The pictures and the factory's scored, muggins and burn templates.
    static void fill(VisibleCards& factory, engine::PictureRegistry& pictures);
};

}  // namespace cards
