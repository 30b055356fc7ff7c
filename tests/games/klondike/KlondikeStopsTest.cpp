/*
 * Interrupts play and checks what survives: time-up or the back key with a card in hand, a trip
 * during the automatic finish or under the end panel, a finish that gets stuck, and a restart in
 * mid-celebration. Time advances through run and step, so checks made before such a call see the
 * immediate effect of the stop, and those after it the settled table.
 */
#include <gtest/gtest.h>

#include "app/screens/AlertDialog.h"
#include "app/sound/AudioPanel.h"
#include "app/sound/SolitaireAudioModel.h"
#include "cards/game/GameTimerView.h"
#include "games/klondike/SolitaireGameController.h"
#include "games/klondike/SolitairePauseView.h"
#include "tests/games/klondike/KlondikeTable.h"

using namespace klondike_testing;
using State = PlayingCard::CardState;

namespace {

// What becomes of a card the player holds, and of play, when something stops it.
class KlondikeStopsTest : public KlondikeTable {
protected:
    // An Ace on the first column, the foundations empty; the Ace is held over the first one.
    PlayingCard* holdAceOverHome() {
        // An Ace over an empty foundation is a legal drop, so a later release that moves nothing
        // shows that play was shut, not that the move was refused.
        arrange({{up(Value::Ace, Suit::Spades)}, {up(Value::King, Suit::Hearts)}}, {}, {{}, {}, {}, {}});
        PlayingCard* ace = card(Value::Ace, Suit::Spades);
        hold(grab(ace), screenOf(home(0)));
        EXPECT_EQ(ace->state, State::Dragging);
        EXPECT_TRUE(game->isDraggingCard());
        return ace;
    }
    void expectBackOnItsColumn(PlayingCard* ace) {
        // The test is for not Dragging rather than for Static, because the card may still be
        // travelling back when this is called.
        EXPECT_NE(ace->state, State::Dragging) << "the held card goes back at once";
        EXPECT_FALSE(game->isDraggingCard()) << "the drag pile is emptied";
        EXPECT_EQ(ace->parentStack.get(), table(0));
    }
};

class KlondikeMatchStopsTest : public KlondikeStopsTest {
protected:
    // Set in the constructor so that it is in place before start loads the scene.
    KlondikeMatchStopsTest() { tourney = true; }
};

}  // namespace

TEST_F(KlondikeStopsTest, ACardHeldAtTimeUpGoesBackAndItsReleaseOverAFoundationScoresNothing) {
    start();
    PlayingCard* ace = holdAceOverHome();
    const float before = game->game->score;
    // Leaves 0.2 seconds on the clock, which the next 0.3 seconds use up while the Ace is still
    // held.
    game->timeNow = 0.2f;
    run(0.3f);
    ASSERT_TRUE(game->timedOut());
    expectBackOnItsColumn(ace);
    release(screenOf(home(0)));
    run(0.6f);
    EXPECT_EQ(homeCount(), 0) << "no move after time-up";
    EXPECT_FLOAT_EQ(game->game->score, before);
    run(2.5f);
    ASSERT_TRUE(summary()->isVisible);
    EXPECT_EQ(text(summary()->windowTitle), "Time's Up");
    EXPECT_FLOAT_EQ(game->game->score, before) << "the summary shows the score the clock stopped at";
}

TEST_F(KlondikeStopsTest, ACardHeldWhenTheBackKeyOpensTheEndPanelGoesBackAndItsReleaseMovesNothing) {
    start();
    PlayingCard* ace = holdAceOverHome();
    backKey();
    ASSERT_TRUE(game->endPanel->alertDialog->shown);
    expectBackOnItsColumn(ace);
    // The card has already left the hand, so this release over the foundation must find nothing to
    // drop.
    release(screenOf(home(0)));
    run(0.6f);
    EXPECT_EQ(homeCount(), 0) << "nothing moves behind the panel";
    EXPECT_FALSE(game->timeFlowing);

    game->cancelEndGame();
    run(0.5f);
    EXPECT_TRUE(game->isInputActive());
    EXPECT_TRUE(game->timeFlowing);
    // Repeats the drag that was cut short, so that a count of 1 here shows the earlier 0 came from
    // the panel and not from the move.
    drag(grab(ace), screenOf(home(0)));
    run(0.6f);
    EXPECT_EQ(homeCount(), 1) << "and once it has closed every drag works again";
}

