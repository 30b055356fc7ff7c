/*
 * Plays single steps on a tiny card table and checks that the shared controller's one-step undo
 * restores it. TrialMoves fills in the hooks a concrete game supplies, and MoveTableTest wires it
 * to its piles, button, store and input, then waits for the deal to finish. The tests take a text
 * snapshot of the piles and the score, play a step, tap undo and compare snapshots. Time has to
 * run between a step and its undo, since cards in flight keep the input gate shut.
 */
#include "cards/game/MoveGameController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/config/VarnexBuildConfig.h"
#include "app/screens/ScreenTemplates.h"
#include "app/services/Analytics.h"
#include "app/tournament/VarnexTourneyDelegateCommon.h"
#include "cards/game/DragGameController.h"
#include "cards/game/GameSession.h"
#include "cards/table/CardStack.h"
#include "cards/table/CardTemplates.h"
#include "cards/table/PlayingCard.h"
#include "cards/table/VisibleCards.h"
#include "engine/base/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "tests/app/tournament/BridgeFixture.h"
#include "tests/support/UiScene.h"

using cards::Card;
using cards::CardStack;
using cards::MoveKind;
using cards::PlayingCard;

namespace {

// Adds nothing to the base; it only gives takeSession a type of its own to ask for.
class TrialSession : public cards::GameSession {};

// The smallest drag table on the shared step: a column of two face-down cards under two face-up
// ones, an empty column, a stock of three cards and its waste, and a done pile. A card landing
// scores 10 and a card turned by a move 5; what follows an undo is only noted.
class TrialMoves : public cards::DragGameController {
public:
    std::shared_ptr<TrialSession> game;
    engine::Ref<CardStack> deal, column, target, stock, waste, done;
    // Gets one entry for each afterUndo call, MoveKind::None included, so a tap that found nothing
    // to undo shows up here too.
    std::vector<MoveKind> followed;

    // Looks through the six piles of piles() and gives null if none holds the card. The drag and
    // undo stacks are not searched.
    PlayingCard* card(Card::Value value, Card::Suit suit) {
        for (CardStack* pile : piles())
            if (PlayingCard* found = pile->findCard(suit, value)) return found;
        return nullptr;
    }
    // The order here is also the order in which table() prints the piles.
    std::vector<CardStack*> piles() const {
        return {deal.get(), column.get(), target.get(), stock.get(), waste.get(), done.get()};
    }

