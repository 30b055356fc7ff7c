/*
 * Checks the controller's rules on known tables: dealing, drawing and recycling, taps, drags,
 * undo, the automatic finish and the match deal. Tests start from a fixed deck or lay out their
 * own piles with arrange, then act through the controller's methods or through simulated touches.
 * Moves change the piles and the score at once while cards travel later, so run comes between an
 * action and any check or further action that needs the cards at rest. The match tests load the
 * scene without a fixed deck, so that its own shuffle is what they compare.
 */
#include "games/klondike/SolitaireGameController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/game/GameTimerView.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "tests/games/klondike/KlondikeTable.h"
#include "tests/support/Flick.h"

using namespace klondike_testing;
using Action = SolitaireGameController::UndoAction;
using engine::Vec3;

namespace {

class SolitaireGameControllerTest : public KlondikeTable {};

// Lists a pile bottom first, with a star after each face-down card. The names carry the value
// without the suit, as in "2*" and "A", so a test that cares about the suit must look at the card
// itself.
std::vector<std::string> namesOf(const CardStack* pile) {
    std::vector<std::string> names;
    for (const auto& c : pile->cards) names.push_back(c->model->ToString() + (c->faceUp ? "" : "*"));
    return names;
}

}  // namespace

TEST_F(SolitaireGameControllerTest, TheDealLaysTheDeckOutColumnByColumnWithOnlyTheTopsFaceUp) {
    start();
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table(i)->numCards(), i + 1);
        // Column i holds i + 1 cards and all but the last are face down, so the first column has
        // none down and the seventh has six.
        EXPECT_EQ(table(i)->numCardsDown(), i);
        EXPECT_TRUE(table(i)->topCard()->faceUp);
    }
    EXPECT_EQ(game->drawStack->numCards(), 24);
    EXPECT_EQ(game->drawStack->numCardsUp(), 0);
    // These values follow from the winning deck: its seventh column runs from the Seven of Clubs
    // down to the Ace, and its stock is listed from the Eights up, which puts a King on top.
    EXPECT_EQ(table(6)->topCard()->model->val, Value::Ace);
    EXPECT_EQ(table(2)->topCard()->model->val, Value::Seven);
    EXPECT_EQ(table(2)->topCard()->model->suit, Suit::Diamonds);
    EXPECT_EQ(game->drawStack->topCard()->model->val, Value::King);
    EXPECT_EQ(text(game->drawStackCost), "3 free");
    EXPECT_EQ(text(game->drawStackCostLabel), "draws");
    EXPECT_FALSE(game->undoBtn->interactable());
}

TEST_F(SolitaireGameControllerTest, DrawingTurnsTheSessionsCountAndUndoPutsThemBack) {
    start();
    arrange({{down(Value::Two, Suit::Hearts), up(Value::King, Suit::Hearts)}});
    // Two left in the stock: draw three turns two.
    while (game->drawStack->numCards() > 2) game->drawStack->topCard(true);
    // The cards were taken off the pile directly, so the stock has to be laid out again before the
    // draw.
    game->drawStack->updateCards(0, false);
    game->requestDrawCards(0);
    EXPECT_EQ(game->wasteStack->numCards(), 2);
    EXPECT_EQ(game->wasteStack->numCardsUp(), 2);
    EXPECT_EQ(game->lastAction, Action::DrawCards);
    run(0.3f);
    game->undoLastAction();
    EXPECT_EQ(game->wasteStack->numCards(), 0);
    EXPECT_EQ(game->drawStack->numCards(), 2);
    EXPECT_EQ(game->lastAction, Action::None);
    EXPECT_FALSE(game->undoBtn->interactable());
}

