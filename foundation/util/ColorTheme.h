/*
 * Plain color data that ColorController reads. Colors start out clear, so a theme that is present
 * but not filled in shows as transparent, not as the controller's white fallback.
 */
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace foundation {

// One color theme of a scene; the scene sets its colors.
class ColorTheme : public engine::Component {
public:
    engine::Color background = engine::Color::clear();
    engine::Color backgroundGradient1 = engine::Color::clear();
    engine::Color backgroundGradient2 = engine::Color::clear();
    engine::Color textPrimary = engine::Color::clear();
    engine::Color textSecondary = engine::Color::clear();
    engine::Color textHightlight = engine::Color::clear();
    engine::Color gridColor = engine::Color::clear();
    // These four shape ColorController::hueStep: offset plus step times randomHStep gives the hue.
    float randomHStep = 0.05f;
    float randomSat = 0.725f;
    float randomVal = 0.9f;
    float randomOffset = 0.0f;
    std::vector<engine::Color> keyColors;
};

}  // namespace foundation
