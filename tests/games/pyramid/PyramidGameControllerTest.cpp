/*
 * Plays Pyramid on a live table through taps, drags, button clicks and direct controller calls,
 * then checks the piles, score and undo state that result. Apart from the deal test, the tests
 * call start() and then arrange() a known layout, so that a pile number stands for a known card. A
 * clear or a draw changes the piles at once, while the cards' flights take engine time. That is
 * why run() comes before the checks on landed cards and before an undo that has to take effect.
 */
#include "games/pyramid/PyramidGameController.h"

#include <gtest/gtest.h>

#include "games/pyramid/PyramidScoringKeyView.h"
#include "tests/games/pyramid/PyramidTable.h"

using namespace pyramid_testing;

namespace {

class PyramidControllerTest : public PyramidTable {};

}  // namespace

TEST_F(PyramidControllerTest, AfterTheDealOnlyTheBottomRowIsFree) {
    start();
    for (int i = 0; i < 28; ++i) {
        ASSERT_EQ(table(i)->numCards(), 1) << i;
        // The rows hold 1 to 7 cards, so the bottom row starts at pile 1+2+3+4+5+6 = 21, and
        // nothing lies over piles 21 to 27.
        EXPECT_EQ(top(i)->moveable, i >= 21) << i;
        EXPECT_TRUE(top(i)->faceUp) << i;
        // The origin has to be set at the deal because pair points go by it, even after the card
        // has moved to a holding cell.
        EXPECT_EQ(top(i)->originStack.get(), table(i)) << "each pyramid card's origin is its pile";
    }
    // 52 cards less the 28 of the pyramid.
    EXPECT_EQ(game->drawStack->numCards(), 24);
}

TEST_F(PyramidControllerTest, TapsSelectPairAndShake) {
    start();
    arrange(rowByRowPyramid());
    PlayingCard* ace = top(22);
    PlayingCard* queen = top(23);
    PlayingCard* two = top(24);
    PlayingCard* ten = top(27);

    // Two cards clear when their values add up to 13. Ace and Queen make 1 + 12 = 13, but Ace and
    // ten make only 11, so the second tap below clears nothing.
    tap(ace);
    EXPECT_EQ(game->selectedCard.get(), ace) << "the first tap selects";
    EXPECT_EQ(game->scoreKey->activeIndex, 1) << "the key shows Ace and Queen";
    tap(ten);
    EXPECT_EQ(game->selectedCard.get(), nullptr) << "a tap that does not pair shakes both and clears";
    EXPECT_EQ(table(22)->numCards(), 1);

    tap(two);
    tap(two);
    EXPECT_EQ(game->selectedCard.get(), nullptr) << "a second tap on the selected card clears it";

    tap(ace);
    tap(queen);
    EXPECT_EQ(table(22)->numCards(), 0);
    EXPECT_EQ(table(23)->numCards(), 0);
    EXPECT_EQ(game->solGame->score, 150.0f);
    EXPECT_EQ(game->lastAction, PyramidGameController::UndoAction::MoveCardDone);
    // The two piles are already empty and the points already given; the wait is for the cards to
    // reach the done pile.
    run(1.0f);
    EXPECT_EQ(game->doneStack->numCards(), 2);

    game->undoLastAction();
    run(1.0f);
    EXPECT_EQ(table(22)->topCard(false), ace) << "one undo brings both back";
    EXPECT_EQ(table(23)->topCard(false), queen);
    EXPECT_EQ(game->solGame->score, 0.0f);
    EXPECT_EQ(game->lastAction, PyramidGameController::UndoAction::None);
    // The first undo left lastAction at None, so this call has nothing to take back and must leave
    // the restored Ace alone.
    game->undoLastAction();
    EXPECT_EQ(table(22)->topCard(false), ace) << "only one step";
}

TEST_F(PyramidControllerTest, AKingClearsAloneAndACoveredCardIgnoresTaps) {
    start();
    arrange(rowByRowPyramid());
    // Pile 15 starts the row of six, and piles 21 and 22 still lie over it.
    tap(lowerHalf(top(15)));
    EXPECT_EQ(game->selectedCard.get(), nullptr) << "the tap reaches no covered card";
    // A King is worth 13 by itself, so one tap clears it with no card selected first.
    tap(top(21));
    EXPECT_EQ(table(21)->numCards(), 0) << "the King clears";
    EXPECT_EQ(game->solGame->score, 150.0f) << "a King dealt to the pyramid";
    EXPECT_EQ(game->solGame->clearedStacks, 1);
}

