#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/routine/Sequence.h"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine

namespace cards {

// The face of a bonus bubble: the points and the bonus's picture. The poker, Flenz21 and
// Cribbage displays raise their bubbles with it (the poker game's PokerStreakBonusView and
// Flenz21's Flenz21StreakBonusView are this face).
class StreakBonusView : public engine::Component {
public:
    // Set by the bubble's template.
    engine::Ref<engine::TextLabel> label;
    engine::Ref<engine::Image> streakImg;

    // The label shows txt in the theme's primary text color; the image shows the picture named
    // `streak` (an empty name leaves it as it is).
    void show(const std::string& txt, const std::string& streak);
    engine::Sequence fadeInLabel(float time, float delay);
    engine::Sequence fadeOutLabel(float time, float delay);
    // The label's world position; the bubble's own without a label.
    engine::Vec3 getLabelPosition() const;
    // Tints the picture and sets its local scale on all three axes.
    void customize(engine::Color newColor, float newScale);
};

}  // namespace cards
