/*
 * Covers how colours are looked up through a global controller, how themes are switched and how
 * stepped hues are computed. The static lookups go through ColorController::instance, which every
 * test shares, so tests start by clearing it. ThemedScene then builds two themes and a controller
 * that records recolouring instead of doing it.
 */
#include "foundation/util/ColorController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestEngine.h"

using namespace foundation;
using engine::Color;
using testing_support::TestEngine;

namespace {

// Replaces the recolouring step, so tests can see which theme setTheme passed on and how often.
class RecordingController : public ColorController {
public:
    // In call order and with repeats kept; the themes belong to the scene, not to this list.
    std::vector<ColorTheme*> recolored;
    void setThemeColors(ColorTheme& theme) override { recolored.push_back(&theme); }
};

struct ThemedScene {
    ThemedScene() {
        // Cleared before the controller is created, because creating it is what fills the
        // instance.
        ColorController::instance.reset();
        auto& holder = t.create("colours");
        dark = &holder.addComponent<ColorTheme>();
        light = &holder.addComponent<ColorTheme>();
        // Each field gets its own grey, so a lookup that reads the wrong field returns a visibly
        // different value.
        dark->textPrimary = Color(0.1f, 0.1f, 0.1f);
        dark->textSecondary = Color(0.2f, 0.2f, 0.2f);
        dark->textHightlight = Color(0.3f, 0.3f, 0.3f);
        dark->gridColor = Color(0.4f, 0.4f, 0.4f);
        dark->backgroundGradient1 = Color(0.5f, 0.5f, 0.5f);
        dark->backgroundGradient2 = Color(0.6f, 0.6f, 0.6f);
        dark->keyColors = {key(0.7f), key(0.8f)};
        light->textPrimary = Color(0.9f, 0.9f, 0.9f);
        controller = &holder.addComponent<RecordingController>();
        // The order matters: Theme::Dark selects the first entry and Theme::Light the second.
        controller->themes = {dark, light};
    }
    static Color key(float v) { return {v, 0.0f, 0.0f}; }

    TestEngine t;
    ColorTheme* dark;
    ColorTheme* light;
    RecordingController* controller;
};

}  // namespace

TEST(ColorControllerTest, WithoutAControllerEveryTextColorIsWhite) {
    TestEngine t;
    // An earlier test may have left a controller registered, which would answer in place of the
    // white fallback.
    ColorController::instance.reset();
    EXPECT_EQ(ColorController::textPrimary(), Color(1, 1, 1, 1));
    EXPECT_EQ(ColorController::textSecondary(), Color::white());
    EXPECT_EQ(ColorController::textHighlight(), Color::white());
    EXPECT_EQ(ColorController::keyColor(0), Color::white());
}

TEST(ColorControllerTest, TheLastCreatedControllerAnswersUntilItIsDestroyed) {
    ThemedScene s;
    EXPECT_EQ(ColorController::instance.get(), s.controller);
    EXPECT_EQ(ColorController::textPrimary(), s.dark->textPrimary);
    EXPECT_EQ(ColorController::textSecondary(), s.dark->textSecondary);
    EXPECT_EQ(ColorController::textHighlight(), s.dark->textHightlight);
    EXPECT_EQ(ColorController::keyColor(1), ThemedScene::key(0.8f));
    EXPECT_EQ(ColorController::keyColor(2), Color::white());  // past the list: white, not a crash

    // The newer controller takes over even though it has no themes, so lookups turn white instead
    // of falling back to the older one.
    auto& later = s.t.create("later").addComponent<ColorController>();
    EXPECT_EQ(ColorController::instance.get(), &later);
    EXPECT_EQ(ColorController::textPrimary(), Color::white());  // it has no themes set

    s.t.scene().destroyNow(later.sceneObject());
    // Destroying the current controller empties the instance; the older one, though still alive,
    // is not put back.
    EXPECT_FALSE(ColorController::instance);
    EXPECT_EQ(ColorController::textPrimary(), Color::white());
}

