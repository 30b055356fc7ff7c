/*
 * Drives the Cribbage controller with taps, drags and clock steps and checks the piles, the
 * prompts, the state and the session after each move. Most games start from the same scripted
 * round, so the computer's answers and the points can be worked out by hand. A round runs from
 * DiscardingCrib through pegging, where PlayingCardsPlayer and PlayingCardsCPU take turns, to
 * CountingHand and CountingCrib, with a Muggins state after a count that missed points. Moves are
 * animated, so a test has to wait for the state or let time run before it reads the piles.
 */
#include "games/cribbage/CribbageGameController.h"

#include <gtest/gtest.h>

#include "app/screens/AlertDialog.h"
#include "engine/math/Mathf.h"
#include "foundation/util/Formatter.h"
#include "games/cribbage/CribbageHandSummaryView.h"
#include "tests/games/cribbage/CribbageTable.h"

using namespace cribbage_testing;

namespace {

// Adds nothing to the table fixture; it only gives these tests a suite name of their own.
class CribbageGameControllerTest : public CribbageTable {};

// The first round: the hand 5H TH 4C 9D KS AS, the computer 5C 6D, burned 2H 3H 7H 8H, the
// starter 5S. Pegging with KS and AS to the crib: TH 5C (15) 5H (pair) 6D 4C (run of three) AS
// (31), then 9D KS, neither can play.
std::vector<std::string> pairsAndRuns() {
    return round({"5H", "TH", "4C", "9D", "KS", "AS"}, {"5C", "6D"}, {"2H", "3H", "7H", "8H"}, "5S");
}

TEST_F(CribbageGameControllerTest, ARoundDrawsThirteenCardsInItsOrderAndWaitsForTheDiscard) {
    start(scriptedDeck(pairsAndRuns()));
    EXPECT_EQ(contents(hand()), "5H TH 4C 9D KS AS");
    EXPECT_EQ(contents(cpu()), "5C 6D");
    EXPECT_EQ(contents(done()), "2H 3H 7H 8H");
    EXPECT_EQ(contents(starter()), "5S");
    // Six cards for the hand, two for the computer, four burned and one starter make 13, and 52 -
    // 13 = 39.
    EXPECT_EQ(drawPile()->numCards(), 39);
    EXPECT_EQ(text(game->drawStackRemain), "39");
    for (const auto& card : hand()->cards) EXPECT_TRUE(card->faceUp) << name(card.get());
    for (const auto& card : cpu()->cards) EXPECT_FALSE(card->faceUp) << "the computer's cards stay hidden";
    EXPECT_FALSE(starter()->topCard()->faceUp) << "the starter turns up after the discard";
    for (const auto& card : done()->cards) EXPECT_FALSE(card->faceUp);
    EXPECT_EQ(game->state, State::DiscardingCrib);
    EXPECT_EQ(prompt(), "<size=80%>Pick 2 cards for\n</size>YOUR CRIB");
    EXPECT_FALSE(nextEnabled());
    EXPECT_EQ(session().stage, 1);
    EXPECT_EQ(text(game->roundLabel), "ROUND 1");
    EXPECT_EQ(game->timeNow, game->timeMax) << "no time runs before the first touch";
}

TEST_F(CribbageGameControllerTest, TheDiscardTakesTwoCardsByTapOrDropAndNextHandsThemToTheComputer) {
    start(scriptedDeck(pairsAndRuns()));
    tapCard("KS", hand());
    EXPECT_EQ(contents(picked()), "KS");
    EXPECT_FALSE(nextEnabled()) << "one card is not a crib";
    tapCard("AS", hand());
    EXPECT_TRUE(nextEnabled());
    // Two cards are picked already, so this third tap swaps: AS, picked after KS, returns to the
    // hand and 9D takes its place.
    tapCard("9D", hand());
    EXPECT_EQ(contents(picked()), "KS 9D") << "the later-picked card makes way";
    EXPECT_NE(inHand("AS"), nullptr);
    tapCard("9D", picked());
    EXPECT_EQ(contents(picked()), "KS") << "a picked card tapped goes back";
    EXPECT_FALSE(nextEnabled());

    // Dropped above the play area a hand card is picked; with two picked, the nearer one goes back.
    const engine::Vec2 above =
        screenOf(engine::Vec3{picked()->getPosition().x + 80.0f, picked()->getPosition().y, 0.0f});
    drag(screenOf(inHand("AS")), above);
    // The cards need this time to reach their places, because the next drag takes its start and
    // end points from where they lie.
    run(0.5f);
    EXPECT_EQ(contents(picked()), "KS AS");
    // The drop lands on the second picked card, AS, so AS is the nearer one and goes back while KS
    // stays.
    drag(screenOf(inHand("TH")), screenOf(picked()->cards[1].get()));
    run(0.5f);
    EXPECT_EQ(contents(picked()), "KS TH") << "the card nearer the drop goes back to the hand";
    // Dropped below the play area, a picked card returns to the hand and a hand card stays.
    drag(screenOf(picked()->cards[1].get()), screenOf(hand()->cards[0].get()));
    run(0.5f);
    EXPECT_EQ(contents(picked()), "KS");
    EXPECT_NE(inHand("TH"), nullptr);
    tapCard("AS", hand());

    // The picked row is KS AS here. It is handed over from its end, which puts AS before KS in the
    // computer's cards.
    next();
    ASSERT_TRUE(waitState(State::PlayingCardsPlayer));
    ASSERT_EQ(contents(cpu()), "5C 6D AS KS") << "its two cards, then the discards, the later-picked first";
    EXPECT_TRUE(find(cpu(), "AS")->faceUp);
    EXPECT_FALSE(find(cpu(), "5C")->faceUp);
    EXPECT_TRUE(starter()->topCard()->faceUp);
    EXPECT_EQ(prompt(), "<size=80%>Tap any card\n</size>to PLAY");
}

TEST_F(CribbageGameControllerTest, DraggingAHandCardAcrossTheHandReordersIt) {
    start(scriptedDeck(pairsAndRuns()));
    // The card is still held after these 30 steps, so the check below sees the order change during
    // the drag. 5H moves to the fourth place and TH, 4C and 9D each move one to the left.
    hold(screenOf(inHand("5H")), screenOf(hand()->cards[3].get()), 30);
    EXPECT_EQ(contents(hand()), "TH 4C 9D 5H KS AS");
    release(screenOf(hand()->cards[3].get()));
    run(0.5f);
    EXPECT_EQ(contents(hand()), "TH 4C 9D 5H KS AS");
    EXPECT_EQ(contents(picked()), "");
}

TEST_F(CribbageGameControllerTest, PeggingScoresEveryPlayOfBothSidesForThePlayer) {
    start(scriptedDeck(pairsAndRuns()));
    discard("KS", "AS");
    play("TH");
    EXPECT_EQ(count(), "15") << "the computer's 5C made fifteen";
    EXPECT_EQ(session().score, 2.0f);
    // The 5H takes the count from 15 to 20 and pairs the computer's 5C. The computer's 6D then
    // makes 26 and scores nothing.
    play("5H");
    EXPECT_EQ(session().score, 4.0f) << "the pair";
    // The count goes to 30 with the 4C and to 31 with the AS. The run gives 3 points and the
    // thirty-one 2, so the score rises from 4 to 9.
    play("4C");
    // 4C makes a run of three with 5H 6D; the computer's AS then makes 31 and the count turns.
    EXPECT_EQ(session().score, 9.0f);
    // The played cards stay in their rows when the count turns; only playedCardValue goes back to
    // 0.
    EXPECT_EQ(contents(cpuRow()), "5C 6D AS");
    ASSERT_EQ(game->state, State::PlayingCardsPlayer) << "the computer played last: the player leads";
    EXPECT_EQ(session().playedCardValue, 0);
    play("9D");
    // The computer's KS ends it: neither side can play, and a last card of the computer's
    // scores nothing. Both hands are empty: the hand is counted.
    ASSERT_TRUE(waitState(State::CountingHand));
    EXPECT_EQ(session().score, 9.0f);
    EXPECT_EQ(session().scorePegging, 9.0f);
    EXPECT_EQ(contents(hand()), "9D 4C 5H TH") << "the played cards come back, the last first";
    EXPECT_EQ(contents(cpu()), "KS AS 6D 5C");
}

TEST_F(CribbageGameControllerTest, GoKeepsTheTurnWithTheSideThatCanStillPlay) {
    // The computer holds only tens: after 9D it cannot play and the player goes on to 31.
    start(scriptedDeck(
        round({"TH", "9D", "2D", "AH", "JS", "TS"}, {"KC", "QC"}, {"2H", "3H", "7H", "8H"}, "4S")));
    // With TS and JS added, all four of the computer's cards count ten, so none of them fits once
    // the count is above 21.
    discard("JS", "TS");
    play("TH");
    play("9D");
    // TH, the computer's KC and 9D: 10 + 10 + 9 = 29.
    EXPECT_EQ(session().playedCardValue, 29);
    EXPECT_EQ(game->state, State::PlayingCardsPlayer) << "the computer's go: the player plays again";
    play("2D");
    EXPECT_EQ(session().score, 2.0f) << "thirty-one";
    // The player played last, so the computer leads the next count: QC, AH, TS, and the
    // player's go lets the computer play JS to 31.
    play("AH");
    ASSERT_TRUE(waitState(State::CountingHand));
    // The second count is 10 + 1 + 10 + 10 = 31. The computer played the card that completed it,
    // but the 2 points go to the player like those of the first.
    EXPECT_EQ(session().score, 4.0f);
    EXPECT_EQ(contents(cpuRow()), "");
}

TEST_F(CribbageGameControllerTest, TheLastCardScoresOnlyWhenThePlayerPlayedIt) {
    start(scriptedDeck(
        round({"9H", "8H", "7H", "6H", "2C", "AC"}, {"KD", "QD"}, {"2H", "3H", "4H", "5H"}, "4S")));
    discard("2C", "AC");
    play("9H");
    // This makes 9 + 10 + 8 = 27. The computer's QD would take it to 37, so the computer passes
    // over it and goes on with AC for 28.
    play("8H");
    // KD, 8H, then AC and 2C from the computer (the player's go): 30, and the computer's last
    // card scores nothing.
    ASSERT_EQ(game->state, State::PlayingCardsPlayer);
    EXPECT_EQ(session().score, 0.0f);
    play("7H");
    // The last count is 7H, QD, 6H: 7 + 10 + 6 = 23. Nobody has a card left, and the one point
    // goes to the player for the 6H.
    play("6H");
    ASSERT_TRUE(waitState(State::CountingHand));
    EXPECT_EQ(session().score, 1.0f) << "the player's 6H was the last card";
}

TEST_F(CribbageGameControllerTest, ACountScoresEachSelectionOnceAndShowsWhatWasMissed) {
    start(scriptedDeck(pairsAndRuns()));
    discard("KS", "AS");
    for (const char* card : {"TH", "5H", "4C", "9D"}) play(card);
    ASSERT_TRUE(waitState(State::CountingHand));
    EXPECT_TRUE(nextEnabled());
    // Pegging has already scored, so the count is measured against this value and not against
    // zero.
    const float before = session().score;
    select({"TH", "5H"});
    EXPECT_EQ(session().score, before + 2.0f);
    EXPECT_EQ(game->handSummaryView->runningScore, 2);
    select({"TH", "5H"});
    EXPECT_EQ(session().score, before + 2.0f) << "a fifteen found once scores once";
    // A tap on a card of another pile is refused.
    tap(cpu()->topCard());
    // The tap needs a frame to be handled; without it the check below would pass whatever the
    // controller did.
    t.step();
    EXPECT_FALSE(cpu()->topCard()->selected);

    // The hand TH 5H 4C 9D with the starter 5S holds two fifteens and a pair, 6 points. Only 2 of
    // them have been found when the count is closed.
    next();
    run(0.2f);
    EXPECT_EQ(game->state, State::MugginsHand);
    EXPECT_EQ(prompt(), "You missed something");
    EXPECT_EQ(session().strikes, 1);
    // TH with the starter, and the pair of fives, never reach the score.
    ASSERT_TRUE(waitState(State::CountingCrib, 8.0f));
    EXPECT_EQ(session().score, before + 2.0f);
    // The missed fifteen and the missed pair give 2 + 2 = 4, kept apart from the score.
    EXPECT_EQ(session().scoreMuggins, 4.0f);
    EXPECT_EQ(contents(hand()), "5C 6D AS KS") << "the crib comes into the hand";
    EXPECT_EQ(session().strikes, 1) << "one strike a count, not one a combination";
}

TEST_F(CribbageGameControllerTest, ARecountTakesBackThePointsOfTheCountItRestarts) {
    start(scriptedDeck(pairsAndRuns()));
    discard("KS", "AS");
    for (const char* card : {"TH", "5H", "4C", "9D"}) play(card);
    ASSERT_TRUE(waitState(State::CountingHand));
    const float before = session().score;
    select({"TH", "5H"});
    ASSERT_EQ(session().score, before + 2.0f);
    // The same button does different things by state: during a count it restarts the count, during
    // the discard it gives up the round.
    tapButton("undo");
    ASSERT_TRUE(waitState(State::CountingHand));
    EXPECT_EQ(session().score, before) << "the count starts from where it began";
    EXPECT_EQ(game->handSummaryView->runningScore, 0);
    // The restart also forgets which combinations were found, otherwise this selection would be
    // refused as a repeat.
    select({"TH", "5H"});
    EXPECT_EQ(session().score, before + 2.0f) << "and the same fifteen counts once more, not twice";
}

TEST_F(CribbageGameControllerTest, GivingUpARoundDuringTheDiscardTakesThePickedCardsWithIt) {
    start(scriptedDeck(pairsAndRuns()));
    tapCard("KS", hand());
    tapButton("undo");
    ASSERT_TRUE(waitState(State::DiscardingCrib));
    EXPECT_EQ(session().stage, 2);
    EXPECT_EQ(picked()->numCards(), 0);
    EXPECT_EQ(hand()->numCards(), 6) << "the new round's hand, nothing left of the old";
    // A card name has two characters, so the first two of the contents are the first card.
    EXPECT_EQ(contents(hand()).substr(0, 2), "5S") << "the starter is the first card of the next hand";
    EXPECT_NE(find(done(), "KS"), nullptr);
}

TEST_F(CribbageGameControllerTest, EachPromptShowsTwoSecondsOfClockAfterItsPhaseBegins) {
    start(scriptedDeck(pairsAndRuns()));
    ASSERT_LT(game->stateTime, 1.0f);
    EXPECT_EQ(game->labelInfoTop->color().a, 0.0f);
    // Running for the difference brings stateTime to one second, however much of it the deal has
    // used up.
    run(1.0f - game->stateTime);
    EXPECT_EQ(game->labelInfoTop->color().a, 0.0f) << "not before two seconds";
    // The prompt stands still while the clock does.
    game->pauseGame();
    run(3.0f);
    EXPECT_EQ(game->labelInfoTop->color().a, 0.0f);
    game->unpauseGame();
    // The pause added nothing, so the state's clock now stands at 1.0 + 1.6 = 2.6 seconds: past
    // the two seconds, with 0.6 left for the prompt to fade in fully.
    run(1.6f);
    EXPECT_GT(game->labelInfoTop->color().a, 0.99f);
    EXPECT_NEAR(game->labelInfoTop->transform().localScale().x, 1.0f, 1e-3f);
    // Setting the current state again must not restart its clock, or the prompt would vanish and
    // come back two seconds later.
    game->setState(State::DiscardingCrib);
    EXPECT_GT(game->labelInfoTop->color().a, 0.99f) << "the same state again keeps its prompt";
}

TEST_F(CribbageGameControllerTest, EachStateSetsItsPromptsAndWhetherCardsMayBeDragged) {
    start(scriptedDeck(pairsAndRuns()));
    struct Row {
        State state;
        const char* top;
        // True where the running count beside the cards survives the change of state, which is so
        // in the two pegging states.
        bool keepsSide;
        bool drags;
    };
    const Row rows[] = {
        {State::DrawingDeck, "", false, false},
        {State::DealingRound, "", false, false},
        {State::DealingFinalRound, "", false, false},
        {State::DiscardingCrib, "<size=80%>Pick 2 cards for\n</size>YOUR CRIB", false, true},
        {State::PlayingCardsPlayer, "<size=80%>Tap any card\n</size>to PLAY", true, true},
        {State::PlayingCardsCPU, "", true, false},
        {State::CountingHand, "", false, true},
        {State::MugginsHand, "You missed something", false, false},
        {State::CountingCrib, "", false, true},
        {State::MugginsCrib, "You missed something", false, false},
    };
    for (const Row& row : rows) {
        // The side label is filled before each change, so that a state which clears it can be told
        // from one which leaves it alone.
        game->labelInfoSide->setText("12");
        game->setState(row.state);
        EXPECT_EQ(prompt(), row.top) << static_cast<int>(row.state);
        EXPECT_EQ(count(), row.keepsSide ? "12" : "") << static_cast<int>(row.state);
        EXPECT_EQ(game->dragAllowed(), row.drags) << static_cast<int>(row.state);
    }
    // Outside its states a tap does nothing.
    game->setState(State::MugginsHand);
    const std::string before = contents(hand());
    tap(hand()->cards[0].get());
    run(0.5f);
    EXPECT_EQ(contents(hand()), before);
    EXPECT_EQ(picked()->numCards(), 0);
}

TEST_F(CribbageGameControllerTest, WithoutTheKeptStarterEveryRoundTakesThirteenCardsAndTheFourthIsTheLast) {
    start(scriptedDeck(pairsAndRuns()));
    // The first round is on the table by now, so the switch takes effect from the second deal on.
    game->reuseFlopCard = false;
    for (int r = 1; r <= 3; ++r) {
        // Each pass looks at the round on the table before giving it up: 39, 26 and 13 cards are
        // left, and the fourth deal takes the last 13.
        EXPECT_EQ(drawPile()->numCards(), 52 - 13 * r) << "round " << r;
        tapButton("undo");
        ASSERT_TRUE(waitState(State::DiscardingCrib)) << "round " << r + 1;
        EXPECT_TRUE(starter()->numCards() == 1 && !starter()->topCard()->faceUp) << "a new starter";
    }
    EXPECT_EQ(drawPile()->numCards(), 0);
    EXPECT_EQ(text(game->roundLabel), "FINAL\nROUND");
    tapButton("undo");
    run(10.0f);
    ASSERT_TRUE(summary()->isVisible) << "the deck is used up after the fourth round";
    EXPECT_EQ(text(game->cribbageSummaryView->windowTitle), "Out of Cards");
    // Rounds that are given up cost no strike, so the bonus for a deck played without one is still
    // paid.
    EXPECT_EQ(session().scoreBonus, 100.0f);
}

TEST_F(CribbageGameControllerTest, TimeUpDuringTheComputersTurnStopsTheRoundAndTheSummaryScoreIsReported) {
    // A best from another day counts for nothing today; the all-time best stays higher.
    t.engine.store().setInt("CRIBBAGE_71_TopScore", 60000);
    t.engine.store().setInt("CRIBBAGE_71_TopScoreToday", 50000);
    // Day 1 of 1999 makes the stored best of the day out of date. The final score therefore
    // replaces 50000 although it is lower, while the all-time 60000 stands.
    t.engine.store().setInt("CRIBBAGE_71_TopScoreTodayDay", 1);
    t.engine.store().setInt("CRIBBAGE_71_TopScoreTodayYear", 1999);
    start(scriptedDeck(pairsAndRuns()));
    discard("KS", "AS");
    tapCard("TH", hand());
    ASSERT_EQ(cpuRow()->numCards(), 1) << "the computer has answered";
    play("5H");
    // 4C makes a run; the clock runs out while the computer thinks over its answer.
    tap(inHand("4C"));
    // A bare tap and a single step stop the game between the player's card and the computer's
    // answer, which is the moment the clock has to run out in.
    t.step();
    ASSERT_EQ(game->state, State::PlayingCardsCPU);
    // While cards are played, the picked pile holds the player's played cards, so the two rows
    // together are all cards on the table.
    const int played = cpuRow()->numCards() + picked()->numCards();
    const float scoreAtTimeUp = session().score;
    game->timeNow = 0.01f;
    run(12.0f);
    ASSERT_TRUE(game->gameDone);
    EXPECT_EQ(cpuRow()->numCards() + picked()->numCards(), played) << "no card is played after time-up";
    EXPECT_EQ(session().scoreBase, scoreAtTimeUp) << "and nothing more is scored";
    const int final = engine::Mathf::roundToInt(session().score);
    // The sum holds no end bonus either: running out of time does not earn the 100 of a used-up
    // deck, even with no strike.
    EXPECT_EQ(final, engine::Mathf::roundToInt(scoreAtTimeUp * 100.0f)) << "no seconds left, no time bonus";
    EXPECT_EQ(text(game->cribbageSummaryView->windowTitle), "Time's Up");
    EXPECT_EQ(text(game->cribbageSummaryView->finalValue), foundation::Formatter::commaSep(final));
    EXPECT_EQ(t.engine.store().getInt("CRIBBAGE_71_TopScore", 0), 60000);
    EXPECT_EQ(t.engine.store().getInt("CRIBBAGE_71_TopScoreToday", 0), final);
    // This local hides the fixture's done() for the rest of the test, so the done pile can't be
    // asked for below.
    const auto* done = event("game Done Cribbage");
    ASSERT_TRUE(done);
    EXPECT_EQ(scoreOf(*done), final);
    // The score display counts up while collecting is set, so its text is read only after that;
    // the limit of 3600 steps ends the wait in any case.
    for (int frames = 0; game->timerView->collecting && frames < 60 * 60; ++frames) t.step();
    EXPECT_EQ(text(game->cribbageTimerView->tm_score), foundation::Formatter::commaSep(final));
    EXPECT_FALSE(game->inputOpen());
}

TEST_F(CribbageGameControllerTest, ARestartDealsAFreshGameFromTheWholeDeck) {
    start(scriptedDeck(pairsAndRuns()));
    discard("KS", "AS");
    play("TH");
    game->confirmEndGame(cards::GameController::endManual);
    run(10.0f);
    ASSERT_TRUE(summary()->isVisible);
    tap(overlayPoint(summary()->restartBtn.get()));
    ASSERT_TRUE(waitState(State::DiscardingCrib, 12.0f));
    EXPECT_EQ(session().score, 0.0f);
    EXPECT_EQ(session().stage, 1);
    EXPECT_EQ(session().strikes, 0);
    EXPECT_FALSE(game->gameDone);
    // The new deal puts out 6 + 2 + 1 + 4 = 13 cards, and with the 39 of the draw pile no card of
    // the old game is lost or doubled.
    EXPECT_EQ(hand()->numCards() + cpu()->numCards() + starter()->numCards() + done()->numCards() +
                  drawPile()->numCards(),
              52);
    EXPECT_EQ(drawPile()->numCards(), 39);
    EXPECT_EQ(picked()->numCards() + cpuRow()->numCards(), 0);
    EXPECT_FALSE(starter()->topCard()->faceUp);
    for (const auto& card : hand()->cards) EXPECT_TRUE(card->faceUp && !card->selected);
}

TEST_F(CribbageGameControllerTest, ASoloTripToTheBackgroundResumesPlayWithoutADialog) {
    start(scriptedDeck(pairsAndRuns()));
    tapCard("KS", hand());
    // The clock has to be running before the trip, otherwise the last check could not show that it
    // was resumed.
    ASSERT_TRUE(game->timeFlowing);
    trip();
    run(0.2f);
    EXPECT_FALSE(game->pauseGameDialog->shown);
    EXPECT_TRUE(game->inputOpen());
    EXPECT_TRUE(game->timeFlowing);
}

class CribbageTourneyModeTest : public CribbageTable {
protected:
    // Set in the constructor, which GoogleTest runs before SetUp, so the table is built in
    // tournament mode.
    CribbageTourneyModeTest() { tourney = true; }
};

TEST_F(CribbageTourneyModeTest, ClosingThePauseDialogDuringTheMissedPointsStartsNoSecondStep) {
    start(scriptedDeck(pairsAndRuns()));
    discard("KS", "AS");
    for (const char* card : {"TH", "5H", "4C", "9D"}) play(card);
    ASSERT_TRUE(waitState(State::CountingHand));
    // Nothing was selected, so closing the count starts the timed display of the missed points.
    next();
    run(0.3f);
    ASSERT_EQ(game->state, State::MugginsHand);
    trip();
    ASSERT_TRUE(game->pauseGameDialog->shown) << "in tournament mode the return waits for the pause dialog";
    game->unpauseGame();
    // Closing the dialog normally opens the input again. Here the display still owns the turn, and
    // a press on next would start the step to the crib a second time.
    EXPECT_FALSE(game->inputOpen()) << "the missed points are still on show";
    ASSERT_TRUE(waitState(State::CountingCrib, 10.0f));
    EXPECT_EQ(session().strikes, 1);
    // A second sequence would run out in these seconds and either add a strike or move the state
    // on from CountingCrib.
    run(3.0f);
    EXPECT_EQ(game->state, State::CountingCrib) << "one step sequence, not two";
    EXPECT_EQ(session().strikes, 1);
    EXPECT_TRUE(game->inputOpen());
}

}  // namespace
