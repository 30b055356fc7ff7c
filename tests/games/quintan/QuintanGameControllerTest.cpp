/*
 * Drives the Quintan controller through deals, holds, discards, scoring, pauses, endings and
 * restarts, mostly by taps and key presses on a headless table. A round moves from DiscardingHand,
 * through AnimatingDiscards when a discard is made, to PlayingHand, and a row tap spends the hand
 * and brings the next deal. Input is shut during every deal and discard, so the tests call
 * waitPlay() before they go on. Hands are written as value and suit with X for a joker, and holds
 * and markers as one character for each place in the hand. Known decks and hands make the expected
 * scores exact.
 */
#include "games/quintan/QuintanGameController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/screens/AlertDialog.h"
#include "app/screens/InstructionsView.h"
#include "cards/game/GameTimerView.h"
#include "tests/games/quintan/QuintanTable.h"

using namespace quintan_testing;

namespace {

// Adds a full round step and a count of shown draw cards to the common table.
class QuintanGameControllerTest : public QuintanTable {
protected:
    // The hand spent on `type`, then the next round dealt.
    void spend(HandType type) {
        tapRow(type);
        ASSERT_TRUE(row(type)->slotUsed) << "row " << static_cast<int>(type);
        // When the last open row is used the game is over and no deal follows, so there is nothing
        // to wait for.
        if (game->scoreCard->countOpenSlots() > 0) {
            ASSERT_TRUE(waitPlay());
        }
    }
    int faceUpInDraw() const {
        int n = 0;
        // A bool adds as 0 or 1, which makes this a count of the face-up cards.
        for (const auto& card : game->drawStack->cards) n += card->faceUp;
        return n;
    }
};

}  // namespace

TEST_F(QuintanGameControllerTest, TheDealTakesFiveCardsFaceUpInTwoAndAHalfSecondsAndShowsTheNextOne) {
    loadGame(quintan::quintanSceneName);
    ASSERT_TRUE(game);
    // The order is replaced after loading and before the first frame, so the deal draws the known
    // cards.
    game->deck->cards = deckDrawnAs(knownOrder);
    t.step();
    // Ten to Ace in four suits makes 20 cards, and two jokers make 22.
    EXPECT_EQ(game->drawStack->numCards(), 22) << "the whole deck waits face down in the draw pile";
    EXPECT_EQ(faceUpInDraw(), 0);
    // One second before the deal, the score card's fifteen rows 0.1 s apart, then the deal.
    const float dealStart = 1.0f + 15 * 0.1f;
    // The deal starts at 2.5 s and lasts 2.5 s. This stops at 4.9 s, just short of its end, and
    // the next 0.25 s carries it past 5.0 s.
    run(dealStart + 2.4f);
    EXPECT_FALSE(game->inputOpen()) << "still dealing";
    run(0.25f);
    ASSERT_TRUE(game->inputOpen());
    EXPECT_EQ(game->state, State::DiscardingHand);
    EXPECT_EQ(handText(), "TH JH QH KH AC");
    for (const auto& card : game->handStack->cards) EXPECT_TRUE(card->faceUp);
    EXPECT_EQ(nameOf(game->drawStack->topCard()), "XH");
    EXPECT_EQ(faceUpInDraw(), 1) << "the next card is shown while discards remain";
    EXPECT_EQ(game->discardsRemain, 2);
    EXPECT_TRUE(game->discardBtnCard1->activeSelf());
    EXPECT_TRUE(game->discardBtnCard2->activeSelf());
    EXPECT_FALSE(game->playNowParent->activeSelf());
    // The rows preview the hand: ready where it scores, "ready without a score" elsewhere.
    EXPECT_EQ(shown(HandType::HandStraightLg), "400");
    // Ten to Ace is a straight, but the Ace of Clubs among Hearts breaks the flush.
    EXPECT_EQ(shown(HandType::HandRoyalFlush), "burn");
    EXPECT_EQ(shown(HandType::CardsK), "40");
    EXPECT_EQ(shown(HandType::Hand3x), "0");
    EXPECT_TRUE(row(HandType::HandRoyalFlush)->slotReady);
    // Input is open during these three seconds, yet nothing has been touched.
    run(3.0f);
    EXPECT_FLOAT_EQ(game->timeNow, 300.0f) << "the clock waits for the first input";
}