TEST(ColorControllerTest, SetThemeSkipsTheActiveThemeUnlessForced) {
    ThemedScene s;
    // Dark is already active in a new controller, so nothing happens and the result is false.
    // Forcing it returns true and recolours once more.
    EXPECT_FALSE(s.controller->setTheme(ColorController::Theme::Dark));
    EXPECT_TRUE(s.controller->recolored.empty());
    EXPECT_TRUE(s.controller->setTheme(ColorController::Theme::Dark, true));
    EXPECT_TRUE(s.controller->setTheme(ColorController::Theme::Light));
    EXPECT_EQ(s.controller->recolored, (std::vector<ColorTheme*>{s.dark, s.light}));
    EXPECT_EQ(s.controller->getTheme(), s.light);
    EXPECT_EQ(ColorController::textPrimary(), s.light->textPrimary);

    s.controller->themes = {s.dark};  // a theme the scene did not set: stored, not recolored
    EXPECT_TRUE(s.controller->setTheme(ColorController::Theme::Light, true));
    // The call still returns true, but the count stays at two because there is no second theme to
    // pass on, and getTheme gives null.
    EXPECT_EQ(s.controller->recolored.size(), 2u);
    EXPECT_EQ(s.controller->getTheme(), nullptr);
}

TEST(ColorControllerTest, GetColorMapsEachElementToItsField) {
    ThemedScene s;
    using E = ColorController::Element;
    struct Case {
        E element;
        Color expected;
    };
    // KeyColor is white although the theme has key colours: the element alone doesn't say which
    // one, and keyColor takes an index for that. A value outside the enum also falls back to
    // white.
    const Case cases[] = {
        {E::TextPrimary, s.dark->textPrimary},
        {E::TextSecondary, s.dark->textSecondary},
        {E::GridColor, s.dark->gridColor},
        {E::Background1, s.dark->backgroundGradient1},
        {E::Background2, s.dark->backgroundGradient2},
        {E::TextHighlight, s.dark->textHightlight},
        {E::KeyColor, Color::white()},
        {static_cast<E>(42), Color::white()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(s.controller->getColor(c.element), c.expected) << static_cast<int>(c.element);
}

TEST(ColorControllerTest, HueStepOffsetsClampsWrapsAndReverses) {
    ThemedScene s;
    // Full saturation and value let differences in hue show up in the colour.
    s.dark->randomOffset = 0.1f;
    s.dark->randomHStep = 0.25f;
    s.dark->randomSat = 1.0f;
    s.dark->randomVal = 1.0f;
    struct Case {
        int step;
        bool clamped, reverse;
        float hue;
    };
    // The hue is 0.1 + step * 0.25. Step 4 gives 1.1, which wraps to 0.1 or clamps to 1. Reversing
    // comes last and takes 1 minus the result: 1 - 0.35 = 0.65. Step -2 gives -0.4, and wrapping
    // keeps the sign, so reversed it becomes 1.4.
    const Case cases[] = {
        {0, false, false, 0.1f}, {1, false, false, 0.35f}, {4, false, false, 0.1f}, {4, true, false, 1.0f},
        {4, true, true, 0.0f},   {1, false, true, 0.65f},  {-2, true, false, 0.0f}, {-2, false, true, 1.4f},
    };
    for (const auto& c : cases) {
        // The expected colour goes through the same conversion, so only the hue calculation is
        // compared, including hues beyond 1.
        Color expected = Color::hsvToRgb(c.hue, 1.0f, 1.0f);
        Color got = s.controller->hueStep(c.step, c.clamped, c.reverse);
        EXPECT_NEAR(got.r, expected.r, 1e-4f) << c.step << " " << c.clamped << c.reverse;
        EXPECT_NEAR(got.g, expected.g, 1e-4f) << c.step << " " << c.clamped << c.reverse;
        EXPECT_NEAR(got.b, expected.b, 1e-4f) << c.step << " " << c.clamped << c.reverse;
        EXPECT_EQ(got.a, 1.0f);
    }
}
