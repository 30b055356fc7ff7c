/*
 * Builds small trees of promotion units, then checks which ones a selector leaves active and how a
 * sorter swaps their anchors. Each selector test sets pins on the selector, activates its root,
 * steps a frame and reads the active children back in sibling order. The base fixture makes
 * Klondike the active product, so a Klondike unit stands for the player's own game.
 */
#include "app/promo/PromoSelector.h"

#include <gtest/gtest.h>

#include <set>

#include "PromoTestSupport.h"
#include "app/promo/PromoSorter.h"
#include "app/promo/PromoUnit.h"
#include "engine/core/RectTransform.h"

namespace app::test {
namespace {

class PromoSelectorTest : public PromoFixture {
protected:
    // The batch spans the whole build and the selector goes on last, after its units are in place.
    // Children take their title as object name, which is what child and shown go by.
    PromoSelector& selectorWith(const std::vector<std::string>& titles) {
        engine::Scene::Batch batch(t.scene());
        auto& root = t.scene().createRect("selector");
        for (const auto& title : titles) {
            auto& object = t.scene().createRect(title, &root);
            object.addComponent<PromoUnit>().appTitle = title;
        }
        return root.addComponent<PromoSelector>();
    }
    engine::SceneObject* child(PromoSelector& s, const std::string& name) {
        for (auto* c : s.sceneObject().children())
            if (c->name() == name) return c;
        return nullptr;
    }
    // The shown units in sibling order.
    std::vector<std::string> shown(PromoSelector& s) {
        std::vector<std::string> out;
        for (auto* c : s.sceneObject().children())
            if (c->activeSelf()) out.push_back(c->name());
        return out;
    }
};

TEST_F(PromoSelectorTest, HidesItselfUntilActivatedThenShowsThePinnedUnitAndTwoOthersAfterIt) {
    const std::vector<std::string> others = {"Spider", "Pyramid", "Freecell", "Hilo", "Poker"};
    std::set<std::string> seenSecond;
    // If the five candidates are drawn evenly, 30 rounds with the same second unit have a chance
    // of 1 in 5 to the power 29, so the check on seenSecond does not fail by bad luck.
    for (int round = 0; round < 30; ++round) {
        std::vector<std::string> titles = {"Klondike", "Tandrel"};
        titles.insert(titles.end(), others.begin(), others.end());
        PromoSelector& s = selectorWith(titles);
        // itemsToShow keeps its default, which here gives one pinned unit plus two drawn ones.
        s.itemsToPin = {child(s, "Tandrel")};
        t.step();
        ASSERT_FALSE(s.sceneObject().activeSelf()) << "waits for the scene to activate it";
        s.sceneObject().setActive(true);
        t.step();
        const auto names = shown(s);
        ASSERT_EQ(names.size(), 3u);
        EXPECT_EQ(names[0], "Tandrel");
        for (size_t i = 1; i < 3; ++i)
            EXPECT_NE(std::find(others.begin(), others.end(), names[i]), others.end()) << names[i];
        EXPECT_NE(names[1], names[2]);
        const auto& children = s.sceneObject().children();
        EXPECT_EQ(children[children.size() - 2]->name(), names[1]) << "the drawn units move to the end";
        EXPECT_EQ(children.back()->name(), names[2]);
        seenSecond.insert(names[1]);
        t.scene().destroyNow(s.sceneObject());
    }
    EXPECT_GT(seenSecond.size(), 1u) << "the choice is random";
}

TEST_F(PromoSelectorTest, PinsAtOrOverTheCountShowOnlyThePinnedAndFewCandidatesShowAll) {
    struct Case {
        int itemsToShow;
        std::vector<std::string> pinned;
        size_t shownCount;
    };
    // Two pins fill a count of 2, two pins outrank a count of 1, and a count of 5 finds just
    // Pyramid and Hilo beside the pinned Spider, which makes 3.
    for (const Case& c : std::vector<Case>{
             {2, {"Spider", "Pyramid"}, 2}, {1, {"Spider", "Pyramid"}, 2}, {5, {"Spider"}, 3}}) {
        PromoSelector& s = selectorWith({"Klondike", "Spider", "Pyramid", "Hilo"});
        s.itemsToShow = c.itemsToShow;
        for (const auto& p : c.pinned) s.itemsToPin.emplace_back(child(s, p));
        s.sceneObject().setActive(true);
        t.step();
        EXPECT_EQ(shown(s).size(), c.shownCount) << c.itemsToShow;
        EXPECT_FALSE(child(s, "Klondike")->activeSelf()) << "the own product is never drawn";
        t.scene().destroyNow(s.sceneObject());
    }
}

TEST_F(PromoSelectorTest, TheSorterTakesItselfOutButItsOperationsSwapAnchors) {
    std::vector<engine::RectTransform*> rects;
    PromoSorter* sorter = nullptr;
    engine::SceneObject* root = nullptr;
    {
        engine::Scene::Batch batch(t.scene());
        root = &t.scene().createRect("sorter");
        for (const char* title : {"Spider", "Klondike"}) {
            auto& object = t.scene().createRect(title, root);
            object.addComponent<PromoUnit>().appTitle = title;
            rects.push_back(object.rectTransform());
        }
        // The units take the left and right halves, so anchorMin().x is 0 or 0.5 and tells which
        // place a unit holds. Both values are exact in a float, so EXPECT_EQ is fit for them.
        rects[0]->setAnchors({0.0f, 0.0f}, {0.5f, 1.0f});
        rects[1]->setAnchors({0.5f, 0.0f}, {1.0f, 1.0f});
        sorter = &root->addComponent<PromoSorter>();
    }
    EXPECT_TRUE(log.contains("No Promo on Android Yet"));
    EXPECT_FALSE(root->activeSelf());
    // Klondike, the active product, starts on the right and moves to 0, while Spider gets the 0.5
    // it gave up.
    sorter->placeCurrentFirst();
    EXPECT_EQ(rects[0]->anchorMin().x, 0.5f);
    EXPECT_EQ(rects[1]->anchorMin().x, 0.0f);
    for (int i = 0; i < 20; ++i) sorter->randomize();
    EXPECT_NE(rects[0]->anchorMin().x, rects[1]->anchorMin().x) << "the places are swapped, never merged";
}

}  // namespace
}  // namespace app::test
