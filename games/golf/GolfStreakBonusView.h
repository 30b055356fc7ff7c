#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "engine/routine/Sequence.h"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine

namespace golf {

// The streak badge's face: the points, the level's picture and its caption.
class GolfStreakBonusView : public engine::Component {
public:
    // Set by the badge template.
    engine::Ref<engine::TextLabel> label;
    engine::Ref<engine::Image> streakImg;
    engine::Ref<engine::Image> bonusImg;

    // `bonus` and `streak` are picture names; an empty one leaves the image as it is.
    void show(const std::string& txt, const std::string& bonus, const std::string& streak);
    engine::Sequence fadeInLabel(float time, float delay);
    engine::Sequence fadeOutLabel(float time, float delay);
    engine::Vec3 getLabelPosition() const;
};

}  // namespace golf