TEST_F(SolitaireGameControllerTest, RecyclesAreFreeThreeTimesThenCostAndUndoGivesTheCostBack) {
    struct Step {
        const char* cost;
        const char* unit;
        float score;
    };
    start();
    // With `false` the unnamed cards go to the done pile instead of the stock. The stock is then
    // empty and the first request is already a recycle.
    arrange({{up(Value::King, Suit::Hearts)}}, {up(Value::Two, Suit::Clubs), up(Value::Three, Suit::Clubs)},
            {}, false);
    game->game->score = 30.0f;
    // Each row is the state after one recycle. The first three are free and leave the score at 30,
    // and the third already shows the price of the next. The fourth pays it, so 30 - 20 = 10.
    const std::vector<Step> after = {{"2 free", "draws", 30.0f},
                                     {"1 free", "draw", 30.0f},
                                     {"20", "points", 30.0f},
                                     {"20", "points", 10.0f}};
    for (const Step& s : after) {
        SCOPED_TRACE(s.cost);
        game->requestDrawCards(0);  // the stock is empty: the waste turns back
        run(0.3f);
        EXPECT_EQ(game->wasteStack->numCards(), 0);
        EXPECT_EQ(text(game->drawStackCost), s.cost);
        EXPECT_EQ(text(game->drawStackCostLabel), s.unit);
        EXPECT_FLOAT_EQ(game->game->score, s.score);
        game->requestDrawCards(0);  // and is drawn again
        run(0.3f);
        EXPECT_EQ(game->drawStack->numCards(), 0);
    }
    game->requestDrawCards(0);
    run(0.3f);
    // This fifth recycle costs 20 with 10 points left, and the score stops at 0 instead of going
    // to -10.
    EXPECT_FLOAT_EQ(game->game->score, 0.0f) << "a cost never takes the score below 0";
    game->undoLastAction();
    // Undo returns the 10 points actually lost and not the full price of 20, so the score is the
    // same as before the recycle.
    EXPECT_FLOAT_EQ(game->game->score, 10.0f);
    EXPECT_EQ(game->game->redraws, 4);
    EXPECT_EQ(game->wasteStack->numCards(), 2);
    EXPECT_EQ(game->drawStack->numCards(), 0);
}

TEST_F(SolitaireGameControllerTest, ARestartPutsTheWasteBackIntoTheStockFaceDown) {
    start();
    game->requestDrawCards(0);
    run(0.3f);
    game->requestDrawCards(0);
    run(0.3f);
    // Two draws of three, all face up, so the restart has turned cards to put back.
    ASSERT_EQ(game->wasteStack->numCards(), 6);
    ASSERT_EQ(game->wasteStack->numCardsUp(), 6);
    game->confirmEndGame(SolitaireGameController::endManual);
    run(1.0f);
    // No time passes before the next two checks, so they see the reset itself and not the result
    // of the finished deal.
    game->startNewGame();
    EXPECT_EQ(game->wasteStack->numCards(), 0);
    EXPECT_EQ(game->drawStack->numCardsUp(), 0)
        << "no stock card lies face up once the restart has begun its deal";
    dealt();
    EXPECT_EQ(game->drawStack->numCards(), 24);
    EXPECT_EQ(game->drawStack->numCardsUp(), 0);
}

TEST_F(SolitaireGameControllerTest, TapRules) {
    start();
    // The third column is empty on purpose: one King must ignore it because it already lies at the
    // bottom of a column, and the other must take it from the waste.
    arrange({{down(Value::Two, Suit::Hearts), up(Value::Nine, Suit::Clubs), up(Value::Eight, Suit::Hearts)},
             {up(Value::King, Suit::Spades)},
             {},
             {up(Value::Three, Suit::Diamonds)}},
            {up(Value::King, Suit::Diamonds)}, {{up(Value::Ace, Suit::Hearts)}});
    struct Case {
        const char* name;
        Value v;
        Suit s;
        bool moved;
        const char* endsOn;
    };
    // The cases share one table and run in order. The King that moves comes last because it fills
    // the empty column that the King before it has to leave alone.
    for (const Case& c : {
             Case{"a face-up card under others", Value::Nine, Suit::Clubs, false, "table0"},
             Case{"a King at the bottom of a column stays, with another column empty", Value::King,
                  Suit::Spades, false, "table1"},
             Case{"a top card nothing takes shakes", Value::Three, Suit::Diamonds, false, "table3"},
             Case{"a King on the waste goes to the first empty column", Value::King, Suit::Diamonds, true,
                  "table2"},
         }) {
        SCOPED_TRACE(c.name);
        PlayingCard* target = card(c.v, c.s);
        const float score = game->game->score;
        EXPECT_EQ(game->tapCard(target), c.moved);
        EXPECT_EQ(target->parentStack->sceneObject().name(), c.endsOn);
        if (!c.moved) {
            EXPECT_FLOAT_EQ(game->game->score, score);
        }
        // Lets a shake or a flight end before the next card is tapped.
        run(0.4f);
    }
    EXPECT_EQ(card(Value::Three, Suit::Diamonds)->state, PlayingCard::CardState::Static) << "the shake ends";
}