TEST_F(QuintanGameControllerTest, HoldsKeepTheirCardsThroughADiscardAndTheShownCardComesFirst) {
    start();
    // Holding all five makes a discard that moves no card, which separates the cost of a discard
    // from its effect on the hand.
    for (int i = 0; i < 5; ++i) tapCard(i);
    EXPECT_EQ(heldText(), "HHHHH");
    EXPECT_TRUE(game->firstInput) << "the first tap starts the clock";
    EXPECT_EQ(markers(game->heldCardParents), "11111");
    EXPECT_FALSE(game->tapCardLabel->activeSelf()) << "the tap line gives way to the holds";
    pressDiscard();
    EXPECT_EQ(game->state, State::AnimatingDiscards);
    EXPECT_FALSE(game->inputOpen()) << "the discard keeps play shut";
    // Input stays shut through the animation, so the next tap must wait for it.
    ASSERT_TRUE(waitPlay());
    EXPECT_EQ(handText(), "TH JH QH KH AC") << "all five held: nothing goes, nothing comes";
    EXPECT_EQ(game->discardsRemain, 1) << "yet the discard is used up";
    EXPECT_FALSE(game->discardBtnCard2->activeSelf());
    EXPECT_EQ(nameOf(game->drawStack->topCard()), "XH");

    // Holds outlast the first discard, so this tap releases the fifth card instead of holding it.
    // Only the Ace of Clubs is then replaced.
    tapCard(4);
    EXPECT_EQ(heldText(), "HHHH-");
    pressDiscard();
    ASSERT_TRUE(waitPlay());
    EXPECT_EQ(handText(), "TH JH QH KH XH") << "the shown card is drawn first";
    EXPECT_EQ(nameOf(game->wasteStack->topCard()), "AC");
    EXPECT_FALSE(game->wasteStack->topCard()->faceUp);
    EXPECT_EQ(game->state, State::PlayingHand) << "the last discard leads to the play phase";
    EXPECT_EQ(heldText(), "-----") << "which clears the holds";
    EXPECT_EQ(markers(game->heldCardParents), "00000");
    EXPECT_EQ(markers(game->wildCardParents), "00001") << "the joker's wild marker";
    EXPECT_TRUE(game->scoreCard->flareFX->activeSelf()) << "a royal flush in hand lights the hand";
    // The joker stands in as the Ace of Hearts beside Ten to King, so the royal flush row now
    // offers 500 where it showed "burn" before.
    EXPECT_EQ(shown(HandType::HandRoyalFlush), "500");
    EXPECT_TRUE(game->playNowParent->activeSelf());
    EXPECT_FALSE(game->discardBtn->sceneObject().activeSelf());
    EXPECT_EQ(faceUpInDraw(), 0) << "no next card once the discards are spent";
    // In the discard phase this same tap would have held the card.
    tapCard(0);
    EXPECT_EQ(heldText(), "-----") << "no holds in the play phase";
}

TEST_F(QuintanGameControllerTest, AHeldJokerShowsItsHoldInPlaceOfItsWildMarker) {
    start();
    setHand("XH TH JH XS QH");
    game->scoreCard->highlightSlots();
    tapCard(1);
    // The jokers lie at places 0 and 3; holding the plain card at place 1 leaves their wild
    // markers alone.
    EXPECT_EQ(markers(game->wildCardParents), "10010");
    tapCard(0);
    // Place 0 changes from wild to held, while the other joker keeps its wild marker.
    EXPECT_EQ(markers(game->wildCardParents), "00010");
    EXPECT_EQ(markers(game->heldCardParents), "11000");
    tapCard(0);
    EXPECT_EQ(markers(game->wildCardParents), "10010") << "let go, it is wild again";
}

TEST_F(QuintanGameControllerTest, EveryControlThatChangesTheTableStartsTheClock) {
    // The name goes into the failure messages, since all four controls run through one loop.
    struct Control {
        const char* name;
        std::function<void()> press;
    };
    const Control controls[] = {
        {"a card", [this] { tapCard(0); }},
        {"Discard", [this] { pressDiscard(); }},
        {"Score it", [this] { pressScoreIt(); }},
        {"a row", [this] { tapRow(HandType::CardsT); }},
    };
    for (const Control& control : controls) {
        // Every control gets a fresh game, because a clock started by the one before would hide a
        // control that fails to start it.
        start();
        run(1.0f);
        ASSERT_FLOAT_EQ(game->timeNow, 300.0f) << control.name;
        control.press();
        run(2.0f);
        // Two seconds of running time would leave about 298, so the limit of 298.5 allows some
        // slack but not a clock that stood still.
        EXPECT_LT(game->timeNow, 298.5f) << control.name << " starts the clock";
    }
}

