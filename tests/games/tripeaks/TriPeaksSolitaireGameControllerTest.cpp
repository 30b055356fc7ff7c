/*
 * Plays the TriPeaks scene with taps, button clicks and stepped time, then reads the piles, score,
 * streak, clock and dialogs to see what the controller did. Most tests let start() load the scene
 * and wait out the deal, swap the dealt table for a few chosen cards with arrange(), make a move,
 * and run() on so that it can finish before the checks. Tests about the deal itself load the scene
 * by hand, since start() returns only after it.
 */
#include "games/tripeaks/TriPeaksSolitaireGameController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/screens/AlertDialog.h"
#include "games/golf/GolfStreakView.h"
#include "games/tripeaks/TriPeaksSolitaireSolitaireSolver.h"
#include "tests/games/tripeaks/TriPeaksTable.h"

using namespace tripeaks_testing;

namespace {

class TriPeaksControllerTest : public TriPeaksTable {
protected:
    // Hearts unless told otherwise. The deck holds each card once, so a layout with two cards of
    // one rank has to name another suit for the second.
    static Card c(int v, Suit s = Suit::Hearts) { return Card(valueAt(v), s); }
    std::string streakShown() const { return text(game->streakView->streakLabel); }
};

}  // namespace

TEST_F(TriPeaksControllerTest, TheDealLaysEighteenDownTenUpAndTurnsOneStockCardOntoTheWaste) {
    const auto deck = wonDeck();
    start(deck);
    for (int i = 0; i < tripeaks::tableStackCount; ++i) {
        ASSERT_EQ(table(i)->numCards(), 1) << i;
        EXPECT_TRUE(same(*top(i)->model, *deck[static_cast<size_t>(51 - i)])) << "stack " << i;
        // Stacks 18 to 27 are the bottom row, the only one with nothing over it, so just these ten
        // cards are face up and free to move.
        EXPECT_EQ(top(i)->faceUp, i >= 18) << i;
        EXPECT_EQ(top(i)->moveable, i >= 18) << i;
    }
    ASSERT_EQ(game->wasteStack->numCards(), 1);
    EXPECT_TRUE(same(*wasteTop()->model, *deck[0]));
    // Of 52 cards, 28 lie on the table and one on the waste, which leaves 23.
    EXPECT_EQ(game->drawStack->numCards(), 23);
    EXPECT_TRUE(same(*game->drawStack->topCard(false)->model, *deck[1]));
    EXPECT_EQ(game->lastAction, golf::GolfPlayController::UndoAction::None) << "the opening turn stays";
    EXPECT_EQ(streakShown(), "-");
}

TEST_F(TriPeaksControllerTest, TheClockRunsFromTheEndOfTheDealWithoutATouch) {
    start();  // half a second past the deal
    const float full = game->timeMax;
    EXPECT_FLOAT_EQ(full, 600.0f);
    // start() has used half a second of the buffer already, so this ends at about 2.8 s, still
    // inside it. The next 3.2 s spend the last 0.2 s of the buffer and take 3 s off the clock.
    run(2.3f);
    EXPECT_FLOAT_EQ(game->timeNow, full) << "the start buffer of 3 s";
    run(3.2f);
    EXPECT_NEAR(game->timeNow, full - 3.0f, 0.1f) << "then the round runs untouched";
}

TEST_F(TriPeaksControllerTest, ACardPlaysOneRankAboveOrBelowTheWasteWithKingAndAceNeighbours) {
    struct Case {
        int waste;
        int card;
        bool plays;
    };
    // The first six rows cover both neighbours of a rank and the wrap in both directions. The
    // others are near misses: a gap of two, the same rank, and a gap of two across the wrap, such
    // as a King on a 2.
    const Case cases[] = {{1, 2, true}, {1, 13, true}, {13, 12, true}, {13, 1, true},  {7, 8, true},
                          {7, 6, true}, {1, 3, false}, {7, 7, false},  {2, 13, false}, {12, 1, false}};
    start();
    for (const Case& k : cases) {
        // The 9 on stack 26 stays where it is, so playing the tested card does not empty the table
        // and end the game.
        arrange({.table = {{27, c(k.card)}, {26, c(9, Suit::Spades)}}, .waste = {c(k.waste, Suit::Clubs)}});
        session().resetScore();
        const float before = session().score;
        tapStack(27);
        run(0.3f);
        EXPECT_EQ(table(27)->numCards(), k.plays ? 0 : 1) << k.waste << " then " << k.card;
        EXPECT_EQ(wasteTop()->model->val, valueAt(k.plays ? k.card : k.waste))
            << k.waste << " then " << k.card;
        // Each case has to count as the first card of a streak. A second card in a row would add
        // 10 points to the flat 50.
        EXPECT_FLOAT_EQ(session().score, before + (k.plays ? 50.0f : 0.0f));
    }
}

