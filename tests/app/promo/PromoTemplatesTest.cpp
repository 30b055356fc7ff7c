/*
 * Builds the home promotions on a 540 by 960 screen and drives them by touch, from the opening
 * button to a unit's link, the close button and the newsletter form. Touch points come from the
 * world corners of the objects, which works because the canvas keeps one unit to one pixel.
 * Results are read from the recording services of the base fixture and from a loopback sign-up
 * server.
 */
#include "app/promo/PromoTemplates.h"

#include <gtest/gtest.h>

#include "PromoTestSupport.h"
#include "app/promo/PromoFullPagePanel.h"
#include "app/promo/PromoSelector.h"
#include "app/promo/PromoUnit.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"

namespace app::test {
namespace {

// The home promotions on an overlay canvas whose units are pixels, played by taps.
class PromoTemplatesTest : public PromoFixture {
protected:
    void SetUp() override {
        PromoFixture::SetUp();
        settings.newsletterEndpoint = signup.url();
        // The base SetUp installed the settings before the endpoint was known, so they are
        // installed again, ahead of building the panel that posts to it.
        platform::ServiceSettings::install(settings);
        t.engine.device().setScreenSize(540, 960);
        auto& canvasObject = t.scene().createRect("canvas");
        auto& canvas = canvasObject.addComponent<engine::Canvas>();
        canvas.setScaleMode(engine::Canvas::ScaleMode::ConstantPixelSize);
        canvas.updateForScreen();
        auto& screen = t.scene().createRect("screen", &canvasObject);
        screen.rectTransform()->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        screen.rectTransform()->setSizeDelta({0.0f, 0.0f});
        auto& area = t.scene().createRect("area", &screen);
        area.rectTransform()->setAnchoredPosition({0.0f, -420.0f});
        area.rectTransform()->setSizeDelta({540.0f, 110.0f});
        parts = buildHomePromotions(t.scene(), screen, area, t.engine.pictures()).panel;
        t.step();
    }
    // Corners 0 and 2 are opposite, so their mean is the centre. Press and release each get a
    // frame of their own, so that the input code sees both.
    void tap(const engine::SceneObject& object) {
        const auto corners = object.rectTransform()->worldCorners();
        const engine::Vec3 centre = (corners[0] + corners[2]) * 0.5f;
        t.pointer.touchDown({centre.x, centre.y});
        t.step();
        t.pointer.touchUp();
        t.step();
    }
    // Inactive children are not asked for, so the units that the selector has hidden stay out of
    // the count.
    std::vector<PromoUnit*> shownFixedUnits() {
        return parts.selector->sceneObject().getComponentsInChildren<PromoUnit>();
    }

    PromoPanelParts parts;
    SignupServer signup;
};

TEST_F(PromoTemplatesTest, MoreGamesPullsThePanelDownWithThreeUnitsAndItsCloseButtonPutsItBack) {
    ASSERT_NE(parts.openButton, nullptr);
    EXPECT_FALSE(parts.selector->sceneObject().activeSelf());
    tap(parts.openButton->sceneObject());
    // Forty frames give the panel time to finish its slide before its position is measured; 480
    // below is half the screen height of 960.
    t.step(40);
    EXPECT_TRUE(parts.panel->shouldShow());
    const auto corners = parts.panel->mainPanel->rectTransform()->worldCorners();
    EXPECT_NEAR((corners[0].y + corners[2].y) / 2.0f, 480.0f, 0.5f) << "centred on the screen";
    const auto units = shownFixedUnits();
    ASSERT_EQ(units.size(), 3u);
    for (auto* unit : units) EXPECT_NE(unit->appTitle, "Klondike");

    tap(units[1]->sceneObject());
    ASSERT_EQ(os->openedUrls().size(), 1u);
    EXPECT_EQ(os->openedUrls()[0],
              AppModel::AppTrackingLink(AppModel::GetGameConfigForAppTitle(units[1]->appTitle), false));

    tap(*t.scene().find("close"));
    t.step(40);
    EXPECT_FALSE(parts.panel->shouldShow());
    EXPECT_FALSE(parts.panel->background->activeSelf());
}

TEST_F(PromoTemplatesTest, TheSignUpButtonPostsWhatWasTypedIntoTheField) {
    tap(parts.openButton->sceneObject());
    t.step(40);
    engine::InputField& field = *parts.panel->emailInputField;
    tap(field.sceneObject());
    field.typeText("ann@example.org");
    tap(*t.scene().find("Send"));
    EXPECT_EQ(metrics->eventNames().back(), "newsletter Submit");
    // Submit is recorded within the tap, but Success has to wait for the server's answer, so
    // frames are stepped until it arrives.
    ASSERT_TRUE(
        engine::test::stepUntil(t, [&] { return metrics->eventNames().back() == "newsletter Success"; }));
    // The 34 characters are 14 of "email_address=", 17 of the address with @ escaped as %40, and 3
    // of the next field's start. The rest of the form is left open.
    EXPECT_EQ(signup.received().substr(0, 34), "email_address=ann%40example.org&re");
}

}  // namespace
}  // namespace app::test
