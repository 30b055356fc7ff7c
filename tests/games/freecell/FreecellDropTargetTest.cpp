#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/game/GameTimerView.h"
#include "cards/table/CardStack.h"
#include "cards/table/PlayingCard.h"
#include "engine/core/SceneObject.h"
#include "foundation/util/Extensions.h"
#include "tests/games/freecell/FreecellTable.h"
#include "tests/support/Flick.h"

using namespace freecell_testing;

namespace {

class FreecellDropTargetTest : public FreecellTable {
protected:
    // How many notices of the effects layer read `wanted`.
    int noticesReading(const std::string& wanted) const { return count(*game->timerView->fxParent, wanted); }
    static int count(const engine::SceneObject& object, const std::string& wanted) {
        if (!object.activeInHierarchy()) return 0;
        int n = 0;
        if (auto* label = object.getComponent<engine::TextLabel>())
            if (label->text() == wanted) ++n;
        for (const engine::SceneObject* child : object.children())
            if (child) n += count(*child, wanted);
        return n;
    }
    std::string layout() const {
        std::string out;
        for (CardStack* pile : allPiles()) out += names(pile) + "|";
        return out;
    }

    static engine::Vec2 centreOf(const engine::Transform& transform) {
        return foundation::Extensions::worldRect(transform).center();
    }
    // Moves `pile` so that its centre lies at `at`.
    static void centreAt(CardStack* pile, engine::Vec2 at) {
        const engine::Vec2 shift = at - centreOf(pile->transform());
        pile->transform().setPosition(pile->transform().position() + engine::Vec3{shift.x, shift.y, 0.0f});
    }
};

}  // namespace

// The refusal leaves the run where it was, takes no move, and lets the player go on: the
// nearest accepting column decides, and a refusal there is no move to another column.
TEST_F(FreecellDropTargetTest, ARunTheCellsCannotCarryGoesHomeAndPlayGoesOn) {
    struct Case {
        const char* why;
        std::vector<std::string> columns;
        std::vector<std::string> cells;
        const char* lead;
        // Where the run is let go: onto this card's column, nudged a quarter card toward the
        // next column.
        int ontoColumn;
        const char* notice;
    };
    for (const Case& c : {
             Case{"six cards, four empty cells, no spare column, onto the black Nine",
                  {"KS 8H 7S 6H 5S 4H 3S", "9C", "AC QC", "AD", "AH", "KC", "KD", "KH"},
                  {},
                  "8H",
                  1,
                  "Can only move\n5 of 6 cards"},
             // Onto the black Nine one cell and the empty column carry three; onto the empty
             // column, which is then no spare, only two. The nearer, the empty column, decides.
             Case{"three cards onto an empty column next to a column that could take them",
                  {"KS 8H 7S 6H", "AC QC", "AD", "AH", "KC", "KD", "", "9C"},
                  {"2C", "2D", "2H"},
                  "8H",
                  6,
                  "Can only move\n2 of 3 cards"},
         }) {
        SCOPED_TRACE(c.why);
        start();
        arrange(c.columns, c.cells);
        const std::string before = layout();
        const float scoreBefore = score();
        CardStack* onto = table(c.ontoColumn);
        const engine::Vec2 at = screenOf(onto) + (screenOf(table(c.ontoColumn + 1)) - screenOf(onto)) * 0.25f;
        drag(grab(card(c.lead)), at);
        EXPECT_EQ(noticesReading(c.notice), 1);
        run(1.0f);
        EXPECT_EQ(layout(), before);
        EXPECT_FLOAT_EQ(score(), scoreBefore);
        EXPECT_FALSE(game->isDraggingCard());
        EXPECT_EQ(game->lastAction, FreecellSolitaireGameController::UndoAction::None);
        for (const auto& pc : table(0)->cards) EXPECT_EQ(pc->parentStack.get(), table(0));

        // A later drag lands: the top card into the first empty free cell.
        ASSERT_TRUE(game->isInputActive());
        PlayingCard* top = table(0)->topCard();
        CardStack* freeCell = nullptr;
        for (const auto& pile : game->freeStacks)
            if (pile->numCards() == 0) {
                freeCell = pile.get();
                break;
            }
        ASSERT_TRUE(freeCell);
        dragFromBelow(top, screenOf(freeCell));
        run(0.6f);
        EXPECT_EQ(top->parentStack.get(), freeCell);
        EXPECT_FALSE(game->isDraggingCard());
    }
}