// The done pile lies off the table, but a pointer can still reach it (a mouse held past the
// window's edge): its cards are out of play and a cleared King never clears, nor scores, twice.
TEST_F(PyramidControllerTest, ACardOnTheDonePileTakesNoTapAndNoPickUp) {
    start();
    arrange(rowByRowPyramid());
    PlayingCard* king = top(21);
    tap(king);
    run(1.5f);
    ASSERT_EQ(game->doneStack->topCard(false), king);
    ASSERT_EQ(king->state, PlayingCard::CardState::Static);
    // The score already holds the King's 150, so a second clear of the same card would show as a
    // change from this value.
    const float score = game->solGame->score;
    const engine::Vec2 at = screenOf(king);
    tap(at);
    t.pointer.touchDown(at);
    t.step();
    t.pointer.touchMove(at + engine::Vec2{0.0f, 40.0f});
    t.step();
    // Checked while the pointer is still down, since letting go would end a drag and hide a
    // wrongly started one.
    EXPECT_FALSE(game->isDraggingCard());
    t.pointer.touchUp();
    t.step();
    run(1.5f);
    EXPECT_EQ(game->doneStack->numCards(), 1);
    EXPECT_EQ(king->parentStack.get(), game->doneStack.get());
    EXPECT_EQ(game->solGame->score, score);
    EXPECT_EQ(game->solGame->clearedStacks, 1);
    EXPECT_EQ(game->selectedCard.get(), nullptr);
}

TEST_F(PyramidControllerTest, DrawsRecyclesAndTheirUndo) {
    start();
    arrange(rowByRowPyramid());
    // A score above the recycle cost of 50 lets the full cost be seen: 100 - 50 = 50, and back to
    // 100 on undo.
    game->solGame->score = 100.0f;
    game->requestDrawCards(0);
    EXPECT_EQ(game->wasteStack->numCards(), 3);
    run(0.5f);
    game->undoLastAction();
    run(0.5f);
    EXPECT_EQ(game->wasteStack->numCards(), 0);
    EXPECT_EQ(game->drawStack->numCards(), 24);
    // Eight draws of 3 empty the 24-card stock, so that the next request recycles the waste
    // instead of drawing.
    for (int i = 0; i < 8; ++i) {
        game->requestDrawCards(0);
        run(0.3f);
    }
    EXPECT_EQ(game->drawStack->numCards(), 0);
    game->requestDrawCards(0);
    run(0.5f);
    EXPECT_EQ(game->drawStack->numCards(), 24);
    EXPECT_EQ(game->solGame->score, 50.0f) << "the recycle costs 50 with no free recycles";
    game->undoLastAction();
    run(0.5f);
    EXPECT_EQ(game->solGame->score, 100.0f) << "the undo gives the cost back";
    EXPECT_EQ(game->wasteStack->numCards(), 24);
    // The count stays at 1 after the undo, so undoing a recycle does not win back a free one.
    EXPECT_EQ(game->solGame->redraws, 1) << "but not the recycle";
}

TEST_F(PyramidControllerTest, HoldingCellsParkACardAndUndoReturnsIt) {
    start();
    arrange(rowByRowPyramid());
    PlayingCard* jack = top(25);
    drag(screenOf(jack), screenOf(cell(0)));
    run(0.5f);
    EXPECT_EQ(cell(0)->topCard(false), jack);
    EXPECT_EQ(table(25)->numCards(), 0);
    EXPECT_EQ(game->lastAction, PyramidGameController::UndoAction::MoveStack);
    // Undo must put the Jack back on pile 25, since the second half of the test drags it from
    // there again.
    game->undoLastAction();
    run(0.5f);
    EXPECT_EQ(table(25)->topCard(false), jack);
    EXPECT_EQ(cell(0)->numCards(), 0);

    // A card dragged onto a holding cell whose card pairs with it: both clear.
    drag(screenOf(jack), screenOf(cell(0)));
    run(0.5f);
    PlayingCard* two = top(24);
    // 2 + 11 = 13, so the occupied cell acts as a pairing target here and not as a free place to
    // park.
    drag(screenOf(two), screenOf(cell(0)));
    run(0.5f);
    EXPECT_EQ(cell(0)->numCards(), 0);
    EXPECT_EQ(table(24)->numCards(), 0);
    EXPECT_EQ(game->solGame->score, 150.0f)
        << "a pyramid card parked in a cell still scores as the pyramid's";
}

