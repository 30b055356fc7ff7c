/*
 * Checks what a single promotion unit does: whether it hides itself when it advertises the active
 * product, and what it reports and opens when loadApp is called. Units stand directly in the
 * scene, without a selector, and their left anchor decides the slot number in the event.
 */
#include "app/promo/PromoUnit.h"

#include <gtest/gtest.h>

#include "PromoTestSupport.h"
#include "engine/core/RectTransform.h"

namespace app::test {
namespace {

class PromoUnitTest : public PromoFixture {
protected:
    PromoUnit& unitFor(const std::string& title, bool deactivateOnCurrent, float anchorX = 0.0f) {
        auto& object = t.scene().createRect("unit " + title);
        object.rectTransform()->setAnchors({anchorX, 0.0f}, {anchorX + 0.1f, 1.0f});
        auto& unit = object.addComponent<PromoUnit>();
        unit.appTitle = title;
        unit.deactivateOnCurrent = deactivateOnCurrent;
        return unit;
    }
    // Needs at least one recorded event, so call it after an action that reports.
    std::string lastEvent() { return describe(metrics->events().back()); }
};

TEST_F(PromoUnitTest, TheOwnProductsUnitHidesOnlyWhenAskedAndReportsARatingsView) {
    PromoUnit& hidden = unitFor("Klondike", true);
    PromoUnit& kept = unitFor("Klondike", false);
    // Carries the flag as well but advertises another game, which shows that the flag alone does
    // not hide a unit.
    PromoUnit& other = unitFor("Spider", true);
    t.step();
    EXPECT_FALSE(hidden.sceneObject().activeSelf());
    EXPECT_TRUE(kept.sceneObject().activeSelf());
    EXPECT_TRUE(other.sceneObject().activeSelf());
    kept.loadApp();
    EXPECT_EQ(lastEvent(), R"(view Ratings {App="Klondike", slot=1})");
    EXPECT_EQ(os->openedUrls().back(), AppModel::AppTrackingLink(AppModel::GameConfig::Klondike, false));
}

TEST_F(PromoUnitTest, ATapReportsItsSlotAndOpensTheCatalogueTrackingLink) {
    // Twelve times the left anchor gives these slots: 0.25 gives 3, 0.5 gives 6 and 0.75 gives 9.
    // A unit at anchor 0 reports slot 1, as the other tests show.
    for (auto [x, slot] : std::vector<std::pair<float, int>>{{0.25f, 3}, {0.5f, 6}, {0.75f, 9}}) {
        unitFor("Golf Solitaire", false, x).loadApp();
        EXPECT_EQ(lastEvent(), "view App {App=\"Golf Solitaire\", slot=" + std::to_string(slot) + "}");
        EXPECT_EQ(os->openedUrls().back(),
                  AppModel::AppTrackingLink(AppModel::GameConfig::GolfSolitaire, false));
    }
}

TEST_F(PromoUnitTest, ATitleTheCatalogueLacksIsReportedAndOpensNothing) {
    unitFor("klondike", false).loadApp();  // titles compare exactly
    // The event goes out before or without a catalogue match, so an unknown title still shows up
    // in the metrics.
    EXPECT_EQ(lastEvent(), R"(view App {App="klondike", slot=1})");
    EXPECT_TRUE(os->openRequests().empty());
}

}  // namespace
}  // namespace app::test