TEST_F(KlondikeStopsTest, TheBackKeyClosesTheSoundWindowOverTheEndPanelAndLeavesThePanelUp) {
    start();
    backKey();
    ASSERT_TRUE(game->endPanel->alertDialog->shown);
    game->audioPanel->show();
    ASSERT_TRUE(game->audioPanel->sceneObject().activeSelf());
    backKey();
    run(0.5f);
    EXPECT_FALSE(game->audioPanel->sceneObject().activeSelf()) << "the window on top closes first";
    EXPECT_TRUE(game->endPanel->alertDialog->shown) << "the panel under it stays";
    EXPECT_FALSE(game->timeFlowing);
    EXPECT_FALSE(game->isInputActive());
    // Just the panel is left now, so this press reaches it and gives the clock back.
    backKey();
    run(0.5f);
    EXPECT_FALSE(game->endPanel->alertDialog->shown);
    EXPECT_TRUE(game->timeFlowing);
}

TEST_F(KlondikeMatchStopsTest, ResumeAfterATripDuringTheAutomaticFinishLeavesTheFinishToEndTheGame) {
    start();
    std::vector<Pile> homes(4);
    std::vector<Pile> columns(7);
    // Each suit has Ace to Four home and King down to Five in its own column. All 52 cards are
    // thus named and the stock stays empty, as the finish requires.
    for (Suit s : {Suit::Clubs, Suit::Diamonds, Suit::Hearts, Suit::Spades}) {
        for (int v = 1; v <= 4; ++v) homes[static_cast<size_t>(s)].push_back(up(static_cast<Value>(v), s));
        for (int v = 13; v >= 5; --v) columns[static_cast<size_t>(s)].push_back(up(static_cast<Value>(v), s));
    }
    arrange(columns, {}, homes);
    game->updateSolver();
    ASSERT_TRUE(game->gameSolving);
    // Lets the finish send a few of its 36 cards, so that the trip falls in the middle of it.
    run(0.2f);
    trip();
    ASSERT_TRUE(game->pauseGameDialog->shown);
    game->unpauseGame();
    // One frame gives the resume the chance to reopen input and clock before the checks that it
    // did not.
    t.step();
    EXPECT_FALSE(game->isInputActive()) << "the finish keeps play shut";
    EXPECT_FALSE(game->timeFlowing);
    // A tap at this point must not disturb the cards the finish is sending.
    tap(card(Value::King, Suit::Hearts));
    run(6.0f);
    ASSERT_TRUE(summary()->isVisible);
    EXPECT_EQ(text(summary()->windowTitle), "Game Complete");
    // The celebration takes cards from the foundations to the done pile, so the sum is 52 however
    // far it has got.
    EXPECT_EQ(homeCount() + game->doneStack->numCards(), 52);
    EXPECT_GT(game->game->scoreFromTime, 0.0f) << "the completion earns its time bonus";
}

TEST_F(KlondikeMatchStopsTest, ATripWithTheEndPanelUpAddsNoPauseDialogAndKeepPlayingRunsTheClock) {
    start();
    tap(card(Value::Ace, Suit::Clubs));
    backKey();
    ASSERT_TRUE(game->endPanel->alertDialog->shown);
    trip();
    EXPECT_FALSE(game->pauseGameDialog->shown) << "the panel already holds play";
    // The clock counts down, so a smaller value after the panel closes means that it is running
    // again.
    const float held = game->timeNow;
    game->cancelEndGame();
    run(1.0f);
    EXPECT_TRUE(game->isInputActive());
    EXPECT_LT(game->timeNow, held) << "play runs with nothing over the table";
}