    // --- the steps a game plays ---
    bool moveLone(PlayingCard* moved) {
        // A lone card travels without a carrying stack, hence the null second argument;
        // moveDraggedCards passes dragStack there instead.
        return playMove(moved, nullptr, moved->parentStack.get(), target.get());
    }
    // A pick-up at `lowest` and a drop onto the empty column.
    void moveRunOf(PlayingCard* lowest) {
        // The pick-up comes first so that the cards lying on `lowest` travel along. The source is
        // read from parentStack afterwards, so that must still name the pile the run came from.
        pickupCard(lowest, true);
        moveDraggedCards(lowest, lowest->parentStack.get(), target.get());
    }
    // The draw is recorded after it happens, because the record is made from what drawToWaste
    // returns.
    void draw() { recordDraw(drawToWaste(stock.get(), waste.get(), 3)); }
    void recycle() {
        // Unlike a draw, a recycle is recorded before the cards move, while the waste still holds
        // them.
        recordRedraw();
        recycleWaste(waste.get(), stock.get(), true, false);
    }
    // A card off the table to the done pile, as a lone King is cleared.
    void clear(PlayingCard* lone) {
        // Recorded while the card still lies in its old pile; the lines below take it out and put
        // it on the done pile.
        recordClear(lone, nullptr);
        for (PlayingCard* c : {lone}) {
            c->parentStack->removeCard(c);
            done->addCard(c, true, true);
            c->dropThrow(done.get(), true, 0.0f, travelLayer(), false, 1.0f);
        }
    }

protected:
    void publishInstance() override {}
    // Takes up the active session if it is a TrialSession, otherwise makes one and installs it as
    // the active one. The fixture clears the active session first, so each test starts with a new
    // one.
    void takeSession() override {
        game = cards::GameSession::activeGameOf<TrialSession>();
        if (!game) {
            game = std::make_shared<TrialSession>();
            cards::GameSession::setActiveGame(game);
        }
        useSession(game);
    }
    std::string gameMode() const override { return "trial"; }
    const RecordKeys& recordKeys() const override {
        // Static because the function returns a reference, which must outlive the call. The first
        // key is the one SetUp writes to the store.
        static const RecordKeys keys{"FTUE_seen", "HIGHSCORE_trial", "TRIAL_"};
        return keys;
    }
    void addGameParameters(const app::MultiplayerModel::MatchRules& rules) override {
        game->readRoundTime(rules);
    }
    // Cards are added bottom first, so the five of clubs ends on top of the deal pile and is the
    // first to be dealt.
    void spawnCards() override {
        using V = Card::Value;
        using S = Card::Suit;
        for (const Card& c : {Card(V::Four, S::Diamonds), Card(V::Three, S::Diamonds),
                              Card(V::Two, S::Diamonds), Card(V::Jack, S::Diamonds),
                              Card(V::Queen, S::Spades), Card(V::King, S::Hearts), Card(V::Five, S::Clubs)}) {
            PlayingCard* made = dealCard(c);
            made->hideFace(false, false, false, 0.0f);
            deal->addCard(made, true);
            made->drop(deal.get(), false, 0.0f, nullptr, false, false);
        }
    }
    // The deal pile is left out: dealSequence has emptied it by the time a game is in play.
    void resetAllCards() override {
        for (CardStack* pile : {column.get(), target.get(), stock.get(), waste.get(), done.get()})
            resetStackCards(pile);
    }
    // Leaves the column, bottom to top, as five and king face down, then queen and jack face up.
    // The stock gets what remains, the two, three and four of diamonds, with the four on top.
    engine::Sequence dealSequence() override {
        // The deal pile's top first: the five and the king face down, the queen and the jack
        // face up on them, the rest the stock.
        for (int k = 0; k < 4; ++k) place(column.get(), k >= 2);
        while (deal->numCards() > 0) place(stock.get(), false);
        // Makes the function a coroutine although it never suspends, so the whole deal is laid out
        // in one go.
        co_return;
    }
    // Zero keeps time out of the score, so the expected totals come from moves and turned cards
    // alone.
    float scoreTimeBonus(int) override { return 0.0f; }
    CardStack* dealPile() override { return deal.get(); }
    std::vector<CardStack*> fadingPiles() override { return {column.get(), target.get(), waste.get()}; }
    std::vector<CardStack*> dropCandidates(PlayingCard*) override { return {target.get()}; }
    // A drop by the player and moveRunOf both come through here, with dragStack as the carrier.
    void moveDraggedCards(PlayingCard* lowest, CardStack* source, CardStack* to) override {
        playMove(lowest, dragStack.get(), source, to);
    }
    // Counted per card, so a run of two earns 20.
    void scoreMovedCard(const Card&, CardStack*, CardStack*) override { game->score += 10.0f; }
    void scoreTurnedCard(CardStack*) override { game->score += 5.0f; }
    void undoTrackClear() override { clearRecord(); }
    void afterUndo(MoveKind kind) override { followed.push_back(kind); }
    CardStack* stockPile() override { return stock.get(); }
    CardStack* wastePile() override { return waste.get(); }

private:
    // Moves the top card of the deal pile to `pile`. The stock loop in dealSequence ends only
    // because each call leaves the deal pile one card shorter.
    void place(CardStack* pile, bool faceUp) {
        PlayingCard* top = deal->topCard(true);
        pile->addCard(top, true);
        top->drop(pile, false, 0.0f, nullptr, false, false);
        if (faceUp) top->showFace(false, false, false, 0.0f);
        top->allowRaycasts(true);
    }
};

class MoveTableTest : public app::test::BridgeFixture {
protected:
    // Global state is set before the controller exists: no active session, the tournament switch
    // off and a fixed wall clock. The piles and other references are then wired inside one batch,
    // ahead of the first step.
    void SetUp() override {
        BridgeFixture::SetUp();
        app::Analytics::resetClassState();
        app::VarnexBuildConfig::Instance().TourneyEnabled = false;
        tourneyOn = false;
        cards::GameSession::setActiveGame(nullptr);
        // Freezes the wall clock 20,000 days after its epoch, so code that reads it gets the same
        // moment throughout a test.
        engine::WallClock::setFixed(engine::WallClock::TimePoint(std::chrono::hours(24 * 20000)));
        ui.engine.store().setInt("FTUE_seen", 1);
        {
            engine::Scene::Batch batch(ui.scene());
            auto& factory =
                ui.rect("factory", {0.0f, 0.0f}, {1.0f, 1.0f}).addComponent<cards::VisibleCards>();
            // The card templates are filled before the controller is added, since dealing makes
            // cards.
            cards::CardTemplates::fill(factory, ui.engine.pictures());
            auto& controllerObject = ui.rect("controller", {270.0f, 480.0f}, {540.0f, 960.0f});
            game = &controllerObject.addComponent<TrialMoves>();
            game->inPlayPanel = &ui.rect("inPlay", {270.0f, 480.0f}, {540.0f, 960.0f});
            game->deal = &pile("deal", {470.0f, 100.0f});
            game->column = &pile("column", {100.0f, 600.0f});
            game->target = &pile("target", {300.0f, 600.0f});
            game->stock = &pile("stock", {100.0f, 850.0f});
            game->waste = &pile("waste", {250.0f, 850.0f});
            // The done pile and the undo stack lie outside the 540 by 960 panel, away from the
            // piles in play.
            game->done = &pile("done", {470.0f, -300.0f});
            game->dragStack = &pile("drag", {270.0f, 300.0f});
            game->undoStack = &pile("undo", {-2000.0f, 0.0f});
            game->undoBtn = &ui.rect("undo", {100.0f, 50.0f}, {80.0f, 40.0f}).addComponent<engine::Button>();
            game->store = &ui.engine.store();
            game->input = &ui.engine.input();
        }
        ui.step();
        // Gives the deal time to finish. The fatal check after it keeps a test from running
        // against a closed input gate, where taps would be refused.
        run(1.0f);
        ASSERT_TRUE(game->isInputActive());
        game->registerFirstInput();
    }
    // Puts back the process-wide state that SetUp changed, so later tests do not inherit the
    // frozen clock, the session or the disabled tournament switch.
    void TearDown() override {
        engine::WallClock::reset();
        cards::GameSession::setActiveGame(nullptr);
        app::VarnexBuildConfig::Instance().TourneyEnabled = true;
        app::Analytics::resetClassState();
        BridgeFixture::TearDown();
    }

