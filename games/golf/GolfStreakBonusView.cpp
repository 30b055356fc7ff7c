/*
 * Fills a streak badge with its text and pictures, and fades or locates its label for the code
 * that flies it.
 */
#include "games/golf/GolfStreakBonusView.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Art.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/tween/Anims.h"
#include "foundation/util/ColorController.h"

namespace golf {

using Modes = foundation::Anims::Modes;

// The text color is set again at each call, because a pooled badge comes back with whatever its
// last use left. Pictures change only when a name is given.
void GolfStreakBonusView::show(const std::string& txt, const std::string& bonus, const std::string& streak) {
    if (label) {
        label->setText(txt);
        label->setColor(foundation::ColorController::textPrimary());
    }
    if (streakImg && !streak.empty()) streakImg->setSprite(engine::Art::sprite(streak));
    if (bonusImg && !bonus.empty()) bonusImg->setSprite(engine::Art::sprite(bonus));
}

engine::Sequence GolfStreakBonusView::fadeInLabel(float time, float delay) {
    return foundation::Anims::fadeIn(label.get(), time, delay, Modes::EaseInOut);
}

engine::Sequence GolfStreakBonusView::fadeOutLabel(float time, float delay) {
    return foundation::Anims::fadeOut(label.get(), time, delay, Modes::EaseInOut);
}

engine::Vec3 GolfStreakBonusView::getLabelPosition() const {
    // Without a label, the badge's own position stands in.
    return label ? label->transform().position() : transform().position();
}

}  // namespace golf
