/*
 * Drives the poker table through deals, taps, drags, undo and pause, then reads the outcome from
 * the stacks, the session and the views. start() deals from a given deck or, without one, from the
 * running match, and the place and drag helpers then fill four hands of two cards. A stage takes
 * eight placements: a finished pair can turn up shared cards and, until the stage is full, draws
 * the next two play cards. Placements run over several frames, so a test waits for input to open
 * before reading the table, unless it means to catch a placement still running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/screens/AlertDialog.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "games/poker/PokerPregameTipView.h"
#include "games/poker/PokerStackView.h"
#include "games/poker/PokerTimerView.h"
#include "platform/tourney/FakeTourney.h"
#include "platform/tourney/TourneyPlatform.h"
#include "tests/games/poker/PokerTable.h"

using namespace poker_testing;

namespace {

// Turns stacks into strings of card names, so that one comparison checks both which cards lie
// there and their order, and a failure prints the two deals side by side.
class PokerGameControllerTest : public PokerTable {
protected:
    // The deck's cards k.. as names, as the deal must place them.
    std::string deckCards(const std::vector<std::shared_ptr<Card>>& deck, int from, int count) const {
        std::string out;
        // The index is not checked: from + count must stay within the deck, as in deckCards(deck,
        // 18, 2), which reads cards 18 and 19.
        for (int k = from; k < from + count; ++k) out += name(*deck[static_cast<size_t>(k)]);
        return out;
    }
    std::string sharedContents() const {
        std::string out;
        for (int i = 0; i < 5; ++i) out += contents(shared(i));
        return out;
    }
    std::string playContents() const { return contents(play(0)) + contents(play(1)); }
    // The same flag serves two purposes: on a play stack it marks the card the next tap takes, on
    // a hand it marks the drop target during a drag.
    bool arrowOn(const std::vector<engine::Ref<poker::PokerStackView>>& views, int i) const {
        return views[static_cast<size_t>(i)]->isHoldActive;
    }
};

}  // namespace

// The counts follow from the deal: 52 cards less five shared and two play cards leave 45 in the
// stock. Three drawn pairs bring the cards used to 7 + 6 = 13, so the second stage begins at deck
// index 13.
TEST_F(PokerGameControllerTest, EachStageDealsFiveSharedCardsThenThePlayCardsInDeckOrder) {
    const auto deck = orderedDeck();
    start(deck);
    EXPECT_EQ(sharedContents(), deckCards(deck, 0, 5)) << "the deck's first five cards are shared";
    EXPECT_EQ(faceUpShared(), 0) << "face down";
    EXPECT_EQ(playContents(), deckCards(deck, 5, 2));
    EXPECT_TRUE(play(0)->topCard(false)->faceUp);
    EXPECT_EQ(stock()->numCards(), 45);
    EXPECT_EQ(text(game->drawStackRemain), "45");
    EXPECT_EQ(session().stage, 0);
    EXPECT_EQ(game->pokerTimerView->stageChildren[0]->activeSelf(), true);
    EXPECT_EQ(game->pokerTimerView->stageChildren[1]->activeSelf(), false);

    // Every pair of placements draws the next two in order.
    for (int pair = 0; pair < 3; ++pair) {
        // pair % 2 * 2 gives 0, 2, 0, so the pairs go to hands 0 and 1, then 2 and 3, then 0 and 1
        // again. The last two placements below fill hands 2 and 3, and no hand is ever offered a
        // third card.
        place(0 + pair % 2 * 2);
        place(1 + pair % 2 * 2);
        EXPECT_EQ(playContents(), deckCards(deck, 7 + 2 * pair, 2)) << "after pair " << pair;
    }
    place(2);
    place(3);
    // The stage is scored and the next one dealt from the deck's 14th card on.
    ASSERT_TRUE(awaitOpen(12.0f));
    EXPECT_EQ(session().stage, 1);
    EXPECT_EQ(sharedContents(), deckCards(deck, 13, 5));
    EXPECT_EQ(playContents(), deckCards(deck, 18, 2));
    EXPECT_EQ(done()->numCards(), 13) << "the eight scored cards and the stage's shared cards";
    EXPECT_EQ(game->pokerTimerView->stageChildren[1]->activeSelf(), true) << "the second stage's pip";
    int scored = 0;
    for (int n : session().scoredHands) scored += n;
    EXPECT_EQ(scored, 4) << "each hand scored once";
}

TEST_F(PokerGameControllerTest, TwoPlayersOfOneMatchGetTheSameDeal) {
    // Plays the opening of a whole match from nothing but its seed. The platform must be installed
    // and the match begun before start(), which gets no deck here and has to take the order from
    // the match. The stock is part of the result, so two deals that differ only in later draws
    // also count as different.
    auto dealOf = [this](uint32_t seed) {
        platform::MatchInfo match;
        match.id = "p-1";
        match.seed = seed;
        auto platform = std::make_shared<platform::FakeTourney>();
        platform::TourneyPlatform::install(platform);
        app::VarnexBuildConfig::Instance().TourneyEnabled = true;
        platform->beginMatch(match);
        start();
        std::string deal = sharedContents() + "/" + playContents() + "/" + contents(stock());
        return deal;
    };
    // The 16 characters compared below are five shared cards of two characters, a slash, two play
    // cards and a slash: 10 + 1 + 4 + 1.
    const std::string first = dealOf(4242);
    // The shared sequence of seed 4242 deals these five shared cards and these two play cards,
    // and the stock in this order, top card last.
    EXPECT_EQ(first.substr(0, 16), "Kd2h4h4d2c/Jd7s/");
    EXPECT_EQ(dealOf(4242), first);
    EXPECT_NE(dealOf(77), first) << "another match, another deal";
}

// Which shared cards are face up after each pair of placements, by reveal schedule.
struct RevealRow {
    const char* name;
    bool threeCardFlop;
    // Running totals, not steps: {2, 3, 4} means two cards turn up after the first pair and one
    // after each of the next two.
    std::vector<int> faceUpAfterPairs;
};

class PokerRevealTest : public PokerGameControllerTest, public ::testing::WithParamInterface<RevealRow> {};

TEST_P(PokerRevealTest, SharedCardsTurnUpFromTheLeftAfterEachPair) {
    const RevealRow& row = GetParam();
    start(orderedDeck());
    // Set after the deal and before the first placement, so the schedule has to be chosen when a
    // pair completes, not when the cards are dealt.
    game->useThreeCardFlop = row.threeCardFlop;
    for (int pair = 0; pair < 3; ++pair) {
        place(2 * (pair % 2));
        place(2 * (pair % 2) + 1);
        EXPECT_EQ(faceUpShared(), row.faceUpAfterPairs[static_cast<size_t>(pair)]) << "pair " << pair;
        // From the left: exactly the first n are up.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(shared(i)->topCard(false)->faceUp, i < faceUpShared()) << "shared " << i;
    }
    place(2);
    // A plain tap, because the moment to catch lies inside the placement: the loop below steps
    // single frames and stops at the first one with scoringStage set, before the stage is cleared
    // away. If that never happens within 120 frames, the assertion after it fails.
    tapHand(3);
    // The eighth placement: all five up before the scoring begins.
    for (int frame = 0; frame < 120 && !game->scoringStage; ++frame) t.step();
    ASSERT_TRUE(game->scoringStage);
    EXPECT_EQ(faceUpShared(), 5);
}

INSTANTIATE_TEST_SUITE_P(Schedules, PokerRevealTest,
                         ::testing::Values(RevealRow{"TwoOneOneOne", false, {2, 3, 4}},
                                           RevealRow{"ThreeOneOneNone", true, {3, 4, 5}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PokerGameControllerTest, TheClockWaitsForTheFirstTouchAndATapOnAFullHandPlacesNothing) {
    start(orderedDeck());
    run(2.0f);
    EXPECT_FLOAT_EQ(game->timeNow, game->timeMax) << "no time runs before the first touch";
    ASSERT_TRUE(game->tipView->sceneObject().activeSelf()) << "the tip shows after the deal";
    place(0);
    place(0);
    EXPECT_EQ(hand(0)->numCards(), 2);
    // A third card on hand 0 is refused: it holds two.
    game->timeNow = game->timeMax;
    const std::string before = playContents();
    place(0);
    EXPECT_EQ(playContents(), before);
    EXPECT_EQ(hand(0)->numCards(), 2);
    EXPECT_FALSE(game->tipView->sceneObject().activeSelf()) << "a touch on the table hides the tip";
    // timeNow was put back to timeMax just before the refused tap, so a lower value after this run
    // shows time passing since then and not time left over from the two earlier placements.
    run(1.0f);
    EXPECT_LT(game->timeNow, game->timeMax) << "the clock runs";
}

TEST_F(PokerGameControllerTest, DraggingTheSecondCardPlacesItAndTheNextTapPlacesTheFirst) {
    const auto deck = orderedDeck();
    start(deck);
    // Play card 1 is deck[6]. Dragging it first leaves deck[5] waiting, and since only half the
    // pair is placed, nothing is drawn until that card goes too.
    dragOnto(1, 2);
    ASSERT_TRUE(awaitOpen());
    EXPECT_EQ(contents(hand(2)), name(*deck[6])) << "the dragged play card";
    EXPECT_EQ(contents(play(0)), name(*deck[5]));
    place(0);
    EXPECT_EQ(contents(hand(0)), name(*deck[5])) << "a tap takes the first play card";
    EXPECT_EQ(playContents(), deckCards(deck, 7, 2)) << "and the pair is drawn";

    // A drop beside every hand sends the card back.
    PlayingCard* card = play(0)->topCard(false);
    // A refused drop must change neither the play stack nor the session: the count stays at the
    // two placements already made.
    drag(screenOf(card), screenOf(card) + engine::Vec2{0.0f, -150.0f});
    run(0.5f);
    EXPECT_EQ(contents(play(0)), name(*deck[7]));
    EXPECT_EQ(session().cardsThisStage, 2);
}

TEST_F(PokerGameControllerTest, TheDropTargetLooksOneFrameAheadAndTheHintsFollowTheCard) {
    start(orderedDeck());
    PlayingCard* card = play(0)->topCard(false);
    ASSERT_TRUE(arrowOn(game->playStackViews, 0)) << "the next-card arrow marks play card 0";
    EXPECT_FALSE(arrowOn(game->playStackViews, 1));

    // Held over hand 1: its arrow and spotlight show, the next-card arrow is off.
    hold(screenOf(card), handPoint(1));
    run(0.1f);
    EXPECT_TRUE(game->isDraggingCard());
    EXPECT_TRUE(arrowOn(game->tableStackViews, 1));
    EXPECT_TRUE(game->tableStackViews[1]->spotlightActive);
    for (int i : {0, 2, 3}) EXPECT_FALSE(arrowOn(game->tableStackViews, i)) << i;
    EXPECT_FALSE(arrowOn(game->playStackViews, 0));
    EXPECT_EQ(game->bestHoverStack(card), hand(1));

    // The look-ahead: a motion toward hand 2 makes it the target before the card gets there.
    const float gap = hand(2)->worldRect().center().x - card->transform().position().x;
    // The velocity equals the whole x distance from the card to the centre of hand 2, so adding it
    // once to the card's position lands on that hand although the card itself still hangs over
    // hand 1.
    game->dragVel = {gap, 0.0f, 0.0f};
    EXPECT_EQ(game->bestHoverStack(card), hand(2));
    // Cleared before the release, or the look-ahead could still point at hand 2 while the test
    // expects the card on hand 1.
    game->dragVel = {};
    release(handPoint(1));
    ASSERT_TRUE(awaitOpen());
    EXPECT_EQ(hand(1)->numCards(), 1);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(game->tableStackViews[static_cast<size_t>(i)]->spotlightActive) << i;
    EXPECT_FALSE(arrowOn(game->playStackViews, 0)) << "play stack 0 is empty";
    EXPECT_TRUE(arrowOn(game->playStackViews, 1)) << "the arrow moves to the card that waits";
}

// Undo holds a single record, and what it restores depends on the placement: the first card of a
// pair only moves back, while the second also has to reverse the reveal and the draw it set off.
TEST_F(PokerGameControllerTest, UndoTakesBackOnePlacementWithWhatItDrewAndTurned) {
    const auto deck = orderedDeck();
    start(deck);
    engine::Button* undo = button("undo");
    ASSERT_TRUE(undo);
    EXPECT_FALSE(undo->interactable());

    // After the first card of a pair only that card returns.
    place(0);
    EXPECT_TRUE(undo->interactable());
    undo->click();
    ASSERT_TRUE(awaitOpen());
    EXPECT_EQ(hand(0)->numCards(), 0);
    EXPECT_EQ(playContents(), deckCards(deck, 5, 2));
    EXPECT_EQ(session().cardsThisStage, 0);
    EXPECT_FALSE(undo->interactable()) << "one level only";

    // After the second: the new pair goes back face down, the two shared cards turn down from
    // the right, and only the second card returns.
    place(0);
    place(1);
    ASSERT_EQ(faceUpShared(), 2);
    undo->click();
    ASSERT_TRUE(awaitOpen());
    run(0.6f);
    EXPECT_EQ(contents(hand(0)), name(*deck[5])) << "the first card of the pair stays";
    EXPECT_EQ(hand(1)->numCards(), 0);
    EXPECT_EQ(contents(play(1)), name(*deck[6]));
    EXPECT_EQ(play(0)->numCards(), 0);
    EXPECT_EQ(faceUpShared(), 0);
    EXPECT_EQ(stock()->numCards(), 45);
    EXPECT_EQ(name(stock()->topCard(false)), name(*deck[7])) << "the next draw is the same pair";
    EXPECT_FALSE(stock()->topCard(false)->faceUp);
    EXPECT_EQ(text(game->drawStackRemain), "45");
    EXPECT_EQ(session().cardsThisStage, 1);

    // Placing again draws the same pair.
    place(1);
    // The undo must put the drawn pair back in its old order, or this second draw would deal other
    // cards than the first one did.
    EXPECT_EQ(playContents(), deckCards(deck, 7, 2));
    // An undo with no record only refreshes the display.
    undo->click();
    // The first click uses up the only record. The second must not reach further back and lift
    // deck[5] off hand 0.
    undo->click();
    run(0.5f);
    EXPECT_EQ(hand(1)->numCards(), 0);
    EXPECT_EQ(contents(hand(0)), name(*deck[5]));
}

TEST_F(PokerGameControllerTest, AStagesLastPlacementCannotBeUndone) {
    start(orderedDeck());
    for (int i = 0; i < 8; ++i) {
        tapHand(i % 4);
        // The eighth tap is not waited for, since waiting would run on through the scoring into
        // the next stage, where the state to check is gone.
        if (i < 7) awaitOpen();
    }
    run(0.1f);
    EXPECT_FALSE(button("undo")->interactable());
    EXPECT_EQ(game->lastAction, PokerGameController::UndoAction::None);
}

TEST_F(PokerGameControllerTest, TheRevealCountsOfBothSchedules) {
    struct Row {
        int placements;
        int plain;
        int threeCardFlop;
    };
    // Each schedule adds up to the five shared cards: 2 + 1 + 1 + 1 and 3 + 1 + 1 + 0. The row
    // with one placement stands for a half-finished pair, which reveals nothing.
    for (const Row& row : {Row{2, 2, 3}, Row{4, 1, 1}, Row{6, 1, 1}, Row{8, 1, 0}, Row{1, 0, 0}}) {
        EXPECT_EQ(PokerGameController::revealCountAfter(row.placements, false), row.plain) << row.placements;
        EXPECT_EQ(PokerGameController::revealCountAfter(row.placements, true), row.threeCardFlop) << row.placements;
    }
}

TEST_F(PokerGameControllerTest, TheBuiltTableHasWhatTheGameReliesOn) {
    start(orderedDeck());
    EXPECT_EQ(poker::pokerSceneFault(*game), "");
    // The reference points into the tip view, so it may be used only until tipView is cleared
    // further down.
    auto& places = game->tipView->pointerPositions;
    places.pop_back();
    EXPECT_NE(poker::pokerSceneFault(*game).find("pairs"), std::string::npos);
    places.pop_back();
    places.pop_back();
    EXPECT_NE(poker::pokerSceneFault(*game).find("at least two"), std::string::npos);
    // pokerSceneFault gives one message at a time. Clearing a view that is already broken takes
    // its fault out of the way, so the next broken part is the one reported.
    game->tipView = nullptr;
    game->pokerSummaryView->handViews.pop_back();
    EXPECT_NE(poker::pokerSceneFault(*game).find("hand row"), std::string::npos);
    game->pokerSummaryView = nullptr;
    game->pokerTimerView->stageChildren.pop_back();
    EXPECT_NE(poker::pokerSceneFault(*game).find("pip"), std::string::npos);
}

namespace {

class PokerTournamentPauseTest : public PokerGameControllerTest {
protected:
    // Set in the constructor, so the table is already in tournament mode when a test calls
    // start().
    PokerTournamentPauseTest() { tourney = true; }
};

}  // namespace

TEST_F(PokerTournamentPauseTest, ClosingThePauseDialogDuringAPlacementWaitsForItsEnd) {
    start(orderedDeck());
    place(0);
    tapHand(1);
    ASSERT_FALSE(game->inputOpen()) << "the pair's reveal and draw run";
    trip();
    ASSERT_TRUE(game->pauseGameDialog->shown) << "a return in tournament mode waits behind the pause dialog";
    game->unpauseGame();
    EXPECT_FALSE(game->inputOpen()) << "the placement still runs";
    ASSERT_TRUE(awaitOpen());
    EXPECT_EQ(session().cardsThisStage, 2);
    // One draw takes the stock from 45 to 43. If closing the dialog had started the placement's
    // end a second time, another pair would be missing.
    EXPECT_EQ(stock()->numCards(), 43) << "one draw of the next pair";
    EXPECT_EQ(play(0)->numCards() + play(1)->numCards(), 2);
    EXPECT_TRUE(game->timeFlowing);
}
