/*
 * Starts a chip's fade, turning and slide as three separate sequences that run side by side, or
 * shows the chip at once with none of them.
 */
#include "games/poker/PokerSummaryChipView.h"

#include "app/sound/AudioModel.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "foundation/util/Tools.h"

namespace poker {

using foundation::Anims;

void PokerSummaryChipView::show(bool animated) {
    if (!chipParent) return;
    chipParent->setActive(true);
    if (!animated) {
        foundation::Tools::Show(chipParent.get());
        return;
    }
    startSequence(Anims::fadeIn(chipParent.get(), 0.3f, 0.0f, Anims::Modes::EaseInOut, [] {
        app::AudioModel::TriggerImpact(app::AudioModel::Impact::Light, 0.0f);
    }));
    engine::Transform* chip = &chipParent->transform();
    // pct blends straight between the two angles: with the default 1080 and 0 about x, a pct of
    // 0.5 gives 540 degrees.
    startSequence(Anims::interp(moveTime, 0.0f, rotMode, [this, chip](float pct) {
        chip->setLocalEulerAngles(rotStart + (rotEnd - rotStart) * pct);
    }));
    startSequence(Anims::localMove(chip, moveStart, moveEnd, moveTime, 0.0f, moveMode));
}

void PokerSummaryChipView::hide() {
    if (chipParent) chipParent->setActive(false);
}

}  // namespace poker
