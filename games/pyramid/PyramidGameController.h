#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "cards/game/DragGameController.h"
#include "cards/table/PlayingCard.h"
#include "engine/core/Ref.h"
#include "engine/routine/Sequence.h"
#include "games/pyramid/PyramidRules.h"
#include "games/pyramid/PyramidSolitaireSolver.h"

namespace engine {
class GridLayoutGroup;
}  // namespace engine

namespace app {
class AlertDialog;
}  // namespace app

namespace cards {
class CardStack;
}  // namespace cards

namespace pyramid {

class PyramidGameSession;
class PyramidScoringKeyView;

// Pyramid on the shared drag-game flow: 28 cards face up in seven rows, a stock drawn onto a
// waste and recycled (free a set number of times, then for points), holding cells that park
// single cards, and clears of a King alone or two free cards adding up to 13, by two taps or by
// dragging one onto the other. One step of undo. Once the pyramid is empty the cards left over
// are thrown off for points and the summary follows.
class PyramidGameController : public cards::DragGameController {
public:
    static inline engine::Ref<PyramidGameController> instance;

    std::shared_ptr<PyramidGameSession> solGame;

    // Set by the scene.
    std::array<engine::Ref<cards::CardStack>, pyramidPiles> tableStacks;
    engine::Ref<cards::CardStack> drawStack;
    engine::Ref<cards::CardStack> wasteStack;
    // The holding cells; each parks one card.
    std::vector<engine::Ref<cards::CardStack>> foundationStacks;
    engine::Ref<cards::CardStack> doneStack;
    engine::Ref<PyramidScoringKeyView> scoreKey;
    engine::Ref<engine::SceneObject> scoreLabelTransform;
    // One grid per row of the pyramid, and the stock's; optional.
    std::vector<engine::Ref<engine::GridLayoutGroup>> tableStackGrids;
    engine::Ref<engine::GridLayoutGroup> drawStackGridV;
    float throwCardDelay = 0.1f;

    PyramidSolitaireSolver<cards::CardStack> solver;

    engine::Ref<cards::PlayingCard> selectedCard;
    // A drag is under way and its drop target is highlighted.
    bool showHighlight = false;

    PyramidGameController() { solveCardDelay = 0.1f; }

    // --- the stock and the waste ---
    // num <= 0 draws the session's count; an empty stock recycles the waste.
    void requestDrawCards(int num);
    int drawCards(int num);
    void redrawWasteCards(bool animated);

    // --- card input and pairing ---
    bool tapCard(cards::PlayingCard* card) override;
    bool pickupCard(cards::PlayingCard* card, bool forced) override;
    void dropCard(cards::PlayingCard* card, bool onlyToParent) override;
    void selectCard(cards::PlayingCard* card);
    static bool canPairCards(const cards::PlayingCard* c1, const cards::PlayingCard* c2);
    bool foundationStackOpen(const cards::PlayingCard* card) const;
    // On the done pile: out of play, it takes no tap and no pick-up.
    bool cleared(const cards::PlayingCard* card) const;
    cards::CardStack* bestHoverStack(cards::PlayingCard* card, bool checkFoundation, bool allowAdjacentDrop);
    void updateHighlights();
    void clearAllHighlights(const cards::PlayingCard* except);
    void pairCards(cards::PlayingCard* c1, cards::PlayingCard* c2, bool collide);
    void moveCardsDone(cards::PlayingCard* c1, cards::PlayingCard* c2, float cardDelay);
    void moveCardsDoneCollide(cards::PlayingCard* c1, cards::PlayingCard* c2);
    void moveCardsDoneAdjacent(cards::PlayingCard* c1, cards::PlayingCard* c2);
    void moveStack(cards::CardStack* moved, cards::CardStack* from, cards::CardStack* to, float cardDelay) {
        moveRun(moved, from, to, cardDelay > 0.0f ? cardDelay : dropCardDelay);
    }

    // --- the table after each change ---
    void updateCardsMoved();
    void updateCardsMoveable();
    void updateSolver();
    void updateSolvedCards();
    // The pyramid pile index of a pile; -1 for any other pile.
    int pyramidIndexOf(const cards::CardStack* stack) const;
    bool isPyramidCardFree(int index) const;

    // --- undo: the shared record ---
    void undoTrackClear() override { clearRecord(); }
    void undoTrackDraw(int cards) { recordDraw(cards); }
    void undoTrackRedraw() { recordRedraw(); }
    void undoTrackMoveCardDone(cards::PlayingCard* c1, cards::PlayingCard* c2) { recordClear(c1, c2); }
    void undoTrackMoveStack(cards::CardStack* moved, cards::CardStack* from, cards::CardStack* to) {
        recordRun(moved, from, to, false);
    }
    // One card recorded as a MoveStack step; no move of this game records one.
    void undoTrackMoveCard(cards::PlayingCard* moved, cards::CardStack* from, cards::CardStack* to) {
        recordMove({moved}, from, to, false);
    }

    // --- the deal and the clear-out ---
    engine::Sequence dealFromDrawStack();
    engine::Sequence solveToFoundation();
    void solveCardToFoundation(cards::PlayingCard* card);

protected:
    void publishInstance() override { instance = this; }
    void takeSession() override;
    void makeModels() override;
    std::string gameMode() const override { return "pyramid"; }
    const RecordKeys& recordKeys() const override;
    void prepareDeck() override;
    void addGameParameters(const app::MultiplayerModel::MatchRules& rules) override;
    void computeCardSize() override;
    void spawnCards() override;
    void resetAllCards() override;
    void playDealMusic() override;
    engine::Sequence dealSequence() override { return dealFromDrawStack(); }
    float scoreTimeBonus(int reasonCode) override;
    int bonusCardScore() const override;
    void onFrame() override;

    cards::CardStack* dealPile() override { return drawStack.get(); }
    std::vector<cards::CardStack*> dropCandidates(cards::PlayingCard* card) override;
    void moveDraggedCards(cards::PlayingCard* card, cards::CardStack* source,
                          cards::CardStack* target) override;
    void afterDrop() override;
    std::vector<cards::CardStack*> fadingPiles() override;
    // The stock, the pyramid and the holding cells, re-placed without animation.
    LayoutPiles layoutPiles() override;

    // --- the game's part of undo ---
    // An undone clear takes back its count of clears.
    void beforeUndo(cards::MoveKind kind) override;
    void announceUndoMove(int cards, cards::CardStack* from) override;
    void afterUndo(cards::MoveKind kind) override;
    cards::CardStack* stockPile() override { return drawStack.get(); }
    cards::CardStack* wastePile() override { return wasteStack.get(); }
    float clearReturnDelay() const override { return throwCardDelay; }

private:
    void updateSelectedCard();
    void playClearSound();
    void throwToDone(cards::PlayingCard* card, float delay);
    void showScoreFrom(engine::Vec3 position);
    // Every card in the stock dealt from it again: its origin and a fresh moveable color.
    void claimStockCards();
};

}  // namespace pyramid
