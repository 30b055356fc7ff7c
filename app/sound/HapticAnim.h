#pragma once

#include <vector>

#include "app/sound/AudioModel.h"
#include "engine/core/Component.h"

namespace app {

// A short rhythm of haptic pulses: pulse k of `impacts` fires on frame `frames`[k], counted
// from 0 at play(), through AudioModel::TriggerImpact. At most one pulse fires per frame, so
// pulses given the same frame fire on consecutive frames.
class HapticAnim : public engine::Component {
public:
    std::vector<AudioModel::Impact> impacts;
    // Non-decreasing; as long as `impacts` (the extra entries of the longer one are ignored).
    std::vector<int> frames;

    // A frame-0 pulse fires inside this call; the sequence ends with its last pulse. Several
    // calls run side by side, each on the lists as they were when it began.
    void play();

private:
    static engine::Sequence pulses(std::vector<AudioModel::Impact> impacts, std::vector<int> frames);
};

}  // namespace app