TEST_F(QuintanGameControllerTest, ScoringWithDiscardsLeftGivesThemUp) {
    start();
    pressScoreIt();
    EXPECT_TRUE(game->firstInput) << "the Score button counts as the first input";
    EXPECT_EQ(game->state, State::PlayingHand);
    // Nothing is held, so a discard that still worked would replace all five cards; the unchanged
    // hand below shows it was refused.
    pressDiscard();
    EXPECT_EQ(game->state, State::PlayingHand);
    EXPECT_EQ(handText(), "TH JH QH KH AC");
}

TEST_F(QuintanGameControllerTest, ASpentHandTakesNoMoreInputAndTheNextRoundReshufflesAllTwentyTwo) {
    start();
    tapRow(HandType::HandStraightLg);
    EXPECT_TRUE(game->firstInput) << "a row counts as the first input";
    EXPECT_EQ(row(HandType::HandStraightLg)->score, 400);
    // The points are in the score as soon as the row is tapped, before the next deal.
    EXPECT_FLOAT_EQ(game->game->score, 400.0f);
    // The window between a spent hand and the next deal: nothing reaches the leaving hand.
    tapRow(HandType::CardsK);
    // These three presses come in the same gap. One that got through would use a second row, throw
    // cards or mark a hold.
    pressDiscard();
    pressScoreIt();
    tapCard(0);
    EXPECT_FALSE(row(HandType::CardsK)->slotUsed);
    EXPECT_FLOAT_EQ(game->game->score, 400.0f);
    // Only the absence of an 'H' is asked for, which holds however many cards are still in the
    // hand.
    EXPECT_EQ(heldText().find('H'), std::string::npos);
    ASSERT_TRUE(waitPlay());
    EXPECT_EQ(game->state, State::DiscardingHand);
    EXPECT_EQ(game->handStack->numCards(), 5);
    // Five of the 22 cards are in the hand, so 17 in the draw pile means the spent hand was
    // shuffled back in.
    EXPECT_EQ(game->drawStack->numCards(), 17) << "every card came back before the deal";
    EXPECT_EQ(game->wasteStack->numCards(), 0);
    EXPECT_EQ(faceUpInDraw(), 1);
    EXPECT_EQ(game->discardsRemain, 2);
    EXPECT_FLOAT_EQ(game->game->score, 400.0f);
    EXPECT_EQ(game->scoreCard->countOpenSlots(), 12);
}

TEST_F(QuintanGameControllerTest, AnUpperRowWithoutItsCardScoresNoughtAndALowerRowThatFailsBurns) {
    start();
    setHand("TH TC JH JD QS");
    EXPECT_EQ(shown(HandType::CardsA), "0");
    // The row may count as ready or not, but it must not be ready with points to offer.
    EXPECT_FALSE(row(HandType::CardsA)->slotReady && row(HandType::CardsA)->preview > 0);
    tapRow(HandType::CardsA);
    EXPECT_TRUE(row(HandType::CardsA)->slotUsed);
    EXPECT_EQ(row(HandType::CardsA)->score, 0);
    EXPECT_EQ(row(HandType::CardsA)->labelScore->text(), "0");
    ASSERT_TRUE(waitPlay());
    // The tap brought a new deal, so the same hand is laid again to try the lower row with it.
    setHand("TH TC JH JD QS");
    tapRow(HandType::Hand5x);
    EXPECT_TRUE(row(HandType::Hand5x)->slotUsed);
    // Two pairs and a Queen are no five of a kind: the row is used up for nothing and the total
    // stays at 0.
    EXPECT_EQ(row(HandType::Hand5x)->score, 0);
    EXPECT_FLOAT_EQ(game->game->score, 0.0f);
}

