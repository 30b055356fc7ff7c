/*
 * Fills the summary's sounds from clips named like the fields. The row sounds are single sources,
 * while chipStacks and cardFlop are lists requested with a count of 5, so a change in the number
 * of clips must be matched here.
 */
#include "app/sound/SummaryAudioModel.h"

namespace app {

void SummaryAudioModel::fillFromClips(engine::SceneObject& parent, engine::AudioLibrary& clips) {
    scoreTick = sourceFromClip(parent, clips, "scoreTick");
    scoreRow = sourceFromClip(parent, clips, "scoreRow");
    bonusRow = sourceFromClip(parent, clips, "bonusRow");
    separatorRow = sourceFromClip(parent, clips, "separatorRow");
    finalScoreRow = sourceFromClip(parent, clips, "finalScoreRow");
    highScoreRow = sourceFromClip(parent, clips, "highScoreRow");
    highScoreRowNewHigh = sourceFromClip(parent, clips, "highScoreRowNewHigh");
    chipStacks = sourcesFromClips(parent, clips, "chipStacks", 5);
    cardFlop = sourcesFromClips(parent, clips, "cardFlop", 5);
}

}  // namespace app
