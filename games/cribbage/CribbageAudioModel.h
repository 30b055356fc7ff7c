#pragma once

#include "app/sound/SolitaireAudioModel.h"

namespace cribbage {

// The Cribbage table's sounds on top of every game's: the scene supplies them all. A list is
// played at a random entry (the pegging scores) or at an index clamped to it (a run by its
// length, a count by the combinations shown so far, a missed combination by its place).
class CribbageAudioModel : public app::SolitaireAudioModel {
public:
    Source outOfCards;
    Source gameDoneOutOfCards;
    Source scoreGo;
    Source scoreLastCard;
    Sources score15;
    Sources score31;
    Sources scorePair;
    Sources scoreTriple;
    Sources scoreQuad;
    Sources scoreRun;
    Sources scoreScaleHand;
    Sources scoreScaleCrib;
    Sources scoreMugginsHand;
    Sources scoreMugginsCrib;
    // No step plays these three.
    Sources scoreFlush;
    Sources scoreNibs;
    Sources scoreNobs;

    using SolitaireAudioModel::fillFromClips;
    // Every game's sounds, then each of these from the clip (or the numbered clips) of its name.
    void fillFromClips(engine::SceneObject& parent, engine::AudioLibrary& clips) override;
};

}  // namespace cribbage
