/*
 * Plays the Golf game headless through GolfTable and checks how the controller answers taps,
 * buttons, the clock, pauses and the end of a round. Most tests call start() to load the scene and
 * wait for the deal, then arrange() to lay out a small table, then tap and read the piles, the
 * session and the labels. arrange() also clears score, streak and undo, so whatever a test needs
 * of those must come after it. Tests about the deal itself load the scene directly, because
 * start() waits for input to open. Results that depend on animations, delayed windows or the clock
 * are read after run() or single steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/screens/AlertDialog.h"
#include "app/screens/InstructionsView.h"
#include "engine/store/KeyValueStore.h"
#include "games/golf/GolfSolitaireSolitaireSolver.h"
#include "tests/games/golf/GolfTable.h"

using namespace golf_testing;
using V = Value;
using UndoAction = golf::GolfPlayController::UndoAction;

namespace {

class GolfControllerTest : public GolfTable {};

// Columns whose tops are 5, 9, K, A, Q, 2, 7, 3 over one 8 each, a waste of 6 and a stock of
// the rest, so each kind of tap has a card to try.
std::vector<std::vector<Card>> tryColumns() {
    // arrange() takes each card out of one deck, so the sixteen cards here and the waste card must
    // all differ: the tops are hearts with no Eight or Jack among them, and the waste cards used
    // with them are clubs.
    const V tops[] = {V::Five, V::Nine, V::King, V::Ace, V::Queen, V::Two, V::Seven, V::Three};
    const Suit unders[] = {Suit::Spades, Suit::Hearts, Suit::Clubs, Suit::Diamonds};
    std::vector<std::vector<Card>> columns;
    // Columns 0 to 3 stand on the four Eights and 4 to 7 on the four Jacks. c % 4 walks the suits
    // once in each half, so column 5 is the Two of Hearts over the Jack of Hearts.
    for (int c = 0; c < 8; ++c)
        columns.push_back({C(c < 4 ? V::Eight : V::Jack, unders[c % 4]), C(tops[c], Suit::Hearts)});
    return columns;
}

}  // namespace

TEST_F(GolfControllerTest, TheDealLaysEightColumnsOfFiveAndTurnsTheFirstStockCard) {
    // The deck is known card by card, so the expected places follow from deckIndexAt: column 0,
    // row 0 takes card 51 and column 7, row 4 takes card 12. Cards 11 to 1 are left for the stock
    // and card 0 opens the waste.
    const auto deck = climbingDeck();
    start(deck);
    for (int c = 0; c < 8; ++c) {
        // An ASSERT, because the inner loop indexes five cards and would read past the end of a
        // shorter column.
        ASSERT_EQ(column(c)->numCards(), 5) << c;
        for (int r = 0; r < 5; ++r) {
            const PlayingCard* card = column(c)->cards[static_cast<size_t>(r)].get();
            EXPECT_EQ(name(card), name(*deck[static_cast<size_t>(deckIndexAt(c, r))])) << c << "/" << r;
            EXPECT_TRUE(card->faceUp);
            EXPECT_EQ(card->moveable, r == 4) << "only a column's top is marked playable";
        }
    }
    // 52 cards less the 40 in the columns and the one turned onto the waste.
    EXPECT_EQ(stock()->numCards(), 11);
    ASSERT_EQ(waste()->numCards(), 1);
    EXPECT_EQ(name(wasteTop()), name(*deck[0]));
    EXPECT_EQ(game->lastAction, UndoAction::None) << "the opening turn cannot be undone";
    EXPECT_FALSE(game->undoBtn->interactable());
    EXPECT_EQ(streakText(), "-");
}

TEST_F(GolfControllerTest, TheClockWaitsForTheFirstTapEvenARefusedOne) {
    start();
    run(4.0f);
    EXPECT_FLOAT_EQ(game->timeNow, 600.0f);
    // Card 1 of five lies under three others and cannot be played, yet the tap still sets
    // firstInput, and the clock runs from here.
    tapUpperStrip(column(0)->cards[1].get());  // not a top: nothing at all happens
    EXPECT_TRUE(game->firstInput);
    run(5.0f);
    EXPECT_NEAR(game->timeNow, 595.0f, 0.1f) << "the round runs from the first tap on";
}

TEST_F(GolfControllerTest, TapsPlayOneRankUpOrDownAndRefuseTheRest) {
    // One row plays one column of tryColumns() onto a given waste card. In these rows played and
    // shakes are opposites, since a top that is refused answers with a shake.
    struct Case {
        const char* name;
        int column;
        V waste;
        bool played;
        bool shakes;
    };
    // Ranks wrap around, so King and Ace are neighbours in both directions. A Three is two steps
    // from an Ace and a 9 three steps from a 6, so both are refused.
    const Case cases[] = {
        {"a 5 onto a 6", 0, V::Six, true, false},
        {"a King onto an Ace", 2, V::Ace, true, false},
        {"an Ace onto a King", 3, V::King, true, false},
        {"a Queen onto a King", 4, V::King, true, false},
        {"a Two onto an Ace", 5, V::Ace, true, false},
        {"a Three never onto an Ace", 7, V::Ace, false, true},
        {"a 9 onto a 6 shakes", 1, V::Six, false, true},
    };
    start();
    for (const auto& c : cases) {
        // A fresh layout per case, so a card played in one case cannot change the next.
        arrange(tryColumns(), {C(c.waste, Suit::Clubs)});
        PlayingCard* card = top(c.column);
        const float before = session().score;
        tap(card);
        // Compared by pointer: the card object itself moves between the piles, so the waste's top
        // is the very card that was tapped.
        EXPECT_EQ(wasteTop() == card, c.played) << c.name;
        EXPECT_EQ(column(c.column)->numCards(), c.played ? 1 : 2) << c.name;
        EXPECT_EQ(card->state == PlayingCard::CardState::Shaking, c.shakes) << c.name;
        EXPECT_FLOAT_EQ(session().score, before + (c.played ? 50.0f : 0.0f)) << c.name;
        // Gives the move or the shake time to run before arrange() lifts the cards again.
        run(0.6f);
    }
    arrange(tryColumns(), {C(V::Six, Suit::Clubs)});
    // The Eight is tapped where it still shows above the Five. The waste is a Six, so a tap that
    // reached the Five instead would play it and leave one card in the column.
    PlayingCard* under = column(0)->cards[0].get();
    tapUpperStrip(under);
    EXPECT_NE(under->state, PlayingCard::CardState::Shaking) << "a card under the top does nothing at all";
    EXPECT_EQ(column(0)->numCards(), 2);
}

TEST_F(GolfControllerTest, AStreakPaysItsLevelsADrawEndsItAndItsUndoBringsItBack) {
    start();
    // 4, 5, 6 climb from the waste's 3; a draw then breaks the run.
    arrange({{C(V::Jack), C(V::Four)},
             {C(V::Jack, Suit::Hearts), C(V::Five)},
             {C(V::Jack, Suit::Clubs), C(V::Six)}},
            {C(V::Three, Suit::Hearts)}, {C(V::Nine, Suit::Hearts), C(V::Nine, Suit::Clubs)}, false);
    tap(top(0));
    tap(top(1));
    EXPECT_EQ(streakText(), "2");
    // Streak 3 is the first that pays: 3 x 50 for the cards and 10 x level 1 make 160. The first
    // two cards earn their 50 and no bonus.
    tap(top(2));
    EXPECT_EQ(session().streak, 3);
    EXPECT_EQ(streakText(), "3");
    EXPECT_FLOAT_EQ(session().score, 150.0f + 10.0f) << "three cards and a level 1 bonus";
    // The session holds the 160 already, but the display counts a bonus in only after its badge
    // has flown.
    run(4.0f);
    EXPECT_EQ(game->golfTimerView->tm_score->text(), "160") << "the badge has landed and counted in";

    tap(stock()->topCard(false));
    run(0.3f);
    EXPECT_EQ(streakText(), "-");
    EXPECT_EQ(session().streak, 0);
    EXPECT_EQ(game->lastAction, UndoAction::DrawCards);
    EXPECT_TRUE(game->undoBtn->interactable());

    // The undo has to restore more than the piles: the streak in the session, its label, and the
    // drawn card's face-down side in the stock. Afterwards nothing is left to undo, so the button
    // goes dead.
    tapButton("undo");
    run(0.3f);
    EXPECT_EQ(streakText(), "3");
    EXPECT_EQ(session().streak, 3);
    EXPECT_EQ(stock()->numCards(), 2);
    EXPECT_EQ(name(wasteTop()), "6s");
    EXPECT_FALSE(stock()->topCard(false)->faceUp);
    EXPECT_FLOAT_EQ(session().score, 160.0f);
    EXPECT_FALSE(game->undoBtn->interactable());
}

TEST_F(GolfControllerTest, UndoingTheCardThatEmptiedAColumnPutsItBackAndTheClearPaysAgain) {
    start();
    // The rest of the deck goes to the stock, so the round goes on after the play. Columns 2 to 7
    // start out empty, yet solvedStacks becomes 1: it counts columns emptied by play, not empty
    // ones.
    arrange({{C(V::Four)}, {C(V::Nine), C(V::Ten)}}, {C(V::Three, Suit::Hearts)}, {C(V::King, Suit::Hearts)});
    tap(top(0));
    EXPECT_EQ(column(0)->numCards(), 0);
    EXPECT_EQ(session().solvedStacks, 1);
    EXPECT_FLOAT_EQ(session().score, 100.0f + 50.0f);
    EXPECT_TRUE(game->undoStackCleared);

    // The undo must take back the card's 50, the column's 100 and the solvedStacks count. With the
    // count left at 1, the next clear would pay 125 as a second column and the last check would
    // read 175.
    game->undoLastAction();
    run(0.5f);
    ASSERT_EQ(column(0)->numCards(), 1);
    EXPECT_EQ(name(top(0)), "4s");
    EXPECT_EQ(name(wasteTop()), "3h");
    EXPECT_FLOAT_EQ(session().score, 0.0f);
    EXPECT_EQ(session().solvedStacks, 0);
    EXPECT_EQ(session().solvedCards, 0);
    EXPECT_EQ(streakText(), "-");

    tap(top(0));
    EXPECT_FLOAT_EQ(session().score, 150.0f) << "the same column bonus again";
}

TEST_F(GolfControllerTest, ADrawOfThreeWithTwoLeftMovesTwoAndItsUndoReturnsExactlyThose) {
    start();
    // resetScore() inside arrange() leaves this setting alone, so it may be made before the
    // layout.
    session().drawCards = 3;
    arrange({{C(V::Ten)}, {C(V::Jack, Suit::Hearts)}}, {C(V::Three, Suit::Hearts)},
            {C(V::Nine, Suit::Hearts), C(V::Seven, Suit::Clubs)}, false);
    ASSERT_EQ(stock()->numCards(), 2);
    // The stock is listed bottom first, so the Seven leaves before the Nine and the waste reads
    // 3h7c9h. The undo works in reverse, Nine first, which rebuilds 9h7c.
    tap(stock()->topCard(false));
    run(0.3f);
    EXPECT_EQ(stock()->numCards(), 0);
    EXPECT_EQ(contents(waste()), "3h7c9h");
    // The count holds the cards that really moved, 2, not the 3 asked for. An undo of 3 would also
    // carry off the Three that was on the waste before the draw.
    EXPECT_EQ(game->undoDrawCardCount, 2);
    EXPECT_FALSE(game->gameDone) << "the 9 on the waste takes the 10";
    game->undoLastAction();
    run(0.3f);
    EXPECT_EQ(contents(waste()), "3h");
    EXPECT_EQ(contents(stock()), "9h7c");
}

TEST_F(GolfControllerTest, TheWasteCardParksInTheFreeCellAndComesBackAndEachClearsTheUndo) {
    start();
    arrange({{C(V::Five)}, {C(V::Jack)}}, {C(V::Four, Suit::Hearts), C(V::Seven, Suit::Hearts)},
            {C(V::Queen, Suit::Hearts)}, false);
    tap(top(1));  // refused: a shake, but the undo stays clear
    tap(stock()->topCard(false));
    run(0.3f);
    EXPECT_TRUE(game->undoBtn->interactable());
    tap(wasteTop());
    run(0.5f);
    EXPECT_EQ(name(cell()->topCard(false)), "Qh");
    EXPECT_EQ(name(wasteTop()), "7h");
    EXPECT_FALSE(game->undoBtn->interactable()) << "a park cannot be undone, nor what came before";
    EXPECT_EQ(game->lastAction, UndoAction::None);

    tap(wasteTop());  // the cell is taken: refused
    EXPECT_EQ(wasteTop()->state, PlayingCard::CardState::Shaking);
    EXPECT_EQ(name(wasteTop()), "7h");
    run(0.5f);

    // A Queen on a Seven breaks the one-rank rule for column cards, so a return is not judged as a
    // play. It earns nothing either: the score at the end is still 0.
    tap(cell()->topCard(false));
    run(0.5f);
    EXPECT_EQ(cell()->numCards(), 0);
    EXPECT_EQ(name(wasteTop()), "Qh") << "any rank comes back on top";
    EXPECT_FALSE(game->undoBtn->interactable());

    // Through the scene's toggle: park, then return.
    tapButton("toggleFree");
    run(0.5f);
    EXPECT_EQ(name(cell()->topCard(false)), "Qh");
    // The same button does both: it parks the waste's top while the cell is empty and returns the
    // parked card while it is taken.
    tapButton("toggleFree");
    run(0.5f);
    EXPECT_EQ(name(wasteTop()), "Qh");
    EXPECT_EQ(session().score, 0.0f);
}

TEST_F(GolfControllerTest, OutOfMovesLooksPastAParkOrAReturnAndEndsWithTheNoMovesSummary) {
    // The stock is empty in these layouts, so the answer rests on the column tops, the waste's
    // top, the card below it and the cell. free lists the cards for the cell, which arrange() only
    // empties.
    struct Case {
        const char* name;
        std::vector<std::vector<Card>> columns;
        std::vector<Card> waste;
        std::vector<Card> free;
        bool out;
    };
    const Case cases[] = {
        {"park the 7, play the 5 onto the 4", {{C(V::Five)}}, {C(V::Four), C(V::Seven)}, {}, false},
        {"return the 9, play the 10", {{C(V::Ten)}}, {C(V::Seven)}, {C(V::Nine)}, false},
        {"nothing pairs", {{C(V::Ten)}}, {C(V::Four), C(V::Seven)}, {}, true},
    };
    start();
    for (const auto& c : cases) {
        arrange(c.columns, c.waste, {}, false);
        for (const Card& parked : c.free) {
            // The cell's card, taken from the done pile where arrange left the others.
            for (const auto& card : game->doneStack->cards)
                if (card->model->val == parked.val && card->model->suit == parked.suit) {
                    // Taken as a plain pointer before the removal, because removeCard() changes
                    // the list this loop walks. After it the loop variable must not be used, and
                    // the break below ends the walk.
                    PlayingCard* p = card.get();
                    game->doneStack->removeCard(p);
                    p->showFace(false, false, false, 0.0f);
                    cell()->addCard(p, true);
                    break;
                }
        }
        // The solver is asked directly, which does not end the round, so the layout after the loop
        // can still be played.
        EXPECT_EQ(game->solver.checkGameOutOfMoves(), c.out) << c.name;
    }
    // The last case, played out: the end tests run after the next change.
    arrange({{C(V::Ten)}, {C(V::Eight)}}, {C(V::Four), C(V::Seven)}, {}, false);
    const float left = game->timeNow;
    // The Eight goes onto the Seven. The Ten then pairs neither with the 8 on top nor with the 7
    // that parking it would uncover, so the round is over.
    tap(top(1));
    EXPECT_TRUE(game->gameDone);
    EXPECT_FALSE(game->isInputActive());
    EXPECT_EQ(game->lastAction, UndoAction::None);
    // The summary opens with a delay, somewhere between 1.8 and 2.3 s after the last card.
    run(1.8f);
    EXPECT_FALSE(summary()->sceneObject().activeSelf());
    run(0.5f);
    ASSERT_TRUE(summary()->sceneObject().activeSelf());
    EXPECT_EQ(summary()->windowTitle->text(),
              cards::ScoreSummaryView::title(cards::ScoreSummaryView::EndGameReason::NoMoves));
    // Time left pays 4 points a second times the share of cards played, counted out of 40 although
    // only two were laid out. With 600 s left that makes 600 / 40 x 4 = 60.
    EXPECT_NEAR(session().scoreFromTime, left * (1.0f / 40.0f) * 4.0f, 0.05f) << "one card of 40 played";
}

TEST_F(GolfControllerTest, TheButtonsPassTheInputGateLikeTheCards) {
    // During the deal: the stock is filling, nothing may be drawn or parked yet.
    t.engine.scenes().loadNow(golf::golfSceneName);
    // start() would wait until the deal is over, so the scene is loaded by hand. The pile helpers
    // read through game, which must be set before the first stock().
    game = GolfSolitaireGameController::instance.get();
    while (stock()->numCards() < 4) t.step();
    button("stockControl")->click();
    button("toggleFree")->click();
    EXPECT_EQ(waste()->numCards(), 0);
    EXPECT_EQ(cell()->numCards(), 0);
    ASSERT_TRUE(waitDealt());

    // Under the pause dialog.
    tap(stock()->topCard(false));
    run(0.3f);
    game->pauseGame();
    const std::string wasteBefore = contents(waste());
    const int stockBefore = stock()->numCards();
    // click() is called on the button itself, not at a screen point as tapButton() does, so the
    // refusal does not rest on the dialog covering the buttons.
    button("stockControl")->click();
    button("toggleFree")->click();
    button("undo")->click();
    EXPECT_EQ(contents(waste()), wasteBefore);
    EXPECT_EQ(stock()->numCards(), stockBefore);
    EXPECT_EQ(cell()->numCards(), 0);
    EXPECT_EQ(game->lastAction, UndoAction::DrawCards) << "the undo was refused, not used";
    game->unpauseGame();
    run(0.5f);

    // After time-up: no draw turns the time-up into "no moves", no card leaves the stock.
    game->timeNow = 0.5f;
    // The draw above was the first input and started the clock, so 0.6 s uses up the 0.5 s that
    // are left.
    run(0.6f);
    ASSERT_TRUE(game->timedOut());
    const int stockAtTimeUp = stock()->numCards();
    // Twenty rounds outnumber the stock, which holds at most 11 cards, so draws that got through
    // could run it dry and bring on the other ending.
    for (int i = 0; i < 20; ++i) {
        button("stockControl")->click();
        button("toggleFree")->click();
        tap(stock()->topCard(false));
    }
    EXPECT_EQ(stock()->numCards(), stockAtTimeUp);
    EXPECT_EQ(cell()->numCards(), 0);
    run(2.5f);
    ASSERT_TRUE(summary()->sceneObject().activeSelf());
    EXPECT_EQ(summary()->windowTitle->text(),
              cards::ScoreSummaryView::title(cards::ScoreSummaryView::EndGameReason::Timeout));
    EXPECT_FLOAT_EQ(session().scoreFromTime, 0.0f);
}

TEST_F(GolfControllerTest, ARestartDealsTheNewShuffleWithAllFiftyTwoCards) {
    start();
    // Starts the clock, which waits for a first input; without this tap the 0.2 s set below would
    // not run out.
    tap(stock()->topCard(false));
    run(0.3f);
    game->timeNow = 0.2f;
    run(3.0f);
    ASSERT_TRUE(summary()->sceneObject().activeSelf());
    const std::string before = contents(column(0));
    summary()->newGame();
    ASSERT_TRUE(waitDealt());
    // 40, 11 and 1 make the full 52, and the done pile and the cell are empty, so no card stays
    // behind from the round before.
    int table = 0;
    for (int c = 0; c < 8; ++c) table += column(c)->numCards();
    EXPECT_EQ(table, 40);
    EXPECT_EQ(stock()->numCards(), 11);
    EXPECT_EQ(waste()->numCards(), 1);
    EXPECT_EQ(game->doneStack->numCards() + cell()->numCards(), 0);
    EXPECT_NE(contents(column(0)), before) << "a new shuffle";
    EXPECT_FLOAT_EQ(session().score, 0.0f);
    EXPECT_FLOAT_EQ(game->timeNow, 600.0f);
}

TEST_F(GolfControllerTest, BackgroundTripsStopTheClockAndTheBackKeyAsksToEnd) {
    start();
    tap(stock()->topCard(false));
    run(5.0f);
    const float before = game->timeNow;
    t.engine.setAppPaused(true);
    t.step();
    // Two seconds pass while the app is paused and must cost the clock nothing, hence the exact
    // comparison.
    run(2.0f);
    EXPECT_FLOAT_EQ(game->timeNow, before);
    t.engine.setAppPaused(false);
    t.step();
    EXPECT_FALSE(game->pauseGameDialog->sceneObject().activeSelf()) << "solo play resumes at once";
    run(1.0f);
    EXPECT_LT(game->timeNow, before);

    backKey();
    ASSERT_TRUE(game->endGameDialog->sceneObject().activeSelf());
    EXPECT_FALSE(game->isInputActive());
    backKey();
    run(0.5f);
    EXPECT_TRUE(game->isInputActive()) << "the back key closes the dialog again";
    backKey();
    // Confirms the end directly instead of tapping in the dialog; endManual is the reason that
    // leads to the Manual title on the summary.
    game->confirmEndGame(cards::GameController::endManual);
    run(3.0f);
    ASSERT_TRUE(summary()->sceneObject().activeSelf());
    EXPECT_EQ(summary()->windowTitle->text(),
              cards::ScoreSummaryView::title(cards::ScoreSummaryView::EndGameReason::Manual));
    backKey();  // on the summary: submit, which goes home outside a match
    run(1.0f);
    EXPECT_EQ(homeLoads, 1);
}

namespace {

class GolfTournamentControllerTest : public GolfTable {
protected:
    // Set in the constructor so that the flag stands before a test body loads the scene.
    GolfTournamentControllerTest() { tourney = true; }
};

}  // namespace

TEST_F(GolfTournamentControllerTest, AReturnFromTheBackgroundWaitsForThePauseDialog) {
    start();
    EXPECT_FLOAT_EQ(game->timeMax, 180.0f) << "no match rule: the tournament round";
    tap(stock()->topCard(false));
    run(5.0f);
    const float before = game->timeNow;
    // Unlike the solo round, a tournament does not resume on return: the pause dialog opens and
    // the clock stands still until unpauseGame().
    t.engine.setAppPaused(true);
    t.step();
    t.engine.setAppPaused(false);
    t.step();
    EXPECT_TRUE(game->pauseGameDialog->sceneObject().activeSelf());
    run(2.0f);
    EXPECT_FLOAT_EQ(game->timeNow, before);
    game->requestDrawCardButton();
    EXPECT_FALSE(game->isInputActive());
    game->unpauseGame();
    run(0.5f);
    EXPECT_TRUE(game->isInputActive());
}

TEST_F(GolfControllerTest, TheFirstPlayOpensTheHelpBeforeTheDealAndItsCloseDealsAtOnce) {
    // The fixture marks the help as seen, so the flag has to be put back to 0 before the scene
    // loads.
    t.engine.store().setInt("FTUE_seen_GolfSolitaire", 0);
    t.engine.scenes().loadNow(golf::golfSceneName);
    game = GolfSolitaireGameController::instance.get();
    run(2.0f);
    EXPECT_TRUE(game->helpView->isVisible());
    // The flag is written while the help is still open, not when it closes.
    EXPECT_EQ(t.engine.store().getInt("FTUE_seen_GolfSolitaire", 0), 1);
    EXPECT_EQ(game->dealStack->numCards(), 52) << "nothing is dealt under the help";
    game->helpView->hideInstructions();
    // Steps until the closing help has switched itself off. The limit of 120 frames keeps the test
    // from hanging if it stays open.
    for (int frames = 0; frames < 120 && game->helpView->sceneObject().activeSelf(); ++frames) t.step();
    run(0.1f);
    EXPECT_GT(column(0)->numCards(), 0) << "no 1 s wait after the help";
    ASSERT_TRUE(waitDealt());
    EXPECT_EQ(stock()->numCards(), 11);
}

TEST_F(GolfTournamentControllerTest, ADealThatEndsBehindThePauseDialogWaitsForItsClose) {
    // waitDealt() cannot serve here: it waits for isInputActive(), which stays false under the
    // dialog. Fixed times are used instead, 1.5 s to get into the deal and 4 s to finish it.
    t.engine.scenes().loadNow(golf::golfSceneName);
    game = GolfSolitaireGameController::instance.get();
    run(1.5f);  // the deal is under way
    t.engine.setAppPaused(true);
    t.step();
    t.engine.setAppPaused(false);
    t.step();
    ASSERT_TRUE(game->pauseGameDialog->sceneObject().activeSelf());
    // The deal runs on under the dialog while input and clock are held back. If the end of the
    // deal opened them by itself, the click below would draw and leave fewer than 11 cards.
    run(4.0f);
    EXPECT_EQ(stock()->numCards(), 11) << "the deal has ended";
    EXPECT_FALSE(game->isInputActive());
    EXPECT_FALSE(game->timeFlowing);
    button("stockControl")->click();
    EXPECT_EQ(stock()->numCards(), 11);
    game->unpauseGame();
    run(0.5f);
    EXPECT_TRUE(game->isInputActive());
}