TEST_F(SolitaireGameControllerTest, AMoveThatUncoversACardTurnsItUpForPointsAndUndoTurnsItBack) {
    start();
    arrange({{down(Value::Two, Suit::Hearts), up(Value::Ace, Suit::Clubs)}});
    // Starting from 5 instead of 0 shows that undo restores the earlier score and does not merely
    // clear it.
    game->game->score = 5.0f;
    ASSERT_TRUE(game->tapCard(card(Value::Ace, Suit::Clubs)));
    EXPECT_EQ(home(0)->numCards(), 1);
    EXPECT_TRUE(card(Value::Two, Suit::Hearts)->faceUp);
    EXPECT_FLOAT_EQ(game->game->score, 5.0f + 100.0f + 20.0f) << "the Ace from a column, and the card turned";
    EXPECT_TRUE(game->undoBtn->interactable());
    run(0.5f);
    game->undoLastAction();
    run(0.5f);
    EXPECT_FLOAT_EQ(game->game->score, 5.0f);
    // The Two is face down again under the Ace, so undo has reversed the turn as well as the move.
    EXPECT_EQ(namesOf(table(0)), (std::vector<std::string>{"2*", "A"}));
    EXPECT_EQ(home(0)->numCards(), 0);
}

TEST_F(SolitaireGameControllerTest, TurningAFaceDownTopByTapScoresAndCannotBeUndone) {
    start();
    arrange({{up(Value::Nine, Suit::Clubs)}, {down(Value::Five, Suit::Hearts)}},
            {up(Value::Two, Suit::Spades)});
    // Gives undo something to hold, so that the checks at the end can show the turn clearing it.
    game->requestDrawCards(0);
    ASSERT_EQ(game->lastAction, Action::DrawCards);
    run(0.3f);
    // Clears the points so far, so that the 20 below can come from the turn alone.
    game->game->score = 0.0f;
    // The result is false although the card turns over, because no card changed its pile.
    EXPECT_FALSE(game->tapCard(card(Value::Five, Suit::Hearts)));
    EXPECT_TRUE(card(Value::Five, Suit::Hearts)->faceUp);
    EXPECT_FLOAT_EQ(game->game->score, 20.0f);
    EXPECT_EQ(game->lastAction, Action::None);
    EXPECT_FALSE(game->undoBtn->interactable());
}

