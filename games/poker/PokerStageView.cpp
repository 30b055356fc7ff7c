/*
 * Fills the two labels of a stage banner and plays its entrance and exit. show starts the slide
 * and the fade as separate sequences that run side by side, and the fade sequence ends by
 * deactivating the object.
 */
#include "games/poker/PokerStageView.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vec3.h"
#include "engine/ui/TextLabel.h"
#include "foundation/util/Colors.h"

namespace poker {

using engine::Vec3;
using foundation::Anims;
using Modes = foundation::Anims::Modes;

std::string PokerStageView::stageLine(int stage) {
    return stage == 4 ? "FINAL STAGE" : "STAGE " + std::to_string(stage) + " of 4";
}

std::string PokerStageView::bonusLine(float bonus) {
    // Written as a negated test so that a NaN also gives the empty line instead of reaching the
    // rounding; 1.254 gives 25%.
    if (!(bonus > 1.0f)) return "";
    // Saturates: a match's huge multiplier shows as the largest percentage, never as garbage.
    return "bonus +" + std::to_string(engine::Mathf::roundToInt((bonus - 1.0f) * 100.0f)) + "%";
}

void PokerStageView::show(int stage, float bonus) {
    if (stageText) {
        stageText->setText(stageLine(stage));
        stageText->setColor(foundation::Colors::white());
    }
    if (bonusText) bonusText->setText(bonusLine(bonus));
    startSequence(Anims::localMove(&transform(), Vec3::up() * stageEffectDist.x,
                                   Vec3::up() * stageEffectDist.y, moveTime, 0.0f, moveMode));
    startSequence(fadeInAndOut());
}

engine::Sequence PokerStageView::fadeInAndOut() {
    engine::SceneObject* banner = &sceneObject();
    co_await Anims::fadeIn(banner, 0.3f, 0.0f, Modes::EaseOut);
    // The one-second delay holds the banner before the half-second fade, so it hides about 1.8 s
    // after the start, well after the default 0.5 s slide has ended.
    co_await Anims::fadeOut(banner, 0.5f, 1.0f, Modes::EaseIn);
    banner->setActive(false);
}

}  // namespace poker