TEST_F(QuintanGameControllerTest, DisplayRowsAndUsedRowsTakeNoTaps) {
    start();
    tapRow(HandType::BonusUpper);
    tapRow(HandType::BonusLower);
    EXPECT_FALSE(row(HandType::BonusUpper)->slotUsed) << "a tap would burn the upper bonus";
    EXPECT_FALSE(row(HandType::BonusLower)->slotUsed);
    EXPECT_EQ(game->state, State::DiscardingHand) << "and the hand is not spent";
    // The round is complete again after this call, so a second tap on the same row that was
    // accepted would show as a change of state.
    spend(HandType::CardsT);
    tapRow(HandType::CardsT);
    EXPECT_EQ(game->state, State::DiscardingHand) << "a used row ignores the tap";
    EXPECT_EQ(game->scoreCard->countOpenSlots(), 12);
}

TEST_F(QuintanGameControllerTest, TheBonusesFollowTheRowScoredInTheirOrder) {
    start();
    setHand("TH JH QH KH XH");
    // The joker serves as the Ace of Hearts, and the row pays its plain 500.
    spend(HandType::HandRoyalFlush);
    EXPECT_FLOAT_EQ(game->game->score, 500.0f);
    EXPECT_FALSE(row(HandType::BonusLower)->slotUsed) << "the royal flush row itself earns no extra";
    setHand("TS JS QS KS XS");
    spend(HandType::HandStraightLg);
    // The hand is a straight for 400 and a second royal flush for an extra 500, which goes to the
    // lower bonus row, not to the straight's own score.
    EXPECT_FLOAT_EQ(game->game->score, 500.0f + 400.0f + 500.0f) << "another royal flush once its row is scored";
    EXPECT_EQ(row(HandType::BonusLower)->score, 500);
    EXPECT_TRUE(row(HandType::HandStraightLg)->bonusMarkerRoyal->activeSelf());

    // Five Aces with a joker on the 5x row, then again on the Ace row: the extra five of a kind.
    setHand("AC AD AH AS XH");
    spend(HandType::Hand5x);
    // The 5x row pays 750 by itself, with no extra: 1400 + 750 = 2150.
    EXPECT_FLOAT_EQ(game->game->score, 2150.0f);
    setHand("AC AD AH AS XS");
    spend(HandType::CardsA);
    // The joker counts as the fifth Ace, 5 * 50 = 250, and the repeated five of a kind adds 750,
    // for a total of 3150. The lower bonus row then holds 500 + 750.
    EXPECT_FLOAT_EQ(game->game->score, 2150.0f + 250.0f + 750.0f);
    EXPECT_EQ(row(HandType::BonusLower)->score, 1250) << "the extra bonuses' running total";
    EXPECT_TRUE(row(HandType::CardsA)->bonusMarker5x->activeSelf());
    EXPECT_EQ(shown(HandType::BonusUpper), "250") << "the upper total previewed toward 450";

    // 250 + 160 falls short; 80 more passes 450: the upper bonus, once.
    setHand("KC KD KH KS TC");
    spend(HandType::CardsK);
    // Four Kings at 40 bring the upper total from 250 to 410, still under 450. The extra points of
    // the lower bonus don't count toward it.
    EXPECT_EQ(shown(HandType::BonusUpper), "410");
    EXPECT_FALSE(row(HandType::BonusUpper)->slotUsed);
    setHand("JC JD JH JS QC");
    spend(HandType::CardsJ);
    // Four Jacks at 20 lift the upper total to 490, which releases the 350 and brings the score to
    // 3740.
    EXPECT_EQ(row(HandType::BonusUpper)->score, 350);
    EXPECT_TRUE(row(HandType::BonusUpper)->slotUsed);
    EXPECT_FLOAT_EQ(game->game->score, 3150.0f + 160.0f + 80.0f + 350.0f);
    setHand("QC QD QH TC TD");
    spend(HandType::CardsQ);
    // Three Queens at 30 add only their 90, although the upper total is still above 450.
    EXPECT_FLOAT_EQ(game->game->score, 3740.0f + 90.0f) << "no second upper bonus";
}

