/*
 * Fills in a bonus bubble and adjusts its look, leaving its timing to the caller: the label's
 * fades are returned as sequences for the caller to start or await. The label and the picture are
 * handled separately, so either may be unset.
 */
#include "cards/game/StreakBonusView.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Art.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/tween/Anims.h"
#include "foundation/util/ColorController.h"

namespace cards {

using foundation::Anims;

void StreakBonusView::show(const std::string& txt, const std::string& streak) {
    if (auto* text = label.get()) {
        text->setText(txt);
        text->setColor(foundation::ColorController::textPrimary());
    }
    if (auto* picture = streakImg.get(); picture && !streak.empty())
        picture->setSprite(engine::Art::sprite(streak));
}

engine::Sequence StreakBonusView::fadeInLabel(float time, float delay) {
    return Anims::fadeIn(label.get(), time, delay, Anims::Modes::EaseInOut);
}

engine::Sequence StreakBonusView::fadeOutLabel(float time, float delay) {
    return Anims::fadeOut(label.get(), time, delay, Anims::Modes::EaseInOut);
}

engine::Vec3 StreakBonusView::getLabelPosition() const {
    return label ? label->transform().position() : transform().position();
}

// The scale replaces the old one instead of multiplying it, so passing 1.5 twice still gives 1.5.
// Without a picture nothing changes, and the label is never touched.
void StreakBonusView::customize(engine::Color newColor, float newScale) {
    auto* picture = streakImg.get();
    if (!picture) return;
    picture->setColor(newColor);
    picture->transform().setLocalScale(engine::Vec3::one() * newScale);
}

}  // namespace cards
