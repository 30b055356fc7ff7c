/*
 * Fills the Cribbage sounds from the clip library: the base class's sounds first, then four single
 * sources, then the lists through one table of field, clip name and length.
 */
#include "games/cribbage/CribbageAudioModel.h"

namespace cribbage {

void CribbageAudioModel::fillFromClips(engine::SceneObject& parent, engine::AudioLibrary& clips) {
    SolitaireAudioModel::fillFromClips(parent, clips);
    outOfCards = sourceFromClip(parent, clips, "outOfCards");
    gameDoneOutOfCards = sourceFromClip(parent, clips, "gameDoneOutOfCards");
    scoreGo = sourceFromClip(parent, clips, "scoreGo");
    scoreLastCard = sourceFromClip(parent, clips, "scoreLastCard");
    struct List {
        Sources* field;
        const char* name;
        int count;
    };
    // The count is how many clips are asked for under the name: 8 for scoreRun means indexes 0 to
    // 7. A list without a row here is not filled by this method.
    const List lists[] = {{&score15, "score15", 3},
                          {&score31, "score31", 3},
                          {&scorePair, "scorePair", 3},
                          {&scoreTriple, "scoreTriple", 3},
                          {&scoreQuad, "scoreQuad", 3},
                          {&scoreRun, "scoreRun", 8},
                          {&scoreScaleHand, "scoreScaleHand", 10},
                          {&scoreScaleCrib, "scoreScaleCrib", 10},
                          {&scoreMugginsHand, "scoreMugginsHand", 6},
                          {&scoreMugginsCrib, "scoreMugginsCrib", 6},
                          {&scoreFlush, "scoreFlush", 3},
                          {&scoreNibs, "scoreNibs", 3},
                          {&scoreNobs, "scoreNobs", 3}};
    for (const List& list : lists) *list.field = sourcesFromClips(parent, clips, list.name, list.count);
}

}  // namespace cribbage
