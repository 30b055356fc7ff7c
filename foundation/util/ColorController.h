#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "foundation/util/ColorTheme.h"

namespace foundation {

// The scene's color theme holder. The last one created is the class-wide instance; once its
// scene goes, the static text colors fall back to white.
class ColorController : public engine::Component {
public:
    enum class Theme { Dark = 0, Light = 1 };
    enum class Element {
        TextPrimary = 0,
        TextSecondary = 1,
        GridColor = 2,
        Background1 = 3,
        Background2 = 4,
        KeyColor = 5,
        TextHighlight = 6
    };

    static inline engine::Ref<ColorController> instance;

    Theme activeTheme = Theme::Dark;
    // Indexed by Theme; the scene sets them.
    std::vector<engine::Ref<ColorTheme>> themes;

    // White without a controller. A theme the scene failed to set also reads as white, and so
    // does a key color index outside the theme's list.
    static engine::Color textPrimary();
    static engine::Color textSecondary();
    static engine::Color textHighlight();
    static engine::Color keyColor(int index);

    // Null when the scene left the active theme unset.
    ColorTheme* getTheme() const;
    // False, with nothing changed, when the theme is already active and not forced.
    virtual bool setTheme(Theme newTheme, bool forced = false);
    // A hook for a controller that recolors its views.
    virtual void setThemeColors(ColorTheme& theme);
    engine::Color getColor(Element element) const;
    engine::Color hueStep(int step, bool clamped = false, bool reverse = false) const;

protected:
    void onCreate() override;
};

}  // namespace foundation