TEST_F(TriPeaksControllerTest, FaceDownAndCoveredCardsIgnoreTaps) {
    start();
    // The peak's 6 is face down under stack 3; stack 3's 4 is face up but still under stack 9.
    arrange({.table = {{0, c(6)}, {3, c(4)}, {9, c(12)}}, .faceDown = {0}, .waste = {c(5)}});
    ASSERT_FALSE(top(0)->faceUp);
    EXPECT_FALSE(game->isUncovered(0));
    EXPECT_FALSE(game->isUncovered(3));
    // The 6 and the 4 would both go onto the waste's 5, so only the card over them can be the
    // reason for the refusal. One is enough: stacks 4 and 10, the other halves of the two covers,
    // are empty.
    tapUpperHalf(top(0));
    tapUpperHalf(top(3));
    run(0.3f);
    EXPECT_EQ(table(0)->numCards(), 1);
    EXPECT_EQ(table(3)->numCards(), 1);
    EXPECT_EQ(wasteTop()->model->val, Value::Five);
    EXPECT_FLOAT_EQ(session().score, 0.0f);
}

TEST_F(TriPeaksControllerTest, AnUpperCardTurnsUpOnlyOnceBothCardsOverItAreGoneAndUndoCoversItAgain) {
    start();
    // Stacks 18 and 19 are the two covers of stack 9. The 6 goes onto the waste's 5 and the 5 of
    // Spades onto that 6, so the covers leave one at a time.
    arrange({.table = {{9, c(7)}, {18, c(6)}, {19, c(5, Suit::Spades)}, {27, c(1)}},
             .faceDown = {9},
             .waste = {c(5)}});
    tapStack(18);
    run(0.3f);
    EXPECT_FALSE(top(9)->faceUp) << "stack 19 still covers it";
    tapStack(19);
    run(0.3f);
    ASSERT_EQ(table(19)->numCards(), 0);
    EXPECT_TRUE(top(9)->faceUp);
    EXPECT_TRUE(top(9)->moveable);

    game->undoLastAction();
    run(0.5f);
    ASSERT_EQ(table(19)->numCards(), 1);
    EXPECT_TRUE(top(9)->faceUp) << "a card once turned stays face up";
    EXPECT_FALSE(top(9)->moveable);
    // Only the second play is taken back. The two cards had earned 110, 50 each and 10 for a
    // streak of 2, and the first card's 50 remains.
    EXPECT_EQ(session().streak, 1);
    EXPECT_EQ(session().solvedCards, 1);
    EXPECT_FLOAT_EQ(session().score, 50.0f);
    // Its 7 would go onto the waste's 6 if it were free.
    tapUpperHalf(top(9));
    run(0.3f);
    EXPECT_EQ(table(9)->numCards(), 1);
    EXPECT_EQ(wasteTop()->model->val, Value::Six);
    // The 9 would go onto the waste's 8 and the stock is empty, so the 2 on stack 19 is all that
    // keeps this from being a move. The 2 itself does not go onto the 8.
    arrange({.table = {{9, c(9)}, {19, c(2)}}, .waste = {c(8)}, .emptyStock = true});
    EXPECT_TRUE(game->solver.checkGameOutOfMoves()) << "a covered card is no move";
}

