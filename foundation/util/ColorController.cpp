/*
 * Answers color requests from the active theme, with white standing in when there is no theme or
 * no matching color. The static getters reach it through the class-wide instance, which onCreate
 * sets, while getColor and hueStep use the controller they are called on. Both paths meet in
 * getTheme, so a change made by setTheme shows at the next read.
 */
#include "foundation/util/ColorController.h"

#include <algorithm>
#include <cmath>

namespace foundation {

using engine::Color;

namespace {

ColorTheme* currentTheme() {
    ColorController* controller = ColorController::instance.get();
    return controller ? controller->getTheme() : nullptr;
}

}  // namespace

void ColorController::onCreate() { instance = this; }

Color ColorController::textPrimary() {
    ColorTheme* theme = currentTheme();
    return theme ? theme->textPrimary : Color::white();
}

Color ColorController::textSecondary() {
    ColorTheme* theme = currentTheme();
    return theme ? theme->textSecondary : Color::white();
}

Color ColorController::textHighlight() {
    ColorTheme* theme = currentTheme();
    return theme ? theme->textHightlight : Color::white();
}

Color ColorController::keyColor(int index) {
    ColorTheme* theme = currentTheme();
    // White also covers a bad index: with three key colors, -1 and 3 both end here instead of
    // reading outside the list.
    if (!theme || index < 0 || static_cast<size_t>(index) >= theme->keyColors.size()) return Color::white();
    return theme->keyColors[static_cast<size_t>(index)];
}

ColorTheme* ColorController::getTheme() const {
    const auto i = static_cast<size_t>(activeTheme);
    return i < themes.size() ? themes[i].get() : nullptr;
}

bool ColorController::setTheme(Theme newTheme, bool forced) {
    if (newTheme == activeTheme && !forced) return false;
    // Stored before the hook runs, so an override that calls getTheme already sees the new theme.
    // It is stored even if the list has no entry for it; colors then read as white.
    activeTheme = newTheme;
    const auto i = static_cast<size_t>(newTheme);
    if (i < themes.size())
        if (ColorTheme* theme = themes[i].get()) setThemeColors(*theme);
    return true;
}

void ColorController::setThemeColors(ColorTheme&) {}

Color ColorController::getColor(Element element) const {
    const ColorTheme* theme = getTheme();
    if (!theme) return Color::white();
    switch (element) {
        case Element::TextPrimary:
            return theme->textPrimary;
        case Element::TextSecondary:
            return theme->textSecondary;
        case Element::GridColor:
            return theme->gridColor;
        case Element::Background1:
            return theme->backgroundGradient1;
        case Element::Background2:
            return theme->backgroundGradient2;
        case Element::TextHighlight:
            return theme->textHightlight;
        // KeyColor lands here too, because it needs an index; keyColor takes one.
        default:
            return Color::white();
    }
}

Color ColorController::hueStep(int step, bool clamped, bool reverse) const {
    const ColorTheme* theme = getTheme();
    if (!theme) return Color::white();
    float h = theme->randomOffset + theme->randomHStep * static_cast<float>(step);
    // With offset 0 and step size 0.05, step 25 gives 1.25: clamped it stays at 1, otherwise it
    // wraps to 0.25, which reverse turns into 0.75.
    h = clamped ? std::clamp(h, 0.0f, 1.0f) : std::fmod(h, 1.0f);
    if (reverse) h = 1.0f - h;
    return Color::hsvToRgb(h, theme->randomSat, theme->randomVal);
}

}  // namespace foundation
