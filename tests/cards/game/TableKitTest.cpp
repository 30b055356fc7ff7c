/*
 * Builds a TableKit in a test scene and checks where its parts lie. One test runs over both frames
 * and compares the table, its bars and the pop-up canvas with the frame's own numbers. The other
 * builds layers and piles in a chosen order and reads that order back from the sibling indices.
 * Positions and sizes are compared exactly, and a failure names the object concerned.
 */
#include "cards/game/TableKit.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "tests/support/TestEngine.h"

using cards::CardStack;
using cards::TableFrame;
using cards::TableKit;
using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr cards::TableLook look{engine::Color{0.1f, 0.4f, 0.2f, 1.0f}, engine::Color{0.0f, 0.2f, 0.1f, 1.0f},
                                std::nullopt};
// The card size handed to the kit. The drag pile must have this size, and half its height enters
// the check of the off-table pile.
constexpr Vec2 card{70.0f, 97.0f};

void expectPlaced(const SceneObject& object, Vec2 at, Vec2 size) {
    const engine::RectTransform& rect = *object.rectTransform();
    EXPECT_EQ(rect.anchoredPosition(), at) << object.name();
    EXPECT_EQ(rect.sizeDelta(), size) << object.name();
}

// Anchors from (0, 0) to (1, 1) tie the layer's edges to those of its parent, so it follows the
// table's size in either frame.
void expectOverTheTable(const SceneObject& layer, const SceneObject& table) {
    EXPECT_EQ(layer.parent(), &table) << layer.name();
    EXPECT_EQ(layer.rectTransform()->anchorMin(), (Vec2{0.0f, 0.0f})) << layer.name();
    EXPECT_EQ(layer.rectTransform()->anchorMax(), (Vec2{1.0f, 1.0f})) << layer.name();
}

TEST(TableKitTest, EachFramePlacesTheTableAndItsBars) {
    for (const TableFrame& frame : {cards::portraitFrame, cards::landscapeFrame}) {
        // Each frame gets its own engine and scene, so nothing built for portrait is left when
        // landscape is checked.
        testing_support::TestEngine t;
        TableKit kit(t.engine, t.scene(), frame, look, card);
        EXPECT_EQ(kit.table().rectTransform()->sizeDelta(), frame.size);
        SceneObject& hud = kit.hud();
        expectPlaced(hud, {0.0f, frame.hudY}, {frame.width(), frame.hudHeight});
        expectPlaced(kit.bottomBar(), {0.0f, frame.barY}, {frame.width(), TableFrame::barHeight});
        // The bar's upper edge, where the play room ends.
        EXPECT_EQ(frame.barTop(), frame.barY + TableFrame::barHeight / 2.0f);
        const auto* canvas = kit.popupLayer().getComponent<engine::Canvas>();
        // An assertion that ends the test, because the canvas is dereferenced below.
        ASSERT_NE(canvas, nullptr);
        // A landscape table lays its pop-ups out at its own size.
        if (frame.landscape()) {
            EXPECT_EQ(canvas->referenceResolution(), frame.size);
        }
    }
}

TEST(TableKitTest, TheLayersStackInTheOrderBuiltAndTheOffTablePileIsOutOfSight) {
    testing_support::TestEngine t;
    TableKit kit(t.engine, t.scene(), cards::portraitFrame, look, card);
    // Set before the first pile is made: the drag pile is expected to come out with this value.
    kit.pileDefaults.allowAnyRoot = true;
    SceneObject& table = kit.table();

    // The order of these calls is what the test is about, since the indices below must rise in the
    // same order. Moving the drag pile's call after the fx layer would put it above the effects.
    SceneObject& piles = kit.layer("piles");
    CardStack& undo = kit.offTablePile(piles, "undoStack");
    SceneObject& inPlay = kit.layer("inPlay");
    CardStack& drag = kit.dragPile(table, CardStack::StackStyle::Vertical);
    SceneObject& fx = kit.layer("fx");

    for (const SceneObject* layer : {&piles, &inPlay, &fx}) expectOverTheTable(*layer, table);
    EXPECT_LT(piles.siblingIndex(), inPlay.siblingIndex());
    EXPECT_LT(inPlay.siblingIndex(), drag.sceneObject().siblingIndex());
    EXPECT_LT(drag.sceneObject().siblingIndex(), fx.siblingIndex());

    // The drag pile: card-sized at the table's middle, in the style asked for, over the defaults.
    expectPlaced(drag.sceneObject(), {0.0f, 0.0f}, card);
    EXPECT_EQ(drag.style, CardStack::StackStyle::Vertical);
    EXPECT_TRUE(drag.allowAnyRoot);

    // The undo record's pile takes any card and lies more than a table's height below the
    // table's middle, so no framing of the table ever shows it.
    EXPECT_EQ(undo.rule, CardStack::Rule::Random);
    EXPECT_EQ(undo.type, CardStack::StackType::Unknown);
    EXPECT_TRUE(undo.allowAnyRoot);
    const Vec2 at = undo.sceneObject().rectTransform()->anchoredPosition();
    EXPECT_EQ(at.x, 0.0f);
    // The distance is taken from the card's nearer edge: its centre lies at |y| and half a card is
    // 48.5. The table reaches only half its height from the middle, so at least another half
    // height lies between them.
    EXPECT_GT(std::fabs(at.y) - card.y / 2.0f, cards::portraitFrame.height());
}

}  // namespace