TEST_F(SolitaireGameControllerTest, DropsFollowThePlacementRulesAndARunNeverGoesHome) {
    start();
    // The cases run on this one table in order. The Ace has to come back to its column in the
    // second case so that the third can take it home.
    arrange({{up(Value::Ace, Suit::Spades)},
             {up(Value::Nine, Suit::Clubs), up(Value::Eight, Suit::Hearts)},
             {up(Value::Ten, Suit::Diamonds)},
             {up(Value::Ten, Suit::Spades)}},
            {}, {{}, {}, {}, {}});
    struct Case {
        const char* name;
        Value v;
        Suit s;
        int toTable;  // -1: the first foundation
        const char* endsOn;
    };
    for (const Case& c : {
             Case{"a run onto a card one higher of the other colour", Value::Nine, Suit::Clubs, 2, "table2"},
             Case{"a card onto the same colour goes back", Value::Ace, Suit::Spades, 3, "table0"},
             Case{"a single Ace goes home", Value::Ace, Suit::Spades, -1, "foundation0"},
         }) {
        SCOPED_TRACE(c.name);
        PlayingCard* moving = card(c.v, c.s);
        // A foundation may be empty and have no top card to aim at, so the drop goes to the pile
        // itself. For a column the target is its last card.
        const engine::Vec2 to = c.toTable < 0 ? screenOf(home(0)) : screenOf(table(c.toTable)->topCard());
        drag(grab(moving), to);
        run(0.6f);
        EXPECT_EQ(moving->parentStack->sceneObject().name(), c.endsOn);
        EXPECT_EQ(moving->state, PlayingCard::CardState::Static);
        EXPECT_FALSE(game->isDraggingCard());
    }
    EXPECT_EQ(namesOf(table(2)), (std::vector<std::string>{"10", "9", "8"}));

    arrange({{up(Value::Two, Suit::Hearts), up(Value::Ace, Suit::Hearts)}}, {}, {});
    // A run of two (not a sequence down, so only its top is lifted), then the Ace alone.
    drag(grab(card(Value::Two, Suit::Hearts)), screenOf(home(0)));
    run(0.6f);
    EXPECT_EQ(home(0)->numCards(), 0) << "nothing lifted from under a card that is not its run";
}

// A flick's first move may already lie over the card beneath the one pressed, a card that could
// be lifted with its run: the pressed card is still the one that moves.
TEST_F(SolitaireGameControllerTest, AQuickFirstStepOntoTheCardBeneathStillMovesThePressedCard) {
    start();
    // The long column alternates in colour all the way down, so any card in it could be lifted
    // with those on top of it. The black Nine in the second column can take the red Eight.
    arrange({{up(Value::King, Suit::Spades), up(Value::Queen, Suit::Hearts), up(Value::Jack, Suit::Clubs),
              up(Value::Ten, Suit::Diamonds), up(Value::Nine, Suit::Clubs), up(Value::Eight, Suit::Hearts)},
             {up(Value::Nine, Suit::Spades)}});
    PlayingCard* eight = card(Value::Eight, Suit::Hearts);
    const engine::Vec2 from = grab(eight);
    const engine::Vec2 step = from + engine::Vec2{0.0f, 40.0f};
    const PlayingCard* neighbour = testing_support::cardUnder(t, step);
    // Confirms that the first step really lands on another card of the same column. Otherwise the
    // flick would pass without testing which card is picked.
    ASSERT_TRUE(neighbour && neighbour != eight && neighbour->parentStack.get() == table(0))
        << "the first step lies over a card beneath the Eight";
    const engine::Vec2 to = screenOf(table(1)->topCard());
    // The path goes from the pressed point onto the neighbour, then halfway to the target and onto
    // it, so the drag begins over the wrong card.
    testing_support::flick(t, from, {step, (step + to) * 0.5f, to});
    run(1.0f);
    EXPECT_EQ(namesOf(table(1)), (std::vector<std::string>{"9", "8"}));
    EXPECT_EQ(table(0)->numCards(), 5);
}

// The lane below a column's last card counts as the column: a run let go there, off the last
// card, lands on it.
TEST_F(SolitaireGameControllerTest, ARunLetGoJustBelowAColumnsLastCardLandsOnIt) {
    // The distances are in card heights below the Ten's centre: one just past its lower edge,
    // which lies at 0.5, and one far down the empty lane.
    for (const float below : {0.8f, 2.5f}) {
        SCOPED_TRACE(below);
        start();
        arrange(
            {{up(Value::Ten, Suit::Diamonds)},
             {},
             {},
             {up(Value::Nine, Suit::Clubs), up(Value::Eight, Suit::Hearts), up(Value::Seven, Suit::Spades)}});
        const PlayingCard* ten = table(0)->topCard();
        // The Nine is held by its top strip, so its upper edge stays below the Ten's lower one.
        drag(grab(card(Value::Nine, Suit::Clubs)),
             screenOf(ten->getPosition() - engine::Vec3{0.0f, game->cardH * below, 0.0f}));
        run(0.8f);
        EXPECT_EQ(namesOf(table(0)), (std::vector<std::string>{"10", "9", "8", "7"}));
        EXPECT_EQ(table(3)->numCards(), 0);
    }
}