TEST_F(QuintanGameControllerTest, DraggingACardAcrossTheHandReordersItAndItsHoldGoesWithIt) {
    start();
    tapCard(0);
    ASSERT_EQ(heldText(), "H----");
    run(0.4f);
    // Both points are taken before the lift, because the drag moves the very cards they are read
    // from.
    const engine::Vec2 from = screenOf(handCard(0));
    const engine::Vec2 to = screenOf(handCard(2));
    hold(from, to);
    EXPECT_TRUE(game->isDraggingCard());
    EXPECT_EQ(markers(game->heldCardParents), "00000") << "the markers hide while a card is lifted";
    release(to);
    EXPECT_FALSE(game->isDraggingCard());
    // The Ten moves from place 0 to place 2, and the Jack and Queen each shift one place to the
    // left.
    EXPECT_EQ(handText(), "JH QH TH KH AC");
    // A hold belongs to the card and not to the place, so it travels with the Ten.
    EXPECT_EQ(heldText(), "--H--");
    EXPECT_EQ(markers(game->heldCardParents), "00100") << "drawn again at the new place";
    run(0.5f);
    // After half a second the card has slid to its new place, and its hold marker must sit at the
    // same x.
    EXPECT_NEAR(handCard(2)->getPosition().x, game->heldCardParents[2]->transform().position().x, 0.5f);
}

TEST_F(QuintanGameControllerTest, AQuickLiftAndReleaseIsATapThatTogglesTheHold) {
    start();
    const engine::Vec2 at = screenOf(handCard(1));
    // The last argument sets how long the lift lasts: 4 ends inside the tap window, 24 further
    // down does not. The finger moves only upward, so the order of the hand is not in play.
    hold(at, at + engine::Vec2{0.0f, 30.0f}, 4);
    release(at);
    EXPECT_EQ(heldText(), "-H---") << "released inside the tap window";
    run(0.5f);
    hold(at, at + engine::Vec2{0.0f, 30.0f}, 24);
    release(at);
    // A second toggle would have released the card and left "-----".
    EXPECT_EQ(heldText(), "-H---") << "a slow lift only moves the card";
}

TEST_F(QuintanGameControllerTest, ThirteenRowsCompleteTheGameWithTheTimeBonus) {
    start();
    tapCard(0);
    // These are the thirteen rows that can take a hand; the two bonus rows are filled by the game
    // itself.
    const HandType rows[] = {HandType::CardsT,         HandType::CardsJ,        HandType::CardsQ,
                             HandType::CardsK,         HandType::CardsA,        HandType::Hand3x,
                             HandType::Hand4x,         HandType::Hand5x,        HandType::HandFullHouse,
                             HandType::HandStraightSm, HandType::HandStraightLg, HandType::HandRoyalFlush,
                             HandType::HandRandom};
    for (HandType type : rows) spend(type);
    EXPECT_EQ(game->scoreCard->countOpenSlots(), 0);
    // Read right after the last row, this value serves both the check that the clock has stopped
    // and the bonus of two points a second.
    const float left = game->timeNow;
    EXPECT_FALSE(game->inputOpen());
    run(0.5f);
    EXPECT_FLOAT_EQ(game->timeNow, left) << "the clock stops at the completion";
    run(1.0f);
    ASSERT_TRUE(summary()->isVisible);
    EXPECT_EQ(text(summary()->windowTitle), "Game Complete");
    EXPECT_FLOAT_EQ(game->game->scoreFromTime, 2.0f * left);
    float rowsTotal = 0.0f;
    // The bonus rows are included, so only the time bonus separates this sum from the final score.
    for (const auto& slot : game->scoreCard->slots) rowsTotal += static_cast<float>(slot->score);
    EXPECT_NEAR(game->game->score, rowsTotal + 2.0f * left, 0.01f) << "every row shows what it earned";
}

TEST_F(QuintanGameControllerTest, ATimeUpEndsWithoutBonusAndNoRowIsTakenAfterIt) {
    start();
    tapCard(0);
    // The clock is cut short so that the next 0.6 s run it out.
    game->timeNow = 0.5f;
    run(0.6f);
    ASSERT_TRUE(game->timedOut());
    // This row would be worth 400 with the dealt hand, so a tap that slipped through would clearly
    // show.
    tapRow(HandType::HandStraightLg);
    EXPECT_FALSE(row(HandType::HandStraightLg)->slotUsed) << "the 2 s before the summary take no row";
    run(2.1f);
    ASSERT_TRUE(summary()->isVisible);
    EXPECT_EQ(text(summary()->windowTitle), "Time's Up");
    // The time bonus is for completing the card; running out of time earns none.
    EXPECT_FLOAT_EQ(game->game->scoreFromTime, 0.0f);
}

