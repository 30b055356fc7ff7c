#pragma once

#include "app/sound/AudioModel.h"

namespace app {

// The end-of-game summaries' sound holder, played row by row.
class SummaryAudioModel : public AudioModel {
public:
    Source scoreTick;
    Source scoreRow;
    Source bonusRow;
    Source separatorRow;
    Source finalScoreRow;
    Source highScoreRow;
    Source highScoreRowNewHigh;
    Sources chipStacks;
    Sources cardFlop;

    using AudioModel::fillFromClips;
    void fillFromClips(engine::SceneObject& parent, engine::AudioLibrary& clips) override;
};

}  // namespace app