TEST_F(SolitaireGameControllerTest, ADragUnderWayIsDroppedBeforeTheStockIsDrawn) {
    start();
    PlayingCard* ace = card(Value::Ace, Suit::Clubs);
    // Picks the card up through the controller, with no touch behind it, so the draw request is
    // what ends the drag.
    ASSERT_TRUE(game->pickupCard(ace, false));
    ASSERT_TRUE(game->isDraggingCard());
    run(0.4f);  // past the tap window: a quicker return counts as a tap
    game->requestDrawCards(0);
    EXPECT_FALSE(game->isDraggingCard());
    EXPECT_EQ(game->wasteStack->numCards(), 3);
    run(0.6f);
    // The pile is checked after a wait, when the dropped card has had time to return to the column
    // it came from.
    EXPECT_EQ(ace->parentStack.get(), table(6));
}

TEST_F(SolitaireGameControllerTest, TheFinishStartsOnlyOnAnEmptyStockAndIgnoresColors) {
    start();
    // Columns falling in value but not alternating in color, a waste with two equal values.
    arrange({{up(Value::King, Suit::Hearts), up(Value::Queen, Suit::Diamonds)}},
            {up(Value::Five, Suit::Clubs), up(Value::Five, Suit::Spades)});
    game->updateSolver();
    EXPECT_FALSE(game->gameSolving) << "cards still in the stock";

    // Everything home to the Fours (the red Fives too), a column per suit from King to Six, and
    // two Fives on the waste.
    std::vector<Pile> homes(4);
    std::vector<Pile> columns(7);
    for (Suit s : {Suit::Clubs, Suit::Diamonds, Suit::Hearts, Suit::Spades}) {
        const bool red = s == Suit::Diamonds || s == Suit::Hearts;
        // The red suits are home to the Five and the black ones to the Four, which makes 18 cards.
        // With 32 in the columns and two on the waste that is all 52, so the stock is empty.
        for (int v = 1; v <= (red ? 5 : 4); ++v)
            homes[static_cast<size_t>(s)].push_back(up(static_cast<Value>(v), s));
        for (int v = 13; v >= 6; --v) columns[static_cast<size_t>(s)].push_back(up(static_cast<Value>(v), s));
    }
    const Pile waste = {up(Value::Five, Suit::Clubs), up(Value::Five, Suit::Spades)};
    arrange(columns, waste, homes);
    ASSERT_EQ(game->drawStack->numCards(), 0);
    game->updateSolver();
    ASSERT_TRUE(game->gameSolving);
    EXPECT_FALSE(game->isInputActive());
    EXPECT_FALSE(game->timeFlowing);
    // No time has passed since updateSolver, so the first card is sent within that call and the
    // others follow as time runs.
    EXPECT_EQ(card(Value::Five, Suit::Spades)->parentStack->type, CardStack::StackType::Foundation)
        << "the upper of the two Fives goes first";
    EXPECT_EQ(card(Value::Five, Suit::Clubs)->parentStack.get(), game->wasteStack.get());
    run(0.06f);
    EXPECT_EQ(card(Value::Five, Suit::Clubs)->parentStack->type, CardStack::StackType::Foundation);
    run(0.06f);
    EXPECT_EQ(card(Value::Six, Suit::Clubs)->parentStack->type, CardStack::StackType::Foundation)
        << "then the Sixes, suit by suit";
    // The Six of Clubs has gone and the Six of Diamonds has not, which shows that cards leave one
    // at a time.
    EXPECT_EQ(card(Value::Six, Suit::Diamonds)->parentStack->type, CardStack::StackType::Table);
    EXPECT_FALSE(game->gameDone);
    // Three of the 34 cards have been sent by now, and this wait covers the other 31 up to the
    // Kings.
    run(1.6f);
    EXPECT_TRUE(game->gameDone) << "the summary opens once the Kings are home";
    run(4.0f);
    EXPECT_EQ(game->doneStack->numCards(), 52) << "every card thrown to the done pile";
    EXPECT_TRUE(game->gameDone);
    EXPECT_EQ(text(summary()->windowTitle), "Game Complete");
    EXPECT_FLOAT_EQ(game->game->scoreFromTime, game->timeNow * 4.0f) << "the bonus counts all 52 cards";
}