TEST_F(TriPeaksControllerTest, PeaksPayGrowingBonusesAndAnUndoneClearPaysTheSameAgain) {
    start();
    // The rows below the peaks are left empty, so all three peaks are free at once, and their 6, 7
    // and 8 run up from the waste's 5. The Queen on stack 27 keeps the table from being emptied by
    // the third.
    arrange({.table = {{0, c(6)}, {1, c(7)}, {2, c(8)}, {27, c(12)}}, .waste = {c(5)}});
    tapStack(0);
    run(0.3f);
    EXPECT_EQ(session().solvedStacks, 1);
    EXPECT_FLOAT_EQ(session().score, 250.0f + 50.0f);
    EXPECT_TRUE(game->undoStackCleared);
    game->undoLastAction();
    run(0.5f);
    // The count has to drop along with the points. If the undone peak still counted, playing it
    // again would pay 500 as the second peak instead of 250.
    EXPECT_EQ(session().solvedStacks, 0);
    EXPECT_FLOAT_EQ(session().score, 0.0f);
    ASSERT_EQ(table(0)->numCards(), 1);
    tapStack(0);
    run(0.3f);
    tapStack(1);
    run(0.3f);
    tapStack(2);
    run(0.3f);
    EXPECT_EQ(session().solvedStacks, 3);
    // 250, 500, 1000; three cards; a streak of 2 is level 1.
    EXPECT_FLOAT_EQ(session().score, 1750.0f + 150.0f + 10.0f);
}

TEST_F(TriPeaksControllerTest, ADrawEndsTheStreakAndItsUndoPutsExactlyItsCardsBack) {
    start();
    // More than the two cards the stock will hold, so the draw has to stop early and its undo has
    // to go by the number really turned.
    session().drawCards = 3;
    const Card under(Value::Ten, Suit::Spades);
    const Card topOfStock(Value::Jack, Suit::Spades);
    // The Queen keeps a move open once the stock is empty.
    arrange({.table = {{24, c(6)}, {25, c(7)}, {26, c(8)}, {27, c(9)}, {18, c(12)}},
             .waste = {c(5)},
             .stock = {under, topOfStock},
             .emptyStock = true});
    for (int i : {24, 25, 26, 27}) {
        tapStack(i);
        run(0.3f);
    }
    EXPECT_EQ(session().streak, 4);
    EXPECT_EQ(streakShown(), "4");
    // The streak pays at its second and fourth card, 10 and 20 points, and nothing at the first
    // and third.
    EXPECT_FLOAT_EQ(session().score, 200.0f + 10.0f + 20.0f) << "levels 1 and 2";
    const float beforeDraw = session().score;

    tapStock();
    run(0.5f);
    EXPECT_EQ(game->drawStack->numCards(), 0) << "two of three asked for";
    EXPECT_EQ(game->undoDrawCardCount, 2);
    EXPECT_TRUE(same(*wasteTop()->model, under))
        << "the stock's top goes first, the one under it lands on top";
    EXPECT_EQ(session().streak, 0);
    EXPECT_EQ(streakShown(), "-");

    game->undoLastAction();
    run(0.5f);
    ASSERT_EQ(game->drawStack->numCards(), 2);
    // The order has to come back as well as the number: the Jack was on top of the stock before
    // the draw and is there again, with the 10 under it.
    EXPECT_TRUE(same(*game->drawStack->topCard(false)->model, topOfStock));
    EXPECT_EQ(wasteTop()->model->val, Value::Nine);
    EXPECT_EQ(session().streak, 4);
    EXPECT_EQ(streakShown(), "4");
    EXPECT_FLOAT_EQ(session().score, beforeDraw);
    // The undo uses up its own record, so the plays made before the draw are not offered next.
    EXPECT_EQ(game->lastAction, golf::GolfPlayController::UndoAction::None);
}

