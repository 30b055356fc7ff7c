#pragma once

#include "app/sound/SolitaireAudioModel.h"
#include "engine/core/Ref.h"
#include "games/quintan/QuintanGameSession.h"

namespace quintan {

// The Quintan table's sounds on top of every game's. A row's sound is a list, one entry
// picked at random each time.
class QuintanAudioModel : public app::SolitaireAudioModel {
public:
    Source tapHoldCard;
    Source tapUnHoldCard;
    Source drawHandRoyalFlush;
    Source drawHand5x;
    Sources scoreSlotCardsT;
    Sources scoreSlotCardsJ;
    Sources scoreSlotCardsQ;
    Sources scoreSlotCardsK;
    Sources scoreSlotCardsA;
    Sources scoreSlotHand3x;
    Sources scoreSlotHand4x;
    Sources scoreSlotHand5x;
    Sources scoreSlotHandFullHouse;
    Sources scoreSlotHandRun3;
    // The Large Run row's.
    Sources scoreSlotHandRun4;
    Sources scoreSlotHandRoyalFlush;
    Sources scoreSlotHandWild;
    Sources scoreSlotUpperBonus;
    Sources scoreSlotExtraBonus;
    engine::Ref<app::SolitaireAudioModel> other;

    // The sound of a row scored: the rows in HandType order, then the upper and the extra bonus.
    const Sources& rowSounds(HandType type) const;

    // The table sounds every game shares, from another holder (the pre-game and game music and
    // the Quintan sounds are not among them).
    void copyFrom(const app::SolitaireAudioModel& from);
    void copyOther() {
        if (other) copyFrom(*other);
    }

    using SolitaireAudioModel::fillFromClips;
    // Only the Quintan sounds, each from the clip of its name; the shared ones come by copyFrom.
    void fillFromClips(engine::SceneObject& parent, engine::AudioLibrary& clips) override;
};

}  // namespace quintan
