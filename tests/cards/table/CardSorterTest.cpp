/*
 * These tests check that sibling order, which decides what is drawn over what, follows the depth
 * and pile place of cards and images. They build small panels, add a CardSorter or ImageSorter,
 * move the children in depth, step a frame and read the children's names back in order. Smaller z
 * is nearer the viewer and goes later among the siblings.
 */
#include "cards/table/CardSorter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/table/CardStack.h"
#include "cards/table/ImageSorter.h"
#include "cards/table/PlayingCard.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "tests/support/TestEngine.h"

using cards::CardSorter;
using cards::CardStack;
using cards::ImageSorter;
using cards::PlayingCard;
using engine::SceneObject;
using engine::Vec3;

namespace {

class CardSorterTest : public ::testing::Test {
protected:
    // The stack and the position within it are written straight to the card. The pile's own list
    // is not filled, so the order can come only from these fields and the depth.
    PlayingCard& cardUnder(SceneObject& parent, const std::string& name, CardStack* stack, int position,
                           float z) {
        auto& object = t.scene().createRect(name, &parent);
        auto& card = object.addComponent<PlayingCard>();
        card.parentStack = stack;
        card.parentStackPosition = position;
        object.transform().setPosition({0.0f, 0.0f, z});
        return card;
    }

    // Names are single letters joined in sibling order, so "cbda" means c is drawn first and a
    // last.
    static std::string childNames(const SceneObject& parent) {
        std::string out;
        for (const SceneObject* child : parent.children()) out += child->name();
        return out;
    }

    testing_support::TestEngine t;
};

}  // namespace

TEST_F(CardSorterTest, SortsItsCardsEveryFrame) {
    auto& panel = t.scene().create("panel");
    auto& sorter = panel.addComponent<CardSorter>();
    auto& pileObject = t.scene().createRect("pile");
    auto& stack = pileObject.addComponent<CardStack>();
    // b and c share a pile and go in landing order; d lies within the depth tolerance of the
    // table, so its sibling place stands; the lifted a goes over everything.
    cardUnder(panel, "a", nullptr, 0, -30.0f);
    // b holds place 5 and c place 2 in the same pile, so c has to go first although b is the
    // earlier sibling.
    cardUnder(panel, "b", &stack, 5, 0.0f);
    cardUnder(panel, "c", &stack, 2, 0.0f);
    PlayingCard& d = cardUnder(panel, "d", nullptr, 0, 0.05f);
    t.step();
    EXPECT_EQ(childNames(panel), "cbda");

    // The next frame sees d brought near the viewer.
    d.transform().setPosition({0.0f, 0.0f, -60.0f});
    // At -60 d is now nearer than a at -30, so the two change places.
    t.step();
    EXPECT_EQ(childNames(panel), "cbad");

    // Gone once destroyed: the sorting stops with it.
    t.scene().destroyNow(sorter);
    // At z 10 d would be the farthest of all, so an unchanged order shows that nothing sorts any
    // more.
    d.transform().setPosition({0.0f, 0.0f, 10.0f});
    t.step();
    EXPECT_EQ(childNames(panel), "cbad");
}

TEST_F(CardSorterTest, ASingleChildIsLeftAlone) {
    auto& panel = t.scene().create("panel");
    panel.addComponent<CardSorter>();
    auto& holder = t.scene().create("holder", &panel);
    cardUnder(holder, "a", nullptr, 0, 0.0f);
    cardUnder(holder, "b", nullptr, 0, -20.0f);
    t.step(2);
    EXPECT_EQ(childNames(holder), "ab") << "the sorter's object has one child";
}

TEST_F(CardSorterTest, ImagesAreSortedOnlyWhenSwitchedOn) {
    for (bool on : {false, true}) {
        auto& panel = t.scene().create("panel");
        {
            // The batch holds the sorter back until autoUpdate is set and the three images exist.
            engine::Scene::Batch batch(t.scene());
            panel.addComponent<ImageSorter>().autoUpdate = on;
            // a is nearest and goes last once sorted. c lies 0.02 behind b, yet the pair keeps its
            // sibling order, which gives "bca" and not "cba".
            for (auto [name, z] : {std::pair{"a", -5.0f}, {"b", 0.0f}, {"c", 0.02f}}) {
                auto& object = t.scene().createRect(name, &panel);
                object.addComponent<engine::Image>();
                object.transform().setPosition({0.0f, 0.0f, z});
            }
        }
        t.step();
        EXPECT_EQ(childNames(panel), on ? "bca" : "abc");
        t.scene().destroyNow(panel);
    }
}