TEST_F(TriPeaksControllerTest, TheWasteCardParksInTheFreeCellAndComesBackAndNeitherCanBeUndone) {
    start();
    // The waste is listed bottom first, so the 9 lies on the 3. The 4 fits the 3 but not the 9,
    // and can be played only once the 9 is out of the way.
    arrange({.table = {{27, c(4)}, {26, c(12)}}, .waste = {c(3, Suit::Spades), c(9)}});
    tapStack(27);  // no 4 on the 9
    run(0.3f);
    EXPECT_EQ(table(27)->numCards(), 1);
    tap(wasteTop());
    run(0.3f);
    ASSERT_TRUE(freeCard());
    EXPECT_EQ(freeCard()->model->val, Value::Nine);
    EXPECT_EQ(wasteTop()->model->val, Value::Three) << "the card under it is the target now";
    tapStack(27);
    run(0.3f);
    EXPECT_EQ(table(27)->numCards(), 0);
    // The play leaves something to undo. Without it, finding no undo after the card's return would
    // prove nothing.
    EXPECT_EQ(game->lastAction, golf::GolfPlayController::UndoAction::SolveCard);
    tap(freeCard());
    run(0.3f);
    EXPECT_FALSE(freeCard());
    EXPECT_EQ(wasteTop()->model->val, Value::Nine) << "back on top whatever its rank";
    EXPECT_EQ(game->lastAction, golf::GolfPlayController::UndoAction::None) << "the return cleared the undo";
    EXPECT_FALSE(game->undoBtn->interactable());
}

TEST_F(TriPeaksControllerTest, OutOfMovesOnlyWhenNoParkOrReturnCouldOpenAPlay) {
    struct Case {
        const char* name;
        Layout layout;
        bool outOfMoves;
    };
    // Each layout leaves one way on or none. The waste of 4 and 7 appears twice: with a 5 on the
    // table, parking the 7 bares the 4 and opens a play, while a 10 fits neither card. The free
    // cell works the other way round, as its 9 can be laid on the 7 to take the 10.
    const Case cases[] = {
        {"stock left", {.table = {{27, c(10)}}, .waste = {c(7)}}, false},
        {"park the 7, play the 5 on the 4",
         {.table = {{27, c(5)}}, .waste = {c(4), c(7)}, .emptyStock = true},
         false},
        {"return the 9, play the 10",
         {.table = {{27, c(10)}}, .waste = {c(7)}, .free = {c(9)}, .emptyStock = true},
         false},
        {"nothing pairs", {.table = {{27, c(10)}}, .waste = {c(4), c(7)}, .emptyStock = true}, true},
        {"the pair is face down",
         {.table = {{9, c(8)}, {19, c(1)}}, .faceDown = {9}, .waste = {c(7)}, .emptyStock = true},
         true},
        {"stock, waste and free cell empty", {.table = {{27, c(10)}}, .emptyStock = true}, true},
    };
    start();
    // One solver serves all the cases, so it has to read the piles afresh at each call.
    const tripeaks::TriPeaksSolitaireSolitaireSolver& solver = game->solver;
    for (const Case& k : cases) {
        arrange(k.layout);
        EXPECT_EQ(solver.checkGameOutOfMoves(), k.outOfMoves) << k.name;
        // Each layout still has a card on the table, so being stuck must not be taken for a won
        // game.
        EXPECT_FALSE(solver.checkGameComplete()) << k.name;
    }
}

TEST_F(TriPeaksControllerTest, NoMovesLeftEndsThePlayAndTheSummaryFollowsWithTheTimeBonus) {
    start();
    arrange({.table = {{27, c(8)}, {26, c(12)}}, .waste = {c(7)}, .emptyStock = true});
    tapStack(27);
    ASSERT_TRUE(game->gameDone) << "the 12 cannot go on the 8";
    EXPECT_FALSE(game->isInputActive());
    // The bonus is worked out from the seconds left when play ended, so the clock is read here,
    // before time moves on.
    const float left = game->timeNow;
    run(1.5f);
    EXPECT_FALSE(summary()->isVisible);
    run(1.0f);
    ASSERT_TRUE(summary()->isVisible);
    EXPECT_EQ(text(summary()->windowTitle),
              cards::ScoreSummaryView::title(cards::ScoreSummaryView::EndGameReason::NoMoves));
    // One card played is a share of 1/35, and each second left is worth 4 points times that share.
    // With all 600 s left that would be about 68.6 points.
    EXPECT_FLOAT_EQ(session().scoreFromTime, left * (1.0f / 35.0f) * 4.0f);
}

