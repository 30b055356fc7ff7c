#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/table/CardStack.h"
#include "cards/table/PlayingCard.h"
#include "games/freecell/FreecellSolitaireGameController.h"
#include "tests/games/freecell/FreecellTable.h"

using namespace freecell_testing;
using Action = FreecellSolitaireGameController::UndoAction;

namespace {

class FreecellColumnRuleTest : public FreecellTable {};

}  // namespace

// A column takes only the next lower value in the other color: a card of the same value in
// the other color goes back where it came from, and nothing is recorded for undo; the next
// lower value, dropped the same way, lands.
TEST_F(FreecellColumnRuleTest, ACardIsNotDroppedOnAColumnCardOfEqualValue) {
    start();
    struct Case {
        const char* onto;
        const char* dropped;
        bool lands;
    };
    for (const Case& c : {Case{"QH", "QC", false}, Case{"7S", "7D", false}, Case{"AD", "AS", false},
                          Case{"KC", "KH", false}, Case{"QH", "JC", true}}) {
        SCOPED_TRACE(std::string(c.dropped) + " onto " + c.onto);
        // The neighbour of the target takes neither card; its rising pair keeps the automatic
        // finish away.
        arrange({c.onto, "2D 3S", "", c.dropped}, {"9C", "9D", "9H", "9S"});
        ASSERT_TRUE(game->isInputActive());
        EXPECT_EQ(table(0)->canAdd(card(c.dropped)), c.lands);
        drag(screenOf(card(c.dropped)), screenOf(card(c.onto)));
        run(0.8f);
        EXPECT_EQ(names(table(0)), c.lands ? std::string(c.onto) + " " + c.dropped : std::string(c.onto));
        EXPECT_EQ(names(table(3)), c.lands ? "" : c.dropped);
        EXPECT_EQ(game->lastAction, c.lands ? Action::MoveStack : Action::None);
        EXPECT_FALSE(game->isDraggingCard());
    }
}
