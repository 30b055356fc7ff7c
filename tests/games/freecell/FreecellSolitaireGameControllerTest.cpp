#include "games/freecell/FreecellSolitaireGameController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/game/GameTimerView.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "tests/games/freecell/FreecellTable.h"

using namespace freecell_testing;
using Action = FreecellSolitaireGameController::UndoAction;

namespace {

class FreecellSolitaireGameControllerTest : public FreecellTable {
protected:
    // Whether a notice of the effects layer reads `wanted`.
    bool showing(const std::string& wanted) const { return shows(*game->timerView->fxParent, wanted); }
    static bool shows(const engine::SceneObject& object, const std::string& wanted) {
        if (!object.activeInHierarchy()) return false;
        if (auto* label = object.getComponent<engine::TextLabel>())
            if (label->text() == wanted) return true;
        for (const engine::SceneObject* child : object.children())
            if (child && shows(*child, wanted)) return true;
        return false;
    }
};

}  // namespace

TEST_F(FreecellSolitaireGameControllerTest, TheDealLaysTheDeckFaceUpRowByRowAcrossEightColumns) {
    const auto columns = winnableColumns();
    start(deckFor(columns));
    int movable = 0;
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table(i)->numCards(), i < 4 ? 7 : 6);
        EXPECT_EQ(table(i)->numCardsUp(), table(i)->numCards());
        std::string expected;
        for (const Card& m : columns[static_cast<size_t>(i)])
            expected += (expected.empty() ? "" : " ") + m.ToString() + m.SuitString();
        EXPECT_EQ(names(table(i)), expected);
        for (const auto& pc : table(i)->cards) movable += pc->moveable ? 1 : 0;
    }
    EXPECT_EQ(game->dealStack->numCards(), 0);
    EXPECT_EQ(movable, 8) << "only each column's top: no column holds a run";
    EXPECT_FLOAT_EQ(score(), 20.0f * static_cast<float>(movable));
    EXPECT_FALSE(game->undoBtn->interactable());
    EXPECT_FALSE(game->gameSolved);
}

TEST_F(FreecellSolitaireGameControllerTest, RunsFormedByTheDealArePaidAsUnlocks) {
    auto columns = winnableColumns();
    // Column 5: the Diamonds with the black Five on the red Six: a run of two on top.
    columns[5] = pileOf("AD 2D 3D 4D 6D 5S");
    columns[7] = pileOf("5D 6S 4S 3S 2S AS");
    start(deckFor(columns));
    EXPECT_TRUE(card("6D")->moveable);
    EXPECT_FLOAT_EQ(score(), 9.0f * 20.0f);
}

TEST_F(FreecellSolitaireGameControllerTest, TheClockRunsFromTheEndOfTheDealWithoutWaitingForATouch) {
    start(deckFor(winnableColumns()));
    EXPECT_FLOAT_EQ(game->timeNow, 600.0f) << "a solo round";
    run(3.5f);  // past the start buffer, with no touch at all
    EXPECT_LT(game->timeNow, 600.0f);
}

TEST_F(FreecellSolitaireGameControllerTest, TapRules) {
    start(deckFor(winnableColumns()));
    struct Case {
        const char* name;
        const char* card;
        bool moves;
        const char* endsOn;
    };
    for (const Case& c : {
             Case{"a column top that fits no foundation shakes", "2C", false, "table4"},
             Case{"a card under another does nothing", "7D", false, "table1"},
             Case{"an Ace on top goes home", "AD", true, "foundation0"},
             Case{"a foundation's top shakes", "AD", false, "foundation0"},
         }) {
        SCOPED_TRACE(c.name);
        PlayingCard* pc = card(c.card);
        const float before = score();
        EXPECT_EQ(game->tapCard(pc), c.moves);
        run(0.5f);
        EXPECT_EQ(pc->parentStack->sceneObject().name(), c.endsOn);
        if (!c.moves) {
            EXPECT_FLOAT_EQ(score(), before);
        }
    }
    EXPECT_FLOAT_EQ(score(), 160.0f + 100.0f + 20.0f) << "the Ace's points and the Two it uncovered";
}

TEST_F(FreecellSolitaireGameControllerTest, UndoAfterATapHomeKeepsOnlyThePaymentForTheCardItself) {
    start(deckFor(winnableColumns()));
    arrange({"KS QH", "KD", "KC", "KH 2S AS", "2H QC"});
    const float before = score();
    // The Ace was never movable: the tap pays its unlock, and its move uncovers the Two.
    card("AS")->setMoveable(false, false);
    card("AS")->resetCard();
    ASSERT_TRUE(game->tapCard(card("AS")));
    run(0.5f);
    EXPECT_FLOAT_EQ(score(), before + 20.0f + 100.0f + 20.0f);
    game->undoLastAction();
    run(0.5f);
    EXPECT_EQ(names(table(3)), "KH 2S AS");
    EXPECT_FLOAT_EQ(score(), before + 20.0f) << "back to just before the card moved";
    EXPECT_EQ(game->lastAction, Action::None);
    game->undoLastAction();
    EXPECT_FLOAT_EQ(score(), before + 20.0f) << "a second undo does nothing";
    // The Two is not paid again when it is uncovered once more.
    ASSERT_TRUE(game->tapCard(card("AS")));
    run(0.5f);
    EXPECT_FLOAT_EQ(score(), before + 20.0f + 100.0f);
}