namespace {

// Every card home but the spades, which lie face up in the columns from `spades` (bottom first).
std::vector<Pile> allHomeBut(const std::vector<Pile>& spades, std::vector<Pile>& homes) {
    // Starts from four empty piles and fills three, which leaves the spades' foundation for the
    // caller to set.
    homes.assign(4, {});
    for (Suit s : {Suit::Clubs, Suit::Diamonds, Suit::Hearts})
        for (int v = 1; v <= 13; ++v) homes[static_cast<size_t>(s)].push_back(up(static_cast<Value>(v), s));
    return spades;
}

// Bottom first, so spadesDown(13, 4) has the King at the bottom and the Four on top. If `from` is
// below `to` the pile is empty.
Pile spadesDown(int from, int to) {
    Pile pile;
    for (int v = from; v >= to; --v) pile.push_back(up(static_cast<Value>(v), Suit::Spades));
    return pile;
}

}  // namespace

TEST_F(KlondikeStopsTest, AFinishThatCannotSendACardStillEndsAsACompletion) {
    start();
    std::vector<Pile> homes;
    // All face up, never rising, the stock empty: the finish starts. But the spades' foundation
    // holds a Three over its Ace, so the Two can never be sent.
    std::vector<Pile> columns = allHomeBut({spadesDown(13, 4), {up(Value::Two, Suit::Spades)}}, homes);
    // These two, the Two and the ten spades from King to Four make 13, and the other suits are
    // home, so no card is left over.
    homes[static_cast<size_t>(Suit::Spades)] = {up(Value::Ace, Suit::Spades), up(Value::Three, Suit::Spades)};
    arrange(columns, {}, homes, false);
    game->updateSolver();
    ASSERT_TRUE(game->gameSolving);
    run(8.0f);
    EXPECT_TRUE(game->gameDone) << "the player is not left with neither input nor clock";
    ASSERT_TRUE(summary()->isVisible);
    EXPECT_EQ(text(summary()->windowTitle), "Game Complete");
}

TEST_F(KlondikeStopsTest, ARestartDuringTheCelebrationLeavesEveryStockCardDrawable) {
    start();
    std::vector<Pile> homes;
    // arrange takes `homes` by reference, so it sees the piles allHomeBut fills in whichever order
    // the arguments are evaluated.
    arrange(allHomeBut({spadesDown(13, 1)}, homes), {}, homes, false);
    game->updateSolver();
    ASSERT_TRUE(game->gameSolving);
    auto flying = [this] {
        int n = 0;
        for (const auto& card : game->doneStack->cards) n += card->state == State::Thrown ? 1 : 0;
        return n;
    };
    // Both conditions must hold at the same moment, so time moves in slices of 0.02 seconds to
    // catch it. The cap of 6 seconds keeps the loop from running for ever.
    for (float waited = 0.0f; (flying() < 3 || !summary()->isVisible) && waited < 6.0f; waited += 0.02f)
        run(0.02f);
    ASSERT_GE(flying(), 3) << "the celebration is throwing cards behind the summary";
    // The summary's Restart (its button fades in later; a reset must still stop every flight).
    summary()->newGame();
    dealt();
    run(2.0f);
    ASSERT_EQ(game->drawStack->numCards(), 24);
    for (const auto& card : game->drawStack->cards) {
        EXPECT_NE(card->state, State::Thrown) << "a reset stops every card's own flight";
        EXPECT_TRUE(card->raycastActive && !card->raycastDisabled) << "and every card takes touches";
        EXPECT_NEAR(card->getPosition().x, game->drawStack->getPosition().x, 1.0f);
        EXPECT_NEAR(card->getPosition().y, game->drawStack->getPosition().y, 1.0f);
    }
    EXPECT_TRUE(game->isInputActive());
    // Eight draws of three take exactly the 24 stock cards, so a single card that ignores its tap
    // leaves the waste short.
    for (int draw = 0; draw < 8; ++draw) {
        tap(game->drawStack->topCard(false));
        run(0.4f);
    }
    EXPECT_EQ(game->wasteStack->numCards(), 24) << "every stock card takes its tap";
}
