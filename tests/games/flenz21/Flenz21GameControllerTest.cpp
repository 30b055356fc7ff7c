/*
 * Drives a scripted deck through taps and buttons and checks the rules one at a time: scoring,
 * streaks, busts, skips, undo, the clock, end bonuses and dialogs. Most tests fix the opening
 * cards, place them on chosen stacks, let the animations run, then read the session, the piles and
 * the display. Session values change apart from the shown score, which catches up as bubbles
 * arrive, so the waits between steps are part of each test. Tests that play several games clear
 * the active session between them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/screens/AlertDialog.h"
#include "app/screens/InstructionsView.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "games/flenz21/Flenz21PregameTipView.h"
#include "tests/games/flenz21/Flenz21Table.h"

using namespace flenz21_testing;

namespace {

class Flenz21GameControllerTest : public Flenz21Table {
protected:
    // Moves all but the top `keep` cards of the draw pile to the done pile, out of play.
    void thinStock(int keep) {
        // Cards leave from the front, the bottom of the pile, so scripted cards waiting on top
        // keep their order. A pile already at or below `keep` loses nothing.
        while (stock()->numCards() > keep) {
            PlayingCard* bottom = stock()->cards.front().get();
            stock()->removeCard(bottom, true);
            lay(done(), bottom, false);
        }
        stock()->updateCards(0, false);
        t.step();
    }
    // The score as drawn on screen, which can lag behind the session's while bubbles are in
    // flight.
    float shownScore() const { return display().displayScore; }
    // Runs until the summary shows (at most `limit` seconds); whether it did.
    bool runUntilSummary(float limit) {
        // The limit is measured on the test's own clock, and a summary that is already visible is
        // reported without a step.
        for (const float end = now() + limit; now() < end; t.step())
            if (summary()->isVisible) return true;
        return false;
    }
};

}  // namespace

TEST_F(Flenz21GameControllerTest, TheDealTurnsTheFirstCardAndLeavesFiftyOneInTheDrawPile) {
    start(deckStarting({C(Value::Nine, Suit::Diamonds)}));
    EXPECT_EQ(name(wasteTop()), "9d");
    EXPECT_TRUE(wasteTop()->faceUp);
    EXPECT_TRUE(wasteTop()->moveable);
    EXPECT_EQ(stock()->numCards(), 51);
    EXPECT_EQ(text(game->drawStackRemain), "51");
    EXPECT_FALSE(game->undoAvailable()) << "the opening turn cannot be undone";
    EXPECT_FALSE(game->firstInput) << "the clock waits for the first tap";
    const float left = game->timeNow;
    // Time passes without a tap, so a clock that started by itself would show here.
    run(2.0f);
    EXPECT_FLOAT_EQ(game->timeNow, left);
    EXPECT_FLOAT_EQ(game->timeNow, 600.0f) << "a solo round is ten minutes";
}

// Each scripted opening, placed card by card on stack 0, and what its last card scores.
TEST_F(Flenz21GameControllerTest, PlacementsScoreTheirClearsInTheirOrder) {
    struct Row {
        const char* why;
        std::vector<Card> cards;
        bool lucky;
        float score;
        int solved;
        bool cleared;
    };
    // The totals show how the awards combine. An exact 21 gives 400 and a black jack's clear 200,
    // so both together give 600. Five cards under 21 give 600, and five at exactly 21 give 400 +
    // 600 = 1000. Three sevens are an ordinary 400, or 500 in all with the lucky rule. The last
    // field tells whether the stack must be empty afterwards.
    const std::vector<Row> rows = {
        {"ace and king make 21, the ace counted 11", {C(Value::Ace), C(Value::King)}, false, 400.0f, 1, true},
        {"a black jack clears a stack it would take past 21",
         {C(Value::Nine), C(Value::Eight), C(Value::Jack, Suit::Clubs)}, false, 200.0f, 1, true},
        {"a black jack making 21 earns exact and wild",
         {C(Value::Five), C(Value::Six), C(Value::Jack, Suit::Spades)}, false, 600.0f, 1, true},
        {"a red jack is a plain ten", {C(Value::Five), C(Value::Jack, Suit::Hearts)}, false, 0.0f, 0, false},
        {"five cards at 21 earn exact and full",
         {C(Value::Two), C(Value::Three), C(Value::Four), C(Value::Five), C(Value::Seven)}, false, 1000.0f, 1, true},
        {"five cards under 21 earn full",
         {C(Value::Two), C(Value::Two, Suit::Spades), C(Value::Three), C(Value::Three, Suit::Spades), C(Value::Four)},
         false, 600.0f, 1, true},
        {"three sevens with the rule",
         {C(Value::Seven), C(Value::Seven, Suit::Spades), C(Value::Seven, Suit::Clubs)}, true, 500.0f, 1, true},
        {"three sevens without it",
         {C(Value::Seven), C(Value::Seven, Suit::Spades), C(Value::Seven, Suit::Clubs)}, false, 400.0f, 1, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        start(deckStarting(row.cards));
        // Set after start, since each row begins a new game, and before the first card that could
        // score by it.
        session().allowLucky7 = row.lucky;
        for (size_t i = 0; i < row.cards.size(); ++i) place(0, 1.6f);
        // A longer wait than the one between cards, so the shown score can catch up with the
        // session's.
        run(6.0f);
        EXPECT_FLOAT_EQ(session().score, row.score);
        EXPECT_EQ(session().solvedStacks, row.solved);
        EXPECT_EQ(table(0)->numCards() == 0, row.cleared);
        EXPECT_NEAR(shownScore(), row.score, 0.5f) << "every bubble has paid in";
        // Ends this row's session before the next row starts its own game.
        cards::GameSession::setActiveGame(nullptr);
    }
}

TEST_F(Flenz21GameControllerTest, ClearsInARowBuildTheStreakAndAPlainPlacementEndsIt) {
    // Three tens laid, then three aces make 21 on each in turn.
    start(deckStarting({C(Value::King), C(Value::Queen), C(Value::Jack), C(Value::Ace), C(Value::Ace, Suit::Spades),
                        C(Value::Ace, Suit::Clubs), C(Value::Two), C(Value::Five)}));
    // k % 3 visits stacks 0, 1, 2 and then the same three again, so each ace lands on a ten.
    for (int k = 0; k < 6; ++k) place(k % 3);
    EXPECT_EQ(session().streak, 3);
    // The first clear earns no streak bonus, the second adds 250 and the third 500: 1200 + 750 =
    // 1950.
    EXPECT_FLOAT_EQ(session().score, 3 * 400.0f + 250.0f + 500.0f);
    tapDeck();
    EXPECT_EQ(session().streak, 3) << "a skip leaves the streak";
    // The two was skipped, so the five lands on an empty stack and clears nothing. The current
    // streak drops to 0 while the best one stays at 3.
    place(1);
    EXPECT_EQ(session().streak, 0) << "a plain placement ends it";
    EXPECT_EQ(session().streakMax, 3);
}

TEST_F(Flenz21GameControllerTest, ABustThrowsTheStackAwayForAStrikeAndTheThirdEndsTheGame) {
    // Three groups of king, queen and five, each adding up to 25 on its own stack.
    start(deckStarting({C(Value::King), C(Value::Queen), C(Value::Five), C(Value::King, Suit::Spades),
                        C(Value::Queen, Suit::Spades), C(Value::Five, Suit::Spades), C(Value::King, Suit::Clubs),
                        C(Value::Queen, Suit::Clubs), C(Value::Five, Suit::Clubs)}));
    ASSERT_TRUE(game->allowBusts) << "the scene plays with busts";
    place(0);
    place(0);
    place(0);
    EXPECT_EQ(table(0)->numCards(), 0);
    EXPECT_EQ(session().strikes, 1);
    EXPECT_EQ(session().bustedCards, 3);
    EXPECT_EQ(session().bustedStacks, 1);
    EXPECT_FLOAT_EQ(session().score, 0.0f) << "a bust costs no points";
    // The display lights one strike mark per bust, from the first child on.
    EXPECT_TRUE(display().strikeChildren[0]->activeSelf());
    EXPECT_FALSE(display().strikeChildren[1]->activeSelf());
    // Cards 0 to 2 go to stack 1 and 3 to 5 to stack 2. The last wait is cut to 0.4 s so that the
    // summary's delay can be timed: 0.4 + 1.5 = 1.9 s is still too early, and one second more is
    // enough.
    for (int k = 0; k < 6; ++k) place(1 + k / 3, k == 5 ? 0.4f : 1.4f);
    EXPECT_EQ(session().strikes, 3);
    EXPECT_TRUE(game->gameDone);
    EXPECT_FALSE(game->undoAvailable()) << "the last strike cannot be undone";
    run(1.5f);
    EXPECT_FALSE(summary()->isVisible) << "the summary waits two seconds";
    run(1.0f);
    ASSERT_TRUE(summary()->isVisible);
    EXPECT_EQ(summary()->windowTitle->text(), "Out of Moves");
    EXPECT_GT(session().scoreFromTime, 0.0f) << "a strike-out is paid its time bonus";
}

TEST_F(Flenz21GameControllerTest, WithoutBustsACardThatWouldPass21IsRefused) {
    start(deckStarting({C(Value::King), C(Value::Queen), C(Value::Five)}));
    // Changed after start, in place of the scene's own setting. The third card would make 10 + 10
    // + 5 = 25.
    game->allowBusts = false;
    place(0);
    place(0);
    const float before = table(0)->topCard(false)->transform().position().x;
    tapStack(0);
    bool shook = false;
    // The shake is looked for on every frame, because the card may be back at its starting place
    // by the last one.
    for (int f = 0; f < 20; ++f) {
        t.step();
        shook = shook || table(0)->topCard(false)->transform().position().x != before;
    }
    EXPECT_TRUE(shook) << "the stack's top card shakes";
    // The refused card stays in the waste, ready to be placed elsewhere, and no strike is charged.
    EXPECT_EQ(name(wasteTop()), "5h");
    EXPECT_EQ(table(0)->numCards(), 2);
    EXPECT_EQ(session().strikes, 0);
}

TEST_F(Flenz21GameControllerTest, ASkipLeavesTheCardTintedInTheWasteAndCountsOnce) {
    start(deckStarting({C(Value::Nine), C(Value::Two), C(Value::Three)}));
    tapDeck();
    EXPECT_EQ(name(wasteTop()), "2h");
    EXPECT_EQ(waste()->numCards(), 2);
    EXPECT_FALSE(waste()->cards[0]->moveable) << "the skipped nine stays, unplayable";
    EXPECT_EQ(session().discards, 1);
    // The placements rotate over the four stacks while the skipped nine stays in the waste pile.
    // Its count must not rise as later cards come and go.
    for (int k = 0; k < 10; ++k) place(k % 4, 0.6f);
    EXPECT_EQ(session().discards, 1) << "placements on a skipped card count it no more";
    // Every card is unused (on the table, in the draw pile, the waste card to play, or skipped)
    // or gone to the done pile by a clear or a bust: the skipped nine is counted once.
    EXPECT_EQ(game->countRemaining() + session().discards + done()->numCards(), 52);
}

TEST_F(Flenz21GameControllerTest, UndoTakesBackASkipAPlacementAClearAndABust) {
    // One deck serves all four parts, so each undo must restore the exact order of the cards or
    // the later parts would place the wrong ones.
    start(deckStarting({C(Value::Nine), C(Value::Two), C(Value::Ace), C(Value::King), C(Value::King, Suit::Spades),
                        C(Value::Queen), C(Value::Five), C(Value::Four)}));
    // A skip.
    tapDeck();
    button("undo")->click();
    run(0.5f);
    EXPECT_EQ(name(wasteTop()), "9h");
    EXPECT_TRUE(wasteTop()->moveable);
    EXPECT_EQ(session().discards, 0);
    EXPECT_EQ(stock()->numCards(), 51);
    // The two went back face down, otherwise the player would see the next card.
    EXPECT_FALSE(stock()->topCard(false)->faceUp);
    // Undo reaches back one move, so after it there is nothing left to take back.
    EXPECT_FALSE(game->undoAvailable());
    button("undo")->click();
    run(0.3f);
    EXPECT_EQ(stock()->numCards(), 51) << "a second undo does nothing";

    // A plain placement.
    place(0);
    EXPECT_EQ(name(wasteTop()), "2h");
    button("undo")->click();
    run(0.6f);
    EXPECT_EQ(table(0)->numCards(), 0);
    EXPECT_EQ(name(wasteTop()), "9h");
    // Placing the nine had turned the two. Undo returns both, so the draw pile is at 51 again.
    EXPECT_EQ(stock()->numCards(), 51);

    // A clear: nine and two on stack 0, then ace and king on stack 1.
    place(0);
    place(0);
    place(1);
    place(1);
    run(2.5f);
    // The nine and two stay on stack 0 at 11, while the ace and king make 21 on stack 1 for 400.
    EXPECT_FLOAT_EQ(session().score, 400.0f);
    EXPECT_EQ(session().solvedStacks, 1);
    button("undo")->click();
    run(2.5f);
    EXPECT_FLOAT_EQ(session().score, 0.0f);
    EXPECT_EQ(session().solvedStacks, 0);
    EXPECT_EQ(session().streak, 0);
    // The state is that of just before the king was placed: the ace alone on the stack, the king
    // to play, and no points, clear or streak left over.
    EXPECT_EQ(contents(table(1)), "Ah");
    EXPECT_EQ(name(wasteTop()), "Kh");
    EXPECT_EQ(stock()->topCard(false)->model->val, Value::King) << "the next card is back in the draw pile";
    // The shown score has to come down as well, although its bubbles had already paid in.
    EXPECT_NEAR(shownScore(), 0.0f, 0.5f);

    // A bust: the king and the king of spades on stack 0 (9 + 2 + 10 = 21 clears it first).
    place(1);
    // The king clears stack 1 again, and this wait lets that clear finish before the bust is set
    // up.
    run(2.5f);
    // The king of spades, queen and five go on the empty stack 2: 10 + 10 + 5 = 25, a bust on the
    // third card.
    place(2);
    place(2);
    place(2);
    EXPECT_EQ(session().strikes, 1);
    button("undo")->click();
    run(1.0f);
    EXPECT_EQ(session().strikes, 0) << "an undone bust gives its strike back";
    EXPECT_EQ(session().bustedCards, 0);
    // The king and queen are back on the stack, without the five that broke it.
    EXPECT_EQ(table(2)->numCards(), 2);
    EXPECT_FALSE(display().strikeChildren[0]->activeSelf());
}

TEST_F(Flenz21GameControllerTest, UndoWhileBubblesFlyNeverLeavesTheShownScoreAboveTheSessions) {
    // Two tens laid, then two aces clear them one after the other: 400, then 400 and 250.
    start(deckStarting({C(Value::King), C(Value::Queen), C(Value::Ace), C(Value::Ace, Suit::Spades)}));
    place(0, 0.9f);
    place(1, 0.9f);
    // The long wait lets the first clear pay in fully. The shorter one after the next ace leaves
    // its bubbles under way when undo is pressed.
    place(0, 2.5f);
    place(1, 0.9f);
    ASSERT_FLOAT_EQ(session().score, 1050.0f);
    ASSERT_TRUE(game->inputOpen());
    button("undo")->click();
    for (int f = 0; f < 4 * 60; ++f) {
        t.step();
        // Checked on every step, since a late bubble could push the shown score too high for a
        // moment and be corrected by the end. Half a point allows for a value that is still
        // counting.
        ASSERT_LE(shownScore(), session().score + 0.5f) << "frame " << f;
    }
    // Undo removes the second clear with its streak bonus, 1050 - 650 = 400, and leaves the first
    // untouched.
    EXPECT_FLOAT_EQ(session().score, 400.0f);
    EXPECT_NEAR(shownScore(), 400.0f, 0.5f);
}

TEST_F(Flenz21GameControllerTest, TheDrawButtonPassesTheGateAndCountsAsTheFirstTouch) {
    start(deckStarting({C(Value::Nine), C(Value::Two)}));
    engine::Button* draw = button("stockControl");
    ASSERT_TRUE(draw);
    button("help")->click();
    run(0.5f);
    ASSERT_TRUE(game->helpView->isVisible());
    // The button's click is called directly, so the refusal must come from the game's input gate
    // and not from a view covering the button.
    draw->click();
    EXPECT_EQ(stock()->numCards(), 51) << "nothing is drawn under the help";
    game->helpView->hideInstructions();
    run(0.8f);
    ASSERT_TRUE(game->inputOpen());
    draw->click();
    run(0.2f);
    EXPECT_EQ(stock()->numCards(), 50);
    EXPECT_TRUE(game->firstInput) << "the clock starts with the draw";
    EXPECT_EQ(session().discards, 1);
    tapStack(0);
    // A single step leaves the placement in progress, so the gate is still closed when the button
    // is pressed.
    t.step();
    draw->click();
    EXPECT_EQ(stock()->numCards(), 50) << "nothing is drawn while a placement runs";
}

TEST_F(Flenz21GameControllerTest, ClosingThePauseDialogDuringAPlacementStartsNoSecond) {
    start(deckStarting({C(Value::Ace), C(Value::King), C(Value::Two)}));
    // Tournament play is what brings up the pause dialog after a trip away.
    app::VarnexBuildConfig::Instance().TourneyEnabled = true;
    // No time runs between this tap and the trip, so the placement is still unfinished when the
    // dialog opens and closes.
    tapStack(0);
    trip();
    ASSERT_TRUE(game->pauseGameDialog->shown);
    game->unpauseGame();
    EXPECT_FALSE(game->inputOpen()) << "play waits for the placement";
    tapStack(1);
    run(1.0f);
    EXPECT_EQ(table(1)->numCards(), 0);
    // The ace arrived once, on the stack tapped first. The tap on stack 1 was dropped rather than
    // kept for later.
    EXPECT_EQ(table(0)->numCards(), 1);
    EXPECT_TRUE(game->inputOpen());
}

TEST_F(Flenz21GameControllerTest, APlacementStraddlingTimeUpScoresNothingAndTheSummaryAgrees) {
    start(deckStarting({C(Value::Ace), C(Value::King)}));
    place(0);
    // Less time is left than the placement needs, so the king is on its way when the clock runs
    // out. On the ace it would make 21 and earn 400 had it landed in time.
    game->timeNow = 0.15f;
    tapStack(0);
    run(4.0f);
    ASSERT_TRUE(summary()->isVisible);
    EXPECT_FLOAT_EQ(session().score, 0.0f);
    EXPECT_EQ(session().solvedStacks, 0);
    tapStack(1);
    run(0.5f);
    EXPECT_EQ(table(1)->numCards(), 0) << "no placement after time-up";
    // Lets the summary finish, so that a late payment would show in its final value.
    run(8.0f);
    EXPECT_EQ(summary()->finalValue->text(), "0");
    EXPECT_NEAR(shownScore(), 0.0f, 0.5f);
}

TEST_F(Flenz21GameControllerTest, ADeckPlayedThroughPaysTheNoBustOrPerfectBonus) {
    struct Row {
        const char* why;
        std::vector<Card> cards;
        int placeOn;
        bool skip;
        float played;
        float bonus;
    };
    // The last two fields are the points from play and the expected bonus. Clearing the table
    // earns 1000, leaving cards on it without a bust earns 100, and a skipped card left in the
    // waste earns nothing even though the deck was played out.
    const std::vector<Row> rows = {
        {"an empty table is perfect", {C(Value::Ace), C(Value::King)}, 0, false, 400.0f, 1000.0f},
        {"cards left on the table", {C(Value::Ace), C(Value::Two)}, 1, false, 0.0f, 100.0f},
        {"a skip left in the waste cancels it", {C(Value::Ace), C(Value::King), C(Value::Two)}, 0, true, 0.0f, 0.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        start(deckStarting(row.cards));
        // One scripted card is already in the waste, so the draw pile keeps the rest: a row of
        // three cards keeps two.
        thinStock(static_cast<int>(row.cards.size()) - 1);
        if (row.skip) tapDeck();
        // The first playable card always goes on stack 0 and the others on the row's own stack,
        // which decides whether the ace is completed or left lying.
        place(0);
        while (wasteTop() && wasteTop()->moveable) place(row.placeOn);
        ASSERT_TRUE(game->gameDone);
        ASSERT_TRUE(runUntilSummary(6.0f));
        EXPECT_EQ(summary()->windowTitle->text(), "Game Complete");
        // The time bonus depends on how long the play took, so it is taken out before comparing.
        EXPECT_NEAR(session().score - session().scoreFromTime, row.played + row.bonus, 0.01f);
        cards::GameSession::setActiveGame(nullptr);
    }
}

TEST_F(Flenz21GameControllerTest, AManualEndPaysTheTimeBonusForTheShareTurned) {
    start();
    // With 26 cards left in the draw pile, half the deck counts as turned.
    thinStock(26);
    game->requestEndGame();
    ASSERT_TRUE(game->endGameDialog->shown);
    // Set right before the end is confirmed, with no step between, so the bonus is worked out from
    // exactly 60 s.
    game->timeNow = 60.0f;
    game->confirmEndGame(cards::GameController::endManual);
    EXPECT_FLOAT_EQ(session().scoreFromTime, 300.0f) << "60 s x 26/52 x 10";
    EXPECT_EQ(eventValue("reason", "game Done Flenz21"), "Manual");
}

TEST_F(Flenz21GameControllerTest, TheHelpFadesTheTableAndItsCloseBringsItBack) {
    start(deckStarting({C(Value::Two), C(Value::Three)}));
    // Puts a card on the table, so that the fade can be checked there as well as in the waste.
    place(0);
    button("help")->click();
    run(0.5f);
    EXPECT_FLOAT_EQ(table(0)->cards[0]->raycastGroup()->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(wasteTop()->raycastGroup()->alpha(), 0.0f);
    EXPECT_FALSE(game->timeFlowing);
    game->helpView->hideInstructions();
    // Time for the fade back; the clock and the input are expected to return with the table.
    run(0.8f);
    EXPECT_FLOAT_EQ(table(0)->cards[0]->raycastGroup()->alpha(), 1.0f);
    EXPECT_TRUE(game->timeFlowing);
    EXPECT_TRUE(game->inputOpen());
}

TEST_F(Flenz21GameControllerTest, TheEndEventCarriesTheGamesFigures) {
    start(deckStarting({C(Value::Ace), C(Value::King), C(Value::Nine)}));
    place(0);
    place(0);
    // Skips the nine, which must still count as unused.
    tapDeck();
    run(1.5f);
    game->requestEndGame();
    game->confirmEndGame(cards::GameController::endManual);
    ASSERT_TRUE(event("game Done Flenz21"));
    EXPECT_EQ(eventValue("solved", "game Done Flenz21"), "1");
    EXPECT_EQ(eventValue("busts", "game Done Flenz21"), "0");
    EXPECT_EQ(eventValue("streakmax", "game Done Flenz21"), "1");
    // Only the ace and king were cleared. The skipped nine, the waste card and the draw pile make
    // up the other 50.
    EXPECT_EQ(eventValue("unused", "game Done Flenz21"), std::to_string(52 - 2));
    EXPECT_EQ(eventValue("isCash", "game Done Flenz21"), "false");
    EXPECT_EQ(eventValue("entryFee", "game Done Flenz21"), "0");
    // The end is reported under the game's own event name and not under the bare one as well.
    EXPECT_EQ(event("game Done"), nullptr);
}

TEST_F(Flenz21GameControllerTest, PeekDeckLogsTheOrderOutsideAMatchOnly) {
    start(deckStarting({C(Value::Ace), C(Value::Ten), C(Value::King)}));
    // Created after the deal, so it holds what peekDeck writes and not the start's own messages.
    engine::LogCapture log;
    game->peekDeck();
#ifndef NDEBUG
    // Checked only where NDEBUG is not defined. The text lists the cards in dealing order, the
    // opening card first.
    EXPECT_TRUE(log.contains("A 10 K"));
#endif
    // Without this the first call's line would still be there and fail the check below.
    log.clear();
    app::VarnexBuildConfig::Instance().TourneyEnabled = true;
    fake->matchInProgress = true;
    game->peekDeck();
    EXPECT_FALSE(log.contains("A 10 K")) << "a match's order is every player's deal";
}

TEST_F(Flenz21GameControllerTest, ATripAwayResumesPlayAsItWasSoloAndBehindThePauseDialogInATournament) {
    start(deckStarting({C(Value::Two), C(Value::Three), C(Value::Four)}));
    // The first placement starts the clock, so there is something for the pause to stop.
    place(0);
    ASSERT_TRUE(game->timeFlowing);
    t.engine.setAppPaused(true);
    t.step();
    EXPECT_FALSE(game->timeFlowing);
    EXPECT_FALSE(game->inputOpen());
    t.engine.setAppPaused(false);
    t.step();
    EXPECT_TRUE(game->timeFlowing) << "solo play goes on at once";
    EXPECT_TRUE(game->inputOpen());
    EXPECT_FALSE(game->pauseGameDialog->shown);

    // The same game goes on under tournament rules, so the two ways of resuming are compared from
    // one state.
    app::VarnexBuildConfig::Instance().TourneyEnabled = true;
    trip();
    EXPECT_TRUE(game->pauseGameDialog->shown);
    // A full second passes to show that play does not resume by itself behind the dialog.
    run(1.0f);
    EXPECT_FALSE(game->timeFlowing) << "a tournament waits for the pause dialog";
    EXPECT_FALSE(game->inputOpen());
    game->unpauseGame();
    run(0.5f);
    EXPECT_TRUE(game->timeFlowing);
    EXPECT_TRUE(game->inputOpen());
}

TEST_F(Flenz21GameControllerTest, TheBackKeyAsksToEndClosesTheHelpAndTakesTheSummarysWayOut) {
    start();
    place(0);
    // The key acts on whatever is on top: it opens the end dialog during play, cancels that dialog
    // when it is shown, closes the help, and after the end leaves through the summary.
    backKey();
    EXPECT_TRUE(game->endGameDialog->shown);
    EXPECT_FALSE(game->timeFlowing);
    backKey();
    run(0.5f);
    EXPECT_FALSE(game->endGameDialog->shown) << "a second press cancels";
    EXPECT_TRUE(game->inputOpen());
    button("help")->click();
    run(0.5f);
    backKey();
    // The help needs time to fade before it counts as hidden and input opens again.
    run(0.8f);
    EXPECT_FALSE(game->helpView->isVisible());
    EXPECT_TRUE(game->inputOpen());
    game->requestEndGame();
    game->confirmEndGame(cards::GameController::endManual);
    run(1.0f);
    backKey();
    run(2.0f);
    EXPECT_EQ(homeLoads, 1) << "solo, the summary's way out leads home";
}
