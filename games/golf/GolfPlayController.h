#pragma once

#include <memory>
#include <vector>

#include "cards/game/MoveGameController.h"
#include "cards/table/PlayingCard.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/routine/Sequence.h"
#include "games/golf/GolfSolitaireSolitaireSolver.h"

namespace engine {
class GridLayoutGroup;
class SceneObject;
}  // namespace engine

namespace app {
class AlertDialog;
}  // namespace app

namespace cards {
class CardStack;
}  // namespace cards

namespace golf {

class GolfGameSessionBase;
class GolfStreakView;
class GolfTimerView;

// The play that Golf and TriPeaks share, on the shared controller flow: taps only; a table card
// one rank above or below the waste's top goes onto the waste (King and Ace wrap), raising the
// streak; a tap on the stock turns cards onto the waste and ends the streak; one free cell parks
// the waste's top card; one step of undo for a play or a draw; the end tests after every change;
// and the completion run that scores the stock cards left over. Every way of changing the table,
// the draw and free-cell buttons included, passes the one input gate.
//
// A game gives its table through the steps below: which table card may be played, whether a play
// clears a stack (and how its badge flies), its moveable marks, its deal of the table, and
// whether it has haptics and holds the clock until the first touch.
class GolfPlayController : public cards::MoveGameController {
public:
    // The session in use; the game's takeSession sets it.
    std::shared_ptr<GolfGameSessionBase> game;

    // Set by the scene.
    engine::Ref<GolfTimerView> golfTimerView;
    engine::Ref<GolfStreakView> streakView;
    // Where an undo's score change starts.
    engine::Ref<engine::SceneObject> scoreLabelTransform;
    std::vector<engine::Ref<cards::CardStack>> tableStacks;
    // The first one's rectangle is the table area.
    std::vector<engine::Ref<engine::GridLayoutGroup>> tableStackGrids;
    engine::Ref<cards::CardStack> drawStack;
    engine::Ref<engine::GridLayoutGroup> drawStackGridV;
    engine::Ref<cards::CardStack> wasteStack;
    engine::Ref<cards::CardStack> freeStack;
    // Every card is made here face down and returns here for a new deal.
    engine::Ref<cards::CardStack> dealStack;
    // Where the stock cards left over fly at completion.
    engine::Ref<cards::CardStack> doneStack;
    float gameCompleteDelay = 1.0f;
    float cardRemainDelay = 0.1f;

    GolfSolitaireSolitaireSolver solver;

    // Beside the shared undo record: the play emptied its column, and the streak before a draw.
    bool undoStackCleared = false;
    int undoStreakCount = 0;

    GolfPlayController();

    // --- card input: every touch is a tap ---
    bool tapCard(cards::PlayingCard* card) override;
    static bool canPairCards(const cards::PlayingCard* c1, const cards::PlayingCard* c2);

    // --- the stock, the waste and the free cell ---
    // num <= 0 draws the session's count; false for an empty stock. Asks no gate: its callers do.
    bool requestDrawCards(int num);
    // Returns the cards moved.
    int drawCards(int num);
    // The scene's buttons.
    void requestDrawCardButton();
    void requestToggleWasteFree();
    void moveWasteCardToFree(cards::PlayingCard* card);
    void moveFreeCardToWaste(cards::PlayingCard* card);

    // --- plays and the end ---
    void solveCard(cards::PlayingCard* card);
    void solveCardRemain(cards::PlayingCard* card);
    engine::Sequence solveRemainCards();
    // The tint of the cards that may be played.
    virtual void updateCardsMoveable() = 0;
    // The end tests, once per game.
    void updateSolver();
    void updateCardsMoved();

    // --- undo: the shared record ---
    void undoTrackClear() override { clearRecord(); }
    void undoTrackDraw(int cards);
    void undoTrackSolveCard(cards::PlayingCard* card);
    void undoTrackSolveStack() { undoStackCleared = true; }

    // The stack index of a table stack, -1 for any other pile.
    int tableIndexOf(const cards::CardStack* stack) const;

    void timeout() override;
    void saveGame() override;

protected:
    // --- the game's own steps ---

    // Whether the top card of table stack `index` may be played onto the waste.
    virtual bool cardPlayable(int index, const cards::PlayingCard& card) const = 0;
    // Whether a play from table stack `index` clears it, asked once the card has left.
    virtual bool playClearsStack(int index) const = 0;
    // The clear badge of stack `index` moves in from the table's edge.
    virtual bool stackBonusSideMove(int /*index*/) const { return false; }
    // The table's own show of a cleared stack.
    virtual void stackClearEffect(int /*index*/) {}
    virtual bool haptics() const { return true; }
    // Whether the clock waits for the first tap after the deal.
    virtual bool holdsClockUntilFirstInput() const { return true; }
    // The table's part of the deal, from the deal pile.
    virtual engine::Sequence dealTable() = 0;
    // The spacing of the table grids for a card width w of the controller's width W at share p.
    virtual engine::Vec2 gridSpacing(float W, float p, float w) const = 0;
    // The piles whose rectangle becomes exactly one card.
    virtual std::vector<cards::CardStack*> oneCardPiles() const = 0;

    // --- shared steps of the flow ---
    void makeModels() override;
    void prepareFirstFrame() override;
    void prepareDeck() override;
    void addGameParameters(const app::MultiplayerModel::MatchRules& rules) override;
    void computeCardSize() override;
    void resetAllCards() override;
    void playDealMusic() override;
    void resetDealState() override;
    engine::Sequence dealSequence() override;
    float scoreTimeBonus(int reasonCode) override;
    int bonusCardScore() const override;

    cards::CardStack* dealPile() override { return dealStack.get(); }
    std::vector<cards::CardStack*> fadingPiles() override;

    void impact(app::AudioModel::Impact which) const;

    // --- the game's part of undo ---
    // An undone play takes its card and its streak step back.
    void beforeUndo(cards::MoveKind kind) override;
    void afterUndo(cards::MoveKind kind) override;
    cards::CardStack* stockPile() override { return drawStack.get(); }
    cards::CardStack* wastePile() override { return wasteStack.get(); }
    UndrawStyle undrawStyle() const override { return {.ccw = false, .bottomSorted = true}; }

private:
    void refuseTap(cards::PlayingCard* card);
    // A park or a return: neither scores nor runs the end tests, and neither can be undone.
    void moveOneCard(cards::PlayingCard* card, cards::CardStack* to);
    engine::Sequence endAfterNoMoves();
};

}  // namespace golf