TEST_F(TriPeaksControllerTest, TheDrawAndParkButtonsAreRefusedWhileTheGateIsClosed) {
    // Loaded by hand because start() would wait out the deal, the first of the three times at
    // which the buttons must be refused.
    t.engine.scenes().loadNow(tripeaks::triPeaksSceneName);
    game = TriPeaksSolitaireGameController::instance.get();
    ASSERT_TRUE(game);
    engine::Button* draw = button("stockControl");
    engine::Button* park = button("toggleFree");
    ASSERT_TRUE(draw);
    ASSERT_TRUE(park);
    // During the deal.
    run(2.5f);
    draw->click();
    park->click();
    ASSERT_TRUE(waitDealt());
    EXPECT_EQ(game->wasteStack->numCards(), 1) << "only the opening turn";
    EXPECT_EQ(game->drawStack->numCards(), 23);
    EXPECT_FALSE(freeCard());

    // Under the pause dialog, which stopped the clock.
    game->pauseGame();
    run(0.5f);
    draw->click();
    park->click();
    EXPECT_EQ(game->wasteStack->numCards(), 1);
    EXPECT_FALSE(freeCard());
    game->unpauseGame();
    run(0.5f);

    // In the seconds after time-up.
    runOutOfTime();
    ASSERT_TRUE(game->timedOut());
    // Both ways in are tried: a tap at the button's place on the screen, and click() on the button
    // itself. The refusal then does not rest on something lying over the button.
    tap(screenOf(draw));
    tap(screenOf(park));
    draw->click();
    park->click();
    game->undoLastAction();
    EXPECT_EQ(game->wasteStack->numCards(), 1);
    EXPECT_EQ(game->drawStack->numCards(), 23) << "the stock is left whole for the end";
    EXPECT_FALSE(freeCard());
    run(2.5f);
    ASSERT_TRUE(summary()->isVisible);
    EXPECT_EQ(text(summary()->windowTitle),
              cards::ScoreSummaryView::title(cards::ScoreSummaryView::EndGameReason::Timeout));
}

TEST_F(TriPeaksControllerTest, TheButtonsDrawAndParkWhileTheGateIsOpen) {
    start();
    button("stockControl")->click();
    run(0.3f);
    EXPECT_EQ(game->wasteStack->numCards(), 2);
    EXPECT_EQ(game->drawStack->numCards(), 22);
    button("toggleFree")->click();
    run(0.3f);
    EXPECT_TRUE(freeCard());
    EXPECT_EQ(game->wasteStack->numCards(), 1);
    // The same button parks the card and brings it back, so the waste goes from 1 card to 2 with
    // the draw, to 1 with the park and to 2 again.
    button("toggleFree")->click();
    run(0.3f);
    EXPECT_FALSE(freeCard());
    EXPECT_EQ(game->wasteStack->numCards(), 2);
}

TEST_F(TriPeaksControllerTest, TheBackKeyDoesNothingInPlayOrOnTheSummary) {
    start();
    backKey();
    run(0.5f);
    EXPECT_FALSE(game->endGameDialog->sceneObject().activeInHierarchy());
    EXPECT_TRUE(game->isInputActive());
    game->requestEndGame();
    run(0.5f);
    backKey();
    run(0.5f);
    EXPECT_TRUE(game->endGameDialog->sceneObject().activeInHierarchy()) << "only its own buttons close it";
    // The end is confirmed directly, as the back key has just failed to close the dialog. The run
    // after it leaves time for the summary to appear, where the key is tried once more.
    game->confirmEndGame(cards::GameController::endManual);
    run(8.0f);
    ASSERT_TRUE(summary()->isVisible);
    backKey();
    run(1.0f);
    EXPECT_TRUE(summary()->isVisible);
    EXPECT_EQ(homeLoads, 0);
}

TEST_F(TriPeaksControllerTest, ATripToTheBackgroundStopsPlayAndSoloPlayResumesByItself) {
    start();
    // Past the 3 s start buffer, so the clock is already falling when the app goes away and has to
    // be stopped.
    run(4.0f);
    t.engine.setAppPaused(true);
    EXPECT_FALSE(game->timeFlowing);
    EXPECT_FALSE(game->isInputActive());
    const float before = game->timeNow;
    t.engine.setAppPaused(false);
    t.step();
    EXPECT_FALSE(game->pauseGameDialog->sceneObject().activeInHierarchy());
    EXPECT_TRUE(game->timeFlowing);
    EXPECT_TRUE(game->isInputActive());
    run(1.0f);
    EXPECT_LT(game->timeNow, before);
}