TEST_F(FreecellSolitaireGameControllerTest, DropsGoToTheNearestAcceptingPileAndRunsOnlyToColumns) {
    start(deckFor(winnableColumns()));
    // The Queen alone in its column: nothing lies where a drag from her upper edge passes.
    arrange({"QH", "KD", "2H QS", "JS", "", "", "", "KC"});
    drag(screenOf(card("JS")), screenOf(card("QH")));
    run(0.6f);
    EXPECT_EQ(names(table(0)), "QH JS");
    EXPECT_EQ(game->lastAction, Action::MoveStack);

    // A run of two dropped onto a free cell stays where it was.
    ASSERT_TRUE(game->isInputActive());
    ASSERT_FALSE(game->isDraggingCard()) << names(game->dragStack.get());
    drag(grab(card("QH")), screenOf(cell(0)));
    run(1.0f);
    EXPECT_EQ(names(table(0)), "QH JS");
    EXPECT_EQ(cell(0)->numCards(), 0);
    EXPECT_FALSE(game->isDraggingCard());

    // A single card onto an empty free cell.
    dragFromBelow(card("JS"), screenOf(cell(1)));
    run(0.6f);
    EXPECT_EQ(names(cell(1)), "JS");
}

TEST_F(FreecellSolitaireGameControllerTest, ARunMovesOneCardAtATimeAndUndoTakesItBackWhole) {
    start(deckFor(winnableColumns()));
    // Five cards with four empty cells and no spare column onto the black Eight.
    arrange({"KS 7H 6S 5H 4S 3H", "8C", "AC QC", "AD", "AH", "KC", "KD", "KH"});
    const float before = score();
    drag(grab(card("7H")), screenOf(card("8C")));
    EXPECT_TRUE(game->isDraggingCard()) << "the drag pile lists the run while it moves";
    EXPECT_FALSE(game->isInputActive());
    EXPECT_FALSE(game->acceptsInput()) << "no new drag during the move";
    // Four parked, five placed, four more landings: nine steps of about 0.107 s.
    run(0.5f);
    EXPECT_NE(names(table(1)), "8C 7H 6S 5H 4S 3H") << "still on its way";
    run(1.5f);
    EXPECT_EQ(names(table(1)), "8C 7H 6S 5H 4S 3H");
    EXPECT_EQ(names(table(0)), "KS");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(cell(i)->numCards(), 0) << i;
    EXPECT_FALSE(game->isDraggingCard());
    EXPECT_TRUE(game->isInputActive());
    EXPECT_FLOAT_EQ(score(), before + 20.0f) << "nothing for the move; the King it uncovered is unlocked";

    game->undoLastAction();
    run(1.0f);
    EXPECT_EQ(names(table(0)), "KS 7H 6S 5H 4S 3H");
    EXPECT_EQ(names(table(1)), "8C");
    EXPECT_FLOAT_EQ(score(), before);
}

TEST_F(FreecellSolitaireGameControllerTest, ARunTooLongForTheCellsIsRefusedWithItsNotice) {
    start(deckFor(winnableColumns()));
    arrange({"KS 8H 7S 6H 5S 4H 3S", "9C", "AC QC", "AD", "AH", "KC", "KD", "KH"});
    drag(grab(card("8H")), screenOf(card("9C")));
    EXPECT_TRUE(showing("Can only move\n5 of 6 cards"));
    run(1.0f);
    EXPECT_EQ(names(table(0)), "KS 8H 7S 6H 5S 4H 3S");
    EXPECT_EQ(names(table(1)), "9C");
    EXPECT_FALSE(game->isDraggingCard());
    EXPECT_EQ(game->lastAction, Action::None);
}

TEST_F(FreecellSolitaireGameControllerTest, ARestartDuringAMoveLeavesNothingInTheDragPile) {
    start(deckFor(winnableColumns()));
    arrange({"KS 7H 6S 5H 4S 3H", "8C", "AC QC", "AD", "AH", "KC", "KD", "KH"});
    drag(grab(card("7H")), screenOf(card("8C")));
    run(0.3f);
    ASSERT_TRUE(game->isDraggingCard());
    game->startNewGame();
    EXPECT_FALSE(game->isDraggingCard());
    run(4.0f);
    EXPECT_EQ(game->dealStack->numCards(), 0);
    int dealtCards = 0;
    for (int i = 0; i < 8; ++i) dealtCards += table(i)->numCards();
    EXPECT_EQ(dealtCards, 52);
    EXPECT_TRUE(game->pickupCard(table(0)->topCard(), false));
}