TEST_F(PyramidControllerTest, TheAdjacentPairNeedsAnOpenHoldingCell) {
    start();
    std::vector<Card> layout = rowByRowPyramid();
    // Pile 20 holds a 4; pile 26 over it a 9, pile 27 (the other cover) is cleared first.
    std::swap(layout[20], layout[15]);  // 4 of spades to pile 20, 7 of spades to pile 15
    std::swap(layout[26], layout[16]);  // 9 of spades to pile 26, 3 of spades to pile 16
    arrange(layout);
    // Piles 26 and 27 both cover pile 20. With 27 emptied, the 9 is the only card still holding
    // the 4 down. The pile is edited directly, so updateCardsMoved() has to follow before the
    // table's state is read.
    table(27)->removeAll();
    game->updateCardsMoved();
    PlayingCard* nine = top(26);
    PlayingCard* four = top(20);
    ASSERT_EQ(nine->model->val, Value::Nine);
    ASSERT_EQ(four->model->val, Value::Four);
    ASSERT_FALSE(four->moveable);

    // With every holding cell occupied the 4 is no target.
    std::vector<PlayingCard*> parked;
    for (int c = 0; c < static_cast<int>(game->foundationStacks.size()); ++c) {
        PlayingCard* filler = game->drawStack->topCard(true);
        filler->showFace(false, false, false, 0.0f);
        cell(c)->addCard(filler, true);
        parked.push_back(filler);
    }
    game->updateCardsMoved();
    // The controller is asked directly first, then the same refusal is checked through a real
    // drag.
    EXPECT_EQ(game->bestHoverStack(nine, true, game->foundationStackOpen(nine)), nullptr);
    drag(screenOf(nine), lowerHalf(four));
    run(0.5f);
    EXPECT_EQ(table(26)->topCard(false), nine) << "the 9 returns to its pile";

    // Emptying the cells and returning the fillers to the stock changes just one condition, an
    // open cell, so the same drag now has to succeed.
    for (int c = 0; c < static_cast<int>(parked.size()); ++c) {
        cell(c)->removeAll();
        game->drawStack->addCard(parked[static_cast<size_t>(c)], true);
    }
    game->updateCardsMoved();
    drag(screenOf(nine), lowerHalf(four));
    run(1.5f);
    EXPECT_EQ(table(26)->numCards(), 0) << "both clear, the 9 bouncing off the open cell";
    EXPECT_EQ(table(20)->numCards(), 0);
    // Only the 9 and the 4 count here: the card of pile 27 was removed directly and the fillers
    // went back to the stock.
    EXPECT_EQ(game->doneStack->numCards(), 2);
}

TEST_F(PyramidControllerTest, AFaceDownStockCardIsNeverLiftedSoItCannotPair) {
    start();
    arrange(rowByRowPyramid());
    PlayingCard* hidden = game->drawStack->topCard(false);
    ASSERT_TRUE(hidden);
    ASSERT_FALSE(hidden->faceUp);
    // pickupCard() is called without a pointer, so the refusal must come from the method and not
    // from what a tap can reach.
    EXPECT_FALSE(game->pickupCard(hidden, false));
    EXPECT_FALSE(game->isDraggingCard());
    EXPECT_EQ(game->drawStack->numCards(), 24);
}

TEST_F(PyramidControllerTest, UndoWhileAClearedCardIsStillFlyingWaitsForItsLanding) {
    start();
    arrange(rowByRowPyramid());
    PlayingCard* ace = top(22);
    PlayingCard* queen = top(23);
    tap(ace);
    tap(queen);
    ASSERT_EQ(game->lastAction, PyramidGameController::UndoAction::MoveCardDone);
    // No run() comes before this click, because the test needs the flight unfinished. The early
    // undo is dropped and not kept for later: after a full second the clear still stands, and a
    // second click is needed.
    button("undo")->click();  // the Ace is still on its way to the Queen
    run(1.0f);
    EXPECT_EQ(game->doneStack->numCards(), 2) << "the clear stands: the undo came mid-flight";
    EXPECT_FLOAT_EQ(game->solGame->score, 150.0f) << "and its points with it";
    button("undo")->click();
    run(1.0f);
    EXPECT_EQ(table(22)->topCard(false), ace) << "once landed, undo brings both back";
    EXPECT_EQ(table(23)->topCard(false), queen);
    EXPECT_EQ(game->doneStack->numCards(), 0);
    EXPECT_FLOAT_EQ(game->solGame->score, 0.0f);
}

TEST_F(PyramidControllerTest, OneCardRecordedAsAMoveIsUndoneAsADraggedOneIs) {
    start();
    arrange(rowByRowPyramid());
    PlayingCard* jack = top(25);
    game->solGame->score = 40.0f;
    // The move is recorded before the card leaves its pile and while the score is 40. The later
    // change to 90 has to disappear with the undo, which returns the score to 40.
    game->undoTrackMoveCard(jack, table(25), cell(0));
    table(25)->removeCard(jack);
    cell(0)->addCard(jack, true);
    game->solGame->score = 90.0f;
    EXPECT_EQ(game->lastAction, PyramidGameController::UndoAction::MoveStack);
    game->undoLastAction();
    run(0.5f);
    EXPECT_EQ(table(25)->topCard(false), jack);
    EXPECT_EQ(cell(0)->numCards(), 0);
    EXPECT_EQ(game->solGame->score, 40.0f);
}