    CardStack& pile(const std::string& name, engine::Vec2 at) {
        auto& stack = ui.rect(name, at, {72.0f, 100.0f}).addComponent<CardStack>();
        stack.rule = CardStack::Rule::Random;
        stack.moveable = true;
        return stack;
    }
    // Steps whole frames until the engine clock reaches the end time, so it may overshoot by part
    // of a frame. Zero seconds runs no frame.
    void run(float seconds) {
        const float end = ui.engine.clock().timeSinceSceneLoad() + seconds;
        while (ui.engine.clock().timeSinceSceneLoad() < end) ui.step();
    }
    // Every pile's cards bottom first, each with its face (+ up, - down), and the score.
    std::string table() const {
        // An empty pile prints as its name and a colon, such as "deal: | ". A card stranded in the
        // drag or undo stack would be missing from the text, so comparing snapshots catches that
        // as well.
        std::string out;
        for (CardStack* pile : game->piles()) {
            out += pile->sceneObject().name() + ":";
            for (const auto& c : pile->cards)
                out += " " + c->model->ToString() + c->model->SuitString() + (c->faceUp ? "+" : "-");
            out += " | ";
        }
        return out + "score " + std::to_string(static_cast<int>(game->game->score));
    }
    // The undo button's tap, through the input gate as the scene wires it.
    void tapUndo() {
        // whenOpen wraps the undo in a callable, which is called at once; with the gate shut the
        // undo does not run.
        game->whenOpen([this] { game->undoLastAction(); })();
    }

    // After the deal the jack is the column's top card, with the queen under it and the face-down
    // king under her.
    PlayingCard* jack() { return game->card(Card::Value::Jack, Card::Suit::Diamonds); }
    PlayingCard* queen() { return game->card(Card::Value::Queen, Card::Suit::Spades); }
    PlayingCard* king() { return game->card(Card::Value::King, Card::Suit::Hearts); }

    testing_support::UiScene ui;
    TrialMoves* game = nullptr;
};

// One step of each kind, and what it leaves: undo puts the table and the score back exactly as
// they were before the step, and a second undo finds nothing to take back.
struct StepCase {
    // Serves both as the printed value and as the test name suffix, so it may hold only letters,
    // digits and underscores.
    const char* name;
    std::function<void(TrialMoves&)> play;
    // Expected twice: as lastAction after the step and as the kind passed to afterUndo.
    MoveKind kind;
    // The score the step leaves.
    int score;
};

// Found by GoogleTest through argument-dependent lookup; without it a failing case would be
// printed as raw bytes.
void PrintTo(const StepCase& step, std::ostream* out) { *out << step.name; }

class MoveStepTest : public MoveTableTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(MoveStepTest, UndoTakesBackExactlyTheOneStep) {
    const StepCase& step = GetParam();
    const std::string before = table();
    step.play(*game);
    // Lets the cards land, since the undo below would be refused during their flight.
    run(1.0f);
    ASSERT_EQ(game->lastAction, step.kind);
    EXPECT_TRUE(game->undoBtn->interactable());
    EXPECT_NE(table(), before);
    EXPECT_EQ(static_cast<int>(game->game->score), step.score);

