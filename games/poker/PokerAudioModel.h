#pragma once

#include "app/sound/SolitaireAudioModel.h"
#include "games/poker/PokerGameSession.h"

namespace poker {

// The poker table's sounds: the shared table sounds and, per hand type, the sounds of a scored
// table stack, one picked at random each time.
class PokerAudioModel : public app::SolitaireAudioModel {
public:
    Sources clearStackHighCard;
    Sources clearStackOnePair;
    Sources clearStackTwoPair;
    Sources clearStackThreeOfAKind;
    Sources clearStackStraight;
    Sources clearStackFlush;
    Sources clearStackFullHouse;
    Sources clearStackFourOfAKind;
    Sources clearStackStraightFlush;
    Sources clearStackRoyalFlush;

    // The sounds of a scored stack of `type`; none outside the ten.
    const Sources& clearStackSounds(PokerGameSession::HandType type) const;
    // The 35 table sounds of another holder (not the music, the solved-stack and completion
    // sounds or the music switches).
    void copyFrom(const app::SolitaireAudioModel& other);

    using SolitaireAudioModel::fillFromClips;
    // The table's sounds, then each hand's from "clearStack" + its name.
    void fillFromClips(engine::SceneObject& parent, engine::AudioLibrary& clips) override;
};

}  // namespace poker
