#include "app/sound/HapticAnim.h"

#include <algorithm>

namespace app {

void HapticAnim::play() { startSequence(pulses(impacts, frames)); }

// Ends on firing the last pulse rather than on a frame budget: a budget counted before the
// pulse ([0] would end at once, [0, 1] after one pulse) drops the pulses at its edge.
engine::Sequence HapticAnim::pulses(std::vector<AudioModel::Impact> impacts, std::vector<int> frames) {
    const size_t count = std::min(impacts.size(), frames.size());
    size_t next = 0;
    for (int frame = 0; next < count; ++frame) {
        if (frame >= frames[next]) {
            AudioModel::TriggerImpact(impacts[next], 0.0f);
            if (++next == count) break;
        }
        co_await engine::nextFrame();
    }
}

}  // namespace app