    tapUndo();
    run(1.0f);
    EXPECT_EQ(table(), before);
    EXPECT_EQ(game->lastAction, MoveKind::None);
    EXPECT_FALSE(game->undoBtn->interactable());
    ASSERT_EQ(game->followed, std::vector<MoveKind>{step.kind});

    // The gate is open again, so this tap does reach the controller. It changes nothing on the
    // table, yet afterUndo is still called, with MoveKind::None.
    tapUndo();
    run(1.0f);
    EXPECT_EQ(table(), before) << "only one step is kept";
    EXPECT_EQ(game->followed, (std::vector<MoveKind>{step.kind, MoveKind::None}));
}

// The run of queen and jack earns 2 x 10 for landing plus 5 for the king it uncovers, 25 in all. A
// draw scores nothing, and neither does clear, which never calls the scoring hooks. A recycle
// needs a draw before it and so has its own test.
INSTANTIATE_TEST_SUITE_P(
    Steps, MoveStepTest,
    ::testing::Values(
        StepCase{"LoneCard",
                 [](TrialMoves& g) { g.moveLone(g.card(Card::Value::Jack, Card::Suit::Diamonds)); },
                 MoveKind::MoveStack, 10},
        StepCase{"RunUncoveringAFaceDownCard",
                 [](TrialMoves& g) { g.moveRunOf(g.card(Card::Value::Queen, Card::Suit::Spades)); },
                 MoveKind::MoveStack, 25},
        StepCase{"Draw", [](TrialMoves& g) { g.draw(); }, MoveKind::DrawCards, 0},
        StepCase{"LoneCardCleared",
                 [](TrialMoves& g) { g.clear(g.card(Card::Value::Jack, Card::Suit::Diamonds)); },
                 MoveKind::MoveCardDone, 0}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// The score goes 10 for the jack, then 10 for the queen and 5 for the king, making 25. The undo
// takes back the last 15 and leaves the jack's 10.
TEST_F(MoveTableTest, ALoneCardThatUncoversAFaceDownOneTurnsItAndUndoTurnsItBack) {
    game->moveLone(jack());
    run(1.0f);
    ASSERT_TRUE(game->moveLone(queen())) << "the king under the queen turns";
    run(1.0f);
    EXPECT_TRUE(king()->faceUp);
    EXPECT_TRUE(game->undoMoveFlippedCard);
    tapUndo();
    run(1.0f);
    EXPECT_FALSE(king()->faceUp);
    EXPECT_EQ(queen()->parentStack.get(), game->column.get());
    EXPECT_EQ(jack()->parentStack.get(), game->target.get()) << "the earlier move stays";
    EXPECT_EQ(static_cast<int>(game->game->score), 10);
}

TEST_F(MoveTableTest, ARecycleTakenBackLeavesTheWasteAsItWas) {
    // Three cards are drawn from a stock of three, so the waste then holds the whole stock and the
    // recycle has something to return.
    game->draw();
    run(1.0f);
    const std::string drawn = table();
    game->recycle();
    run(1.0f);
    ASSERT_EQ(game->lastAction, MoveKind::RedrawWaste);
    EXPECT_EQ(game->waste->numCards(), 0);
    tapUndo();
    run(1.0f);
    EXPECT_EQ(table(), drawn);
}

TEST_F(MoveTableTest, AfterANewDealThereIsNothingToUndo) {
    game->moveLone(jack());
    run(1.0f);
    game->startNewGame();
    run(2.0f);
    // An open gate matters here: it shows that the tap below does nothing because the record is
    // empty, not because input was refused.
    ASSERT_TRUE(game->isInputActive());
    const std::string dealt = table();
    EXPECT_EQ(game->lastAction, MoveKind::None);
    tapUndo();
    run(1.0f);
    EXPECT_EQ(table(), dealt);
}

TEST_F(MoveTableTest, AnUndoWhileTheDrawnCardsAreStillFlyingIsRefused) {
    game->draw();
    tapUndo();  // the draw's flight holds the gate shut
    // The refused tap must also leave the record alone, or the later undo would have nothing to
    // take back.
    EXPECT_EQ(game->lastAction, MoveKind::DrawCards);
    run(1.0f);
    EXPECT_EQ(game->waste->numCards(), 3) << "the draw stands";
    tapUndo();
    run(1.0f);
    EXPECT_EQ(game->waste->numCards(), 0) << "once landed, the undo takes it back";
}

}  // namespace