namespace {

class SolitaireMatchDealTest : public SolitaireGameControllerTest {
protected:
    // Turns the match on before start loads the scene, so the deal comes from the match the test
    // has begun.
    SolitaireMatchDealTest() { tourney = true; }

    // What the table shows after the deal: every column bottom first, then the stock.
    std::string layout() const {
        std::string out;
        for (int i = 0; i < 7; ++i) {
            for (const std::string& name : namesOf(table(i))) out += name + " ";
            out += "| ";
        }
        for (const std::string& name : namesOf(game->drawStack.get())) out += name + " ";
        return out;
    }
};

}  // namespace

TEST_F(SolitaireMatchDealTest, TwoPlayersOfOneMatchGetTheSameDeal) {
    const platform::MatchInfo match{"m", "Match", 4242, {}, false, std::nullopt, 10};
    std::vector<std::string> deals;
    for (int player = 0; player < 2; ++player) {
        // Each player gets a new platform and a newly loaded scene, so the match details are what
        // the two deals have in common.
        fake = std::make_shared<platform::FakeTourney>();
        platform::TourneyPlatform::install(fake);
        fake->beginMatch(match);
        // An empty deck leaves the scene's own shuffle in place. The default winning deck would
        // make every deal equal and the comparison pointless.
        start(klondike::solitaireSceneName, {});
        deals.push_back(layout());
    }
    EXPECT_EQ(deals[0], deals[1]);
    fake = std::make_shared<platform::FakeTourney>();
    platform::TourneyPlatform::install(fake);
    fake->beginMatch({"n", "Other", 4243, {}, false, std::nullopt, 10});
    start(klondike::solitaireSceneName, {});
    EXPECT_NE(layout(), deals[0]) << "another match, another deal";
}

TEST_F(SolitaireGameControllerTest, TheLayoutOperationsNothingCallsScaleAndLayOutTheTable) {
    start();
    const float width = table(0)->getCardSize().x;
    // The sizes are fields that the rescale calls read, so they have to change before the call.
    game->cardW *= 0.5f;
    game->cardH *= 0.5f;
    game->rescaleAllCards();
    EXPECT_NEAR(table(0)->getCardSize().x, width * 0.5f, 0.01f);
    EXPECT_NEAR(game->drawStack->getCardSize().x, width * 0.5f, 0.01f) << "the stock too";
    game->cardW *= 2.0f;
    game->cardH *= 2.0f;
    // Rescales one column after the sizes are doubled back, so its width must return to the value
    // measured at the start.
    game->rescaleCardStack(table(0));
    EXPECT_NEAR(table(0)->getCardSize().x, width, 0.01f);

    PlayingCard* top = table(3)->topCard();
    Vec3 slot, rot;
    ASSERT_TRUE(table(3)->cardPosition(top, slot, rot));
    // Moves the card 200 units to the right of its slot without telling the pile, so that
    // updateCardStacks has something to put right.
    top->transform().setPosition(slot + Vec3{200.0f, 0.0f, 0.0f});
    game->updateCardStacks();
    run(1.0f);
    EXPECT_NEAR(top->transform().position().x, slot.x, 0.5f) << "the card is back in its slot";

    // Cards lifted from a column and cards dropped on it are both parented to the in-play panel.
    EXPECT_EQ(game->pickupStack(table(0)), &game->inPlayPanel->transform());
    EXPECT_EQ(game->dropStack(table(0)), &game->inPlayPanel->transform());
    game->adjustLayoutForBanner(true);
    EXPECT_EQ(game->sceneObject().rectTransform()->offsetMax().y, 0.0f) << "this build shows no banner";
}