TEST_F(QuintanGameControllerTest, TheRecordsKeepTheBestOfTheDayAndOfAllTime) {
    auto& store = t.engine.store();
    store.setInt("QUINTAN_TopScore", 900);
    store.setInt("QUINTAN_TopScoreToday", 700);
    // The stored 700 carries another day's stamp, so today's 400 must replace it although it is
    // lower. The best of all time has no stamp and stays at 900.
    store.setInt("QUINTAN_TopScoreTodayDay", engine::WallClock::localDayOfYear() - 1);
    store.setInt("QUINTAN_TopScoreTodayYear", engine::WallClock::localYear());
    start();
    spend(HandType::HandStraightLg);
    // Ending by hand with time on the clock gives no time bonus, which is why the day's record is
    // exactly 400.
    game->confirmEndGame(cards::GameController::endManual);
    run(6.0f);
    EXPECT_EQ(store.getInt("QUINTAN_TopScore"), 900) << "400 is no record of all time";
    EXPECT_EQ(store.getInt("QUINTAN_TopScoreToday"), 400) << "yesterday's best counts for nothing today";
    EXPECT_EQ(store.getInt("QUINTAN_TopScoreTodayDay"), engine::WallClock::localDayOfYear());
    EXPECT_EQ(text(summary()->highScoreValue), "900");
    EXPECT_EQ(text(summary()->windowTitle), "Game Over");
}

TEST_F(QuintanGameControllerTest, TheBackKeyClosesTheHelpThenTheGuideThenTheEndDialogThenSubmits) {
    start();
    // With nothing open, the back key asks whether to end the game; the same key pressed again
    // takes the question back.
    backKey();
    ASSERT_TRUE(game->endGameDialog->shown);
    EXPECT_FALSE(game->inputOpen());
    backKey();
    run(0.5f);
    EXPECT_TRUE(game->inputOpen()) << "the back key cancels the end dialog";
    game->viewScoreGuide();
    ASSERT_TRUE(game->scoreGuideView->isVisible());
    EXPECT_FALSE(game->inputOpen());
    // The guide shuts input without opening the end dialog, so the back key has only the guide to
    // close.
    EXPECT_FALSE(game->endGameDialog->shown) << "the guide stops play plainly";
    backKey();
    run(0.5f);
    EXPECT_FALSE(game->scoreGuideView->isVisible());
    EXPECT_TRUE(game->inputOpen());
    // The help behaves like the guide: one press closes it and play goes on.
    game->viewHelp(false);
    ASSERT_TRUE(game->helpView->isVisible());
    backKey();
    run(0.5f);
    EXPECT_FALSE(game->helpView->isVisible());
    EXPECT_TRUE(game->inputOpen());
    // The end dialog is opened once more and this time confirmed, which leads to the summary.
    backKey();
    game->confirmEndGame(cards::GameController::endManual);
    run(6.0f);
    backKey();
    run(1.0f);
    EXPECT_EQ(homeLoads, 1) << "on the summary the back key takes its submit path";
}

TEST_F(QuintanGameControllerTest, TheGuideOpensOnlyWhilePlayMayRun) {
    loadGame(quintan::quintanSceneName);
    // Two seconds after loading, the game is still ahead of the end of the deal at about five.
    run(2.0f);
    game->viewScoreGuide();
    EXPECT_FALSE(game->scoreGuideView->isVisible()) << "not during the deal";
    ASSERT_TRUE(waitPlay());
    // Nothing is held, so all five cards are on their way when the guide is asked for.
    pressDiscard();
    game->viewScoreGuide();
    EXPECT_FALSE(game->scoreGuideView->isVisible()) << "not during a discard";
    ASSERT_TRUE(waitPlay());
    // The scene's own button is used this time, which also checks that it is wired to the guide.
    button("guide")->click();
    EXPECT_TRUE(game->scoreGuideView->isVisible());
}

TEST_F(QuintanGameControllerTest, EveryReturnFromTheBackgroundWaitsForThePauseDialogButNotBehindTheHelp) {
    start();
    tapCard(0);
    run(1.0f);
    // The clock is already running from the tap above, so a pause that failed to stop it would
    // show in this value.
    const float before = game->timeNow;
    trip();
    EXPECT_TRUE(game->pauseGameDialog->shown) << "solo play too";
    run(2.0f);
    EXPECT_FLOAT_EQ(game->timeNow, before);
    // A tap behind the dialog must not add a second hold.
    tapCard(1);
    EXPECT_EQ(heldText(), "H----");
    game->unpauseGame();
    run(0.5f);
    EXPECT_TRUE(game->inputOpen());
    // The clock runs again after the pause without needing a new first input.
    EXPECT_LT(game->timeNow, before);

    // The help already stops play, so a trip made now must not put a second dialog on top of it.
    game->viewHelp(false);
    ASSERT_TRUE(game->helpView->isVisible());
    trip();
    EXPECT_FALSE(game->pauseGameDialog->shown) << "no pause dialog over the help";
    run(1.0f);
    // The return alone doesn't resume play; the help stays in charge until it is closed.
    EXPECT_FALSE(game->inputOpen());
    game->hideHelp(false);
    run(0.5f);
    EXPECT_TRUE(game->inputOpen()) << "closing the help resumes play";
}