// Two accepting piles whose centres lie equally far from the dropped card: the foundations
// come before the free cells and the free cells before the columns, each by index; a pile
// nearer by a little wins whatever its place in that order.
TEST_F(FreecellDropTargetTest, EquallyNearTargetsGoByFoundationThenFreeCellThenColumnThenIndex) {
    start();
    // The four Aces alone in the first columns: every foundation, free cell and the four last
    // columns are empty and take the Ace of Spades.
    arrange({"AS", "AC", "AD", "AH"});
    PlayingCard* ace = card("AS");
    const std::vector<CardStack*> piles = allPiles();
    std::vector<engine::Vec3> placed;
    for (CardStack* pile : piles) placed.push_back(pile->transform().position());
    enum Kind { Home, Cell, Column };
    struct Target {
        Kind kind;
        int index;
    };
    auto pileOf = [&](Target t) {
        return t.kind == Home ? home(t.index) : t.kind == Cell ? cell(t.index) : table(t.index);
    };
    struct Case {
        const char* why;
        // Placed left and right of the card.
        Target left;
        Target right;
        // How much nearer the right one is.
        float rightNearer;
        Target winner;
    };
    for (const Case& c : {
             Case{"foundation before free cell", {Cell, 0}, {Home, 1}, 0.0f, {Home, 1}},
             Case{"free cell before column", {Column, 4}, {Cell, 2}, 0.0f, {Cell, 2}},
             Case{"foundation before column", {Column, 5}, {Home, 3}, 0.0f, {Home, 3}},
             Case{"the lower foundation", {Home, 2}, {Home, 0}, 0.0f, {Home, 0}},
             Case{"the lower free cell", {Cell, 3}, {Cell, 1}, 0.0f, {Cell, 1}},
             Case{"the lower column", {Column, 7}, {Column, 5}, 0.0f, {Column, 5}},
             Case{"a nearer column beats a foundation", {Home, 0}, {Column, 4}, 1.0f, {Column, 4}},
         }) {
        SCOPED_TRACE(c.why);
        // Every pile far off, then the two at the card's sides.
        for (CardStack* pile : piles)
            if (pile != ace->parentStack.get())
                centreAt(pile, centreOf(pile->transform()) + engine::Vec2{5000.0f, 5000.0f});
        const engine::Vec2 centre = centreOf(ace->transform());
        const float apart = 8.0f;
        centreAt(pileOf(c.left), centre - engine::Vec2{apart, 0.0f});
        centreAt(pileOf(c.right), centre + engine::Vec2{apart - c.rightNearer, 0.0f});
        if (c.rightNearer == 0.0f) {
            const engine::Vec2 l = centreOf(pileOf(c.left)->transform()) - centre;
            const engine::Vec2 r = centreOf(pileOf(c.right)->transform()) - centre;
            ASSERT_EQ(l.x * l.x + l.y * l.y, r.x * r.x + r.y * r.y) << "exactly as near";
        }
        EXPECT_EQ(game->bestDropStack(ace), pileOf(c.winner));
        for (size_t i = 0; i < piles.size(); ++i) piles[i]->transform().setPosition(placed[i]);
    }
}

// A flick's first move may already lie over the card beneath the one pressed, a card that could
// be lifted with its run: the pressed card is still the one that moves.
TEST_F(FreecellDropTargetTest, AQuickFirstStepOntoTheCardBeneathStillMovesThePressedCard) {
    start();
    arrange({"KS QH JS TH 9S 8H", "9C", "AD QD"});  // the Ace under the Queen holds off the finish
    PlayingCard* eight = card("8H");
    const engine::Vec2 from = grab(eight);
    const engine::Vec2 step = from + engine::Vec2{0.0f, 40.0f};
    const PlayingCard* neighbour = testing_support::cardUnder(t, step);
    ASSERT_TRUE(neighbour && neighbour != eight && neighbour->parentStack.get() == table(0))
        << "the first step lies over a card beneath the Eight";
    const engine::Vec2 to = screenOf(card("9C"));
    testing_support::flick(t, from, {step, (step + to) * 0.5f, to});
    run(1.0f);
    EXPECT_EQ(names(table(1)), "9C 8H");
    EXPECT_EQ(names(table(0)), "KS QH JS 10H 9S");
}

// The cell the pointer lies over takes the card, however far off its centre the card was
// grabbed: the card, drawn beside the pointer, may lie nearer to the next cell.
TEST_F(FreecellDropTargetTest, ACardLetGoOverAFreeCellLandsInThatCell) {
    struct Side {
        const char* why;
        float grabbed;  // where across the card it is held, in card widths from its centre
    };
    for (const Side side : {Side{"held by its left edge", -0.45f}, Side{"held by its right edge", 0.45f}}) {
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(std::string(side.why) + ", cell " + std::to_string(i));
            start();
            arrange({"AS 9S", "AH 9H", "AD 9D", "AC 9C"});
            PlayingCard* nine = table(i)->topCard();
            const engine::Vec3 at = nine->getPosition();
            const engine::Vec2 from = screenOf(at + engine::Vec3{side.grabbed * game->cardW, 0.0f, 0.0f});
            // Inside the cell, on the side away from the card's centre.
            const engine::Vec3 cellAt = cell(i)->getPosition();
            const engine::Vec2 to =
                screenOf(cellAt - engine::Vec3{side.grabbed * 0.6f * game->cardW, 0.0f, 0.0f});
            drag(from, to);
            run(0.8f);
            EXPECT_EQ(nine->parentStack.get(), cell(i));
        }
    }
}
