#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/table/CardStack.h"
#include "cards/table/PlayingCard.h"
#include "engine/ui/Button.h"
#include "tests/games/freecell/FreecellTable.h"

using namespace freecell_testing;

namespace {

class FreecellRunMoveEndToEndTest : public FreecellTable {};

}  // namespace

// From the deal to a run of two dragged by the player's finger onto another column, through a
// free cell, and back with the undo control.
TEST_F(FreecellRunMoveEndToEndTest, ARunDraggedAtScreenPointsMovesAndUndoesEndToEnd) {
    auto columns = winnableColumns();
    // Column 5 ends in the red Six under the black Five; column 3 ends in the black Seven.
    columns[5] = pileOf("AD 2D 3D 4D 6D 5S");
    columns[7] = pileOf("5D 6S 4S 3S 2S AS");
    start(deckFor(columns));
    const std::string column3 = names(table(3));
    const float before = score();

    drag(grab(card("6D")), screenOf(card("7S")));
    EXPECT_FALSE(game->isInputActive()) << "no input while the run travels";
    run(1.0f);
    EXPECT_EQ(names(table(3)), column3 + " 6D 5S");
    EXPECT_EQ(names(table(5)), "AD 2D 3D 4D");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(cell(i)->numCards(), 0) << i;
    EXPECT_EQ(game->dragStack->numCards(), 0);
    EXPECT_TRUE(game->isInputActive());
    EXPECT_FLOAT_EQ(score(), before + 20.0f) << "the uncovered Four is unlocked";

    ASSERT_TRUE(game->undoBtn->interactable());
    tap(screenOf(game->undoBtn->transform().position()));
    run(1.0f);
    EXPECT_EQ(names(table(3)), column3);
    EXPECT_EQ(names(table(5)), "AD 2D 3D 4D 6D 5S");
    EXPECT_FLOAT_EQ(score(), before);

    // The same run again, now dropped where nothing takes it: it goes back whole.
    drag(grab(card("6D")), screenOf(card("AS")));
    run(1.0f);
    EXPECT_EQ(names(table(5)), "AD 2D 3D 4D 6D 5S");
    EXPECT_EQ(game->dragStack->numCards(), 0);
}