TEST_F(QuintanGameControllerTest, ARestartReusesTheSessionReshufflesAndResetsEveryRow) {
    start();
    spend(HandType::HandStraightLg);
    // The handle is kept so that the session after the restart can be compared by identity and not
    // just by content.
    const auto session = game->game;
    game->confirmEndGame(cards::GameController::endManual);
    run(6.0f);
    // The event is counted before and after the restart, because the comparison needs only that no
    // new one was added.
    int starts = 0;
    for (const auto& e : analytics->events()) starts += e.name == "game Start";
    tap(overlayPoint(summary()->restartBtn.get()));
    ASSERT_TRUE(waitPlay());
    EXPECT_EQ(game->game, session);
    EXPECT_FLOAT_EQ(game->game->score, 0.0f);
    EXPECT_FALSE(row(HandType::HandStraightLg)->slotUsed);
    EXPECT_EQ(game->scoreCard->countOpenSlots(), 13);
    // With 22 cards in the draw pile and the hand together, none was left behind in the waste
    // pile.
    EXPECT_EQ(game->drawStack->numCards() + game->handStack->numCards(), 22);
    // The clock is full again and waits, as the tap on the restart button is no input to the new
    // game.
    EXPECT_FLOAT_EQ(game->timeNow, 300.0f);
    int startsAfter = 0;
    for (const auto& e : analytics->events()) startsAfter += e.name == "game Start";
    EXPECT_EQ(startsAfter, starts) << "no new \"game Start\"";
}

namespace {

class QuintanFirstPlayTest : public QuintanTable {
protected:
    // The constructor runs before SetUp(), so the game loads as if the help had never been opened.
    QuintanFirstPlayTest() { helpSeen = 0; }
};

}  // namespace

TEST_F(QuintanFirstPlayTest, TheFirstPlayOpensTheHelpAndCountsIt) {
    loadGame(quintan::quintanSceneName);
    t.step();
    EXPECT_TRUE(game->helpView->isVisible());
    EXPECT_EQ(t.engine.store().getInt("QUINTAN_FTUE_seen"), 1);
    // Four seconds is well past the 2.5 s at which a deal would normally begin, so an empty hand
    // means it is being held back.
    run(4.0f);
    EXPECT_EQ(game->handStack->numCards(), 0) << "the deal waits for the help to close";
    // Closing the help is what lets the deal begin.
    game->hideHelp(false);
    EXPECT_TRUE(waitPlay());
}

namespace {

class QuintanTournamentPauseTest : public QuintanTable {
protected:
    // This has to be set before the fixture's setup, hence the constructor.
    QuintanTournamentPauseTest() { tourney = true; }
};

}  // namespace

TEST_F(QuintanTournamentPauseTest, InTournamentModeAReturnWaitsForThePauseDialogAndADealEndsBehindIt) {
    loadGame(quintan::quintanSceneName);
    // Play hasn't opened yet at this point, so the trip falls into the deal.
    run(2.0f);
    trip();
    EXPECT_TRUE(game->pauseGameDialog->shown) << "a trip during the deal";
    // Six seconds are more than the rest of the deal needs, so it finishes while the dialog is
    // still up.
    run(6.0f);
    EXPECT_EQ(game->state, State::DiscardingHand) << "the deal has ended behind the dialog";
    EXPECT_FALSE(game->inputOpen()) << "and opens nothing";
    EXPECT_FALSE(game->timeFlowing);
    // Input and clock open through this call, not through the end of the deal; otherwise play
    // would run on unseen behind the dialog.
    game->unpauseGame();
    run(0.2f);
    EXPECT_TRUE(game->inputOpen());
    EXPECT_TRUE(game->timeFlowing);
}