// --- the end-of-play tests on hand-built tables ---

TEST_F(FreecellSolitaireGameControllerTest, CompletionReadsEveryColumnFromTheBottomUp) {
    start(deckFor(winnableColumns()));
    struct Case {
        std::vector<std::string> columns;
        bool complete;
        const char* why;
    };
    for (const Case& c : {
             Case{{"KS 9D 5C"}, true, "falling values, colours not compared"},
             Case{{"KS 5C 9D"}, false, "a Nine above a Five"},
             Case{{"7C 7H", "", "KD"}, true, "equal values pass, empty columns pass"},
             Case{{"AH 2H"}, false, "rising"},
         }) {
        SCOPED_TRACE(c.why);
        arrange(c.columns, {"QC"});
        EXPECT_EQ(game->solver.checkGameComplete(), c.complete);
    }
}

TEST_F(FreecellSolitaireGameControllerTest, LockedOnlyWhenNoSingleCardCanMove) {
    start(deckFor(winnableColumns()));
    // Every cell holds a King, which fits nowhere; no column top fits a foundation; the one top
    // that fits another column (the black Six on the red Seven) rests on its movable run.
    const std::vector<std::string> locked = {"AC QD 8S 7D 6C", "AD QH 8C 7H", "AH 5S", "AS 5C",
                                             "3C 3D",          "3H 3S",       "9C 9D", "9H 9S"};
    const std::vector<std::string> kings = {"KC", "KD", "KH", "KS"};
    auto with = [&](size_t column, const std::string& cardsText) {
        auto columns = locked;
        columns[column] = cardsText;
        return columns;
    };
    struct Case {
        std::vector<std::string> columns;
        std::vector<std::string> cells;
        bool locked;
        const char* why;
    };
    for (const Case& c : {
             Case{locked, kings, true, "only splits of runs are left"},
             Case{locked, {"KC", "KD", "KH", ""}, false, "one empty free cell"},
             Case{locked, {"KC", "KD", "KH", "8D"}, false, "a cell's card fits a column"},
             Case{with(7, ""), kings, false, "an empty column"},
             Case{with(0, "AC QD 6C"), kings, false, "a top that fits another column, resting on no run"},
             Case{with(2, "5S AH"), kings, false, "a top that fits a foundation"},
         }) {
        SCOPED_TRACE(c.why);
        arrange(c.columns, c.cells);
        EXPECT_EQ(game->solver.checkGameLocked(), c.locked);
    }
}

TEST_F(FreecellSolitaireGameControllerTest, ALockedTableShowsItsNoticeAndPlayGoesOn) {
    start();
    arrange({"AC QD 8S 7D 6C", "AD QH 8C 7H", "AH 5S", "AS 5C", "3C 3D", "3H 3S", "9C 9D", "9H 9S"},
            {"KC", "KD", "KH", ""});
    ASSERT_FALSE(game->solver.checkGameLocked());
    // The last move fills the last cell with a card that fits nowhere.
    dragFromBelow(card("9S"), screenOf(cell(3)));
    run(0.6f);
    ASSERT_EQ(names(cell(3)), "9S");
    EXPECT_TRUE(game->solver.checkGameLocked());
    EXPECT_TRUE(showing("No Moves"));
    EXPECT_TRUE(game->isInputActive()) << "the game goes on";
    EXPECT_FALSE(game->gameDone);
    game->undoLastAction();
    run(0.6f);
    EXPECT_EQ(names(table(7)), "9H 9S");
}

TEST_F(FreecellSolitaireGameControllerTest, TheFinishScoresEachCardOnceFromWhereItLiesAndRunsOnce) {
    start();
    // The Spades from the Four up are already finished; the Two lies in a column, the Three in a
    // cell, and the Three has never been movable.
    arrange({"2S"}, {"3S"});
    card("3S")->resetCard();
    const float before = score();
    game->updateSolver();
    ASSERT_TRUE(game->gameSolved);
    EXPECT_FALSE(game->isInputActive());
    run(0.05f);
    game->updateSolver();  // a second completion while the finish runs starts nothing new
    run(6.0f);
    ASSERT_TRUE(game->gameDone);
    EXPECT_EQ(text(summary()->windowTitle), "Game Complete");
    EXPECT_FLOAT_EQ(score() - game->solGame->scoreFromTime - before, 90.0f + 80.0f + 20.0f)
        << "foundation points for the Two and the Three, the Three's first unlock";
    EXPECT_EQ(game->doneStack->numCards(), 52);
}