TEST_F(TriPeaksControllerTest, InTournamentModeATripToTheBackgroundWaitsBehindThePauseDialog) {
    // Set before the scene loads, because the round's length depends on it: 180 s here against 600
    // s in solo play.
    app::VarnexBuildConfig::Instance().TourneyEnabled = true;
    start();
    EXPECT_FLOAT_EQ(game->timeMax, 180.0f);
    run(4.0f);
    t.engine.setAppPaused(true);
    t.step();
    EXPECT_TRUE(game->pauseGameDialog->sceneObject().activeInHierarchy());
    t.engine.setAppPaused(false);
    run(1.0f);
    // Read a second after the app's return. The clock has to show exactly this value again after
    // the refused tap and another second behind the dialog.
    const float before = game->timeNow;
    EXPECT_FALSE(game->isInputActive());
    // The dialog's Resume button lies over the stock; the first bottom card is beside the dialog.
    cards::CardStack* leftmost = game->tableStacks[18].get();
    tap(leftmost->topCard());
    EXPECT_EQ(leftmost->numCards(), 1);
    EXPECT_EQ(game->drawStack->numCards(), 23);
    run(1.0f);
    EXPECT_FLOAT_EQ(game->timeNow, before);
    game->unpauseGame();
    run(1.0f);
    EXPECT_TRUE(game->isInputActive());
    EXPECT_LT(game->timeNow, before);
}

TEST_F(TriPeaksControllerTest, FirstPlayOpensTheHelpBeforeTheDealAndClosingItDealsAtOnce) {
    // The fixture marks the help as seen, so the mark is taken away to make this a first play.
    // start() would not do here: it expects input to open, and the open help holds back the deal.
    t.engine.store().setInt("FTUE_seen_TriPeaksSolitaire", 0);
    t.engine.scenes().loadNow(tripeaks::triPeaksSceneName);
    game = TriPeaksSolitaireGameController::instance.get();
    ASSERT_TRUE(game);
    run(1.5f);
    // The mark is stored while the help is still open, not when it is closed.
    EXPECT_EQ(t.engine.store().getInt("FTUE_seen_TriPeaksSolitaire", 0), 1);
    EXPECT_EQ(game->dealStack->numCards(), 52) << "nothing dealt under the help";
    game->hideHelp(false);
    run(1.0f);
    EXPECT_LT(game->dealStack->numCards(), 52) << "the deal starts without the 1 s wait";
    ASSERT_TRUE(waitDealt());
    EXPECT_EQ(game->drawStack->numCards(), 23);
}

TEST_F(TriPeaksControllerTest, ADealThatEndsWhileTheAppIsAwayWaitsForItsReturn) {
    struct Case {
        const char* name;
        bool tournament;
    };
    for (const Case& k : {Case{"solo", false}, Case{"in tournament mode", true}}) {
        app::VarnexBuildConfig::Instance().TourneyEnabled = k.tournament;
        t.engine.scenes().loadNow(tripeaks::triPeaksSceneName);
        game = TriPeaksSolitaireGameController::instance.get();
        ASSERT_TRUE(game);
        run(1.5f);
        t.engine.setAppPaused(true);
        run(10.0f);
        // The table takes 28 of the 52 cards, so stock and waste hold 24 together, whether or not
        // the opening card has been turned yet.
        EXPECT_EQ(game->drawStack->numCards() + game->wasteStack->numCards(), 24) << k.name << ": dealt";
        EXPECT_FALSE(game->isInputActive()) << k.name;
        EXPECT_FLOAT_EQ(game->timeNow, game->timeMax) << k.name << ": no time lost while away";
        t.engine.setAppPaused(false);
        run(0.5f);
        if (k.tournament) {
            EXPECT_FALSE(game->isInputActive()) << k.name << ": behind the pause dialog";
            game->unpauseGame();
            run(0.5f);
        }
        EXPECT_TRUE(game->isInputActive()) << k.name;
        // Long enough to use up the 3 s start buffer and still take time off the clock.
        run(5.0f);
        EXPECT_LT(game->timeNow, game->timeMax) << k.name << ": the round runs from the return";
    }
}
