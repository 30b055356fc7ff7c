/*
 * These tests deal cards onto a CardTable, ask its VisibleCards factory for markers at a card's
 * position, and step the engine to watch them appear and go. What a marker does is read from two
 * sides: the factory pool's copies of its template, and the draw list built from the scene. A
 * marker has to show over its card, hide itself in time, and come back from the pool whole. The
 * fixture steps the engine once and lays the table out before each test deals.
 */
#include "cards/table/CardMarker.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cards/table/CardMarkerTemplates.h"
#include "engine/render/DrawList.h"
#include "engine/ui/SceneDrawer.h"
#include "engine/ui/SpriteRenderer.h"
#include "tests/cards/table/CardTable.h"

namespace {

using cards::Card;
using cards::CardMarkerTemplates;
using cards::PlayingCard;
using cards::VisibleCards;
using cards_testing::CardTable;

class CardMarkerTest : public ::testing::Test {
protected:
    CardMarkerTest() {
        table.step();
        table.layOut();
    }

    // The copies of a marker template that are showing.
    std::vector<engine::SceneObject*> showing(const foundation::Prefab& prefab) const {
        // A hidden copy stays in the pool, so the number of instances says nothing about what is
        // on screen. Only copies active together with their parents are kept.
        std::vector<engine::SceneObject*> out;
        for (auto* copy : table.factory->pool()->instances(prefab))
            if (copy->activeInHierarchy()) out.push_back(copy);
        return out;
    }

    // The index of the last draw command on `texture` in this frame's drawing, -1 for none.
    int lastDrawOf(const std::string& texture) {
        // A later command paints over an earlier one, so comparing two results tells which picture
        // lies on top. The loop runs to the end and keeps the last match.
        engine::DrawList list;
        engine::SceneDrawer().build(table.scene(), {CardTable::width, CardTable::height}, list);
        int found = -1;
        for (size_t i = 0; i < list.commands().size(); ++i)
            if (list.commands()[i].texture == texture) found = static_cast<int>(i);
        return found;
    }

    CardTable table;
};

TEST_F(CardMarkerTest, EachMarkerAppearsOverItsCardThenHidesItselfForTheNextOne) {
    VisibleCards& factory = *table.factory;
    struct Kind {
        const char* name;
        std::function<void(engine::Vec3)> spawn;
        const foundation::Prefab& prefab;
        const char* picture;
    };
    const Kind kinds[] = {
        {"scored", [&](engine::Vec3 at) { factory.spawnCardScored(at); }, factory.cardScoredPrefab,
         CardMarkerTemplates::scoredPicture},
        {"muggins", [&](engine::Vec3 at) { factory.spawnCardMuggins(at); }, factory.cardMugginsPrefab,
         CardMarkerTemplates::mugginsPicture},
        {"burned", [&](engine::Vec3 at) { factory.spawnCardBurned(at); }, factory.cardBurnPrefab,
         CardMarkerTemplates::burnedPicture},
    };
    PlayingCard& card = table.deal(*table.left, Card::Value::Five, Card::Suit::Hearts);
    for (const auto& kind : kinds) {
        const foundation::Prefab& prefab = kind.prefab;
        ASSERT_TRUE(prefab) << kind.name << ": the shared set fills it";
        kind.spawn(card.getPosition());
        table.step(10);
        auto shown = showing(prefab);
        ASSERT_EQ(shown.size(), 1u) << kind.name;
        engine::SceneObject* marker = shown.front();
        EXPECT_NEAR(marker->transform().position().x, card.getPosition().x, 1e-3f) << kind.name;
        EXPECT_NEAR(marker->transform().position().y, card.getPosition().y, 1e-3f) << kind.name;
        auto* sprite = marker->getComponent<engine::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->sprite().texture, kind.picture) << kind.name;
        EXPECT_TRUE(table.engine.pictures().has(kind.picture)) << kind.name << ": drawn for the scene";
        // A marker that was not drawn gives -1, which can never be the greater index, so a missing
        // picture fails here too.
        EXPECT_GT(lastDrawOf(kind.picture), lastDrawOf("card/5H")) << kind.name << ": drawn over the card";
        EXPECT_GT(marker->transform().localScale().x, 0.5f) << kind.name << ": popping in";

        // One and a half seconds have to outlast the marker's whole life, because no call here
        // asks it to hide.
        table.backend.stepSeconds(1.5f);
        EXPECT_FALSE(marker->activeSelf()) << kind.name << ": it hid itself, nothing else hides it";
        EXPECT_EQ(lastDrawOf(kind.picture), -1) << kind.name;

        // The second request comes from another place, 10 units to the right, after the first
        // showing has ended. The same object pointer must come back, with its full opacity
        // restored.
        kind.spawn(card.getPosition() + engine::Vec3{10.0f, 0.0f, 0.0f});
        table.step();
        EXPECT_EQ(showing(prefab), std::vector<engine::SceneObject*>{marker})
            << kind.name << ": the pool's copy again";
        EXPECT_EQ(sprite->color().a, 1.0f) << kind.name << ": shown whole again";
        table.backend.stepSeconds(1.5f);
    }
}

TEST_F(CardMarkerTest, MarkersAskedForTogetherEachShowOnTheirOwnCard) {
    PlayingCard& a = table.deal(*table.left, Card::Value::Five, Card::Suit::Hearts);
    PlayingCard& b = table.deal(*table.right, Card::Value::Ten, Card::Suit::Clubs);
    table.factory->spawnCardScored(a.getPosition());
    table.factory->spawnCardScored(b.getPosition());
    // No frame runs between the two requests, so the first copy is still in use and the second
    // card needs a copy of its own. The checks expect the pool to list them in the order asked.
    table.step();
    auto shown = showing(table.factory->cardScoredPrefab);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NEAR(shown[0]->transform().position().x, a.getPosition().x, 1e-3f);
    EXPECT_NEAR(shown[1]->transform().position().x, b.getPosition().x, 1e-3f);
}

}  // namespace
