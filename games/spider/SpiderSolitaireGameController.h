#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cards/game/DragGameController.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "engine/routine/Sequence.h"
#include "games/spider/SpiderSolitaireSolver.h"

namespace engine {
class GridLayoutGroup;
class TextLabel;
class Transform;
}  // namespace engine

namespace app {
class AlertDialog;
}  // namespace app

namespace spider {

class SpiderGameTimerView;
class SpiderSolitaireGameSession;

// One-suit Spider on the shared drag-game flow: eight table piles dealt 30 cards face down and
// one face up on each, a stock of five deals of one card to every pile, runs of one suit moved
// by dragging, completed runs of Ace to King thrown off the table for points, one step of undo,
// and the automatic finish once every pile is a single run and the stock is empty.
class SpiderSolitaireGameController : public cards::DragGameController {
public:
    static inline engine::Ref<SpiderSolitaireGameController> instance;

    std::shared_ptr<SpiderSolitaireGameSession> solGame;
    SpiderSolitaireSolver solver;

    // Set by the scene. The score display is the base's timerView as well.
    engine::Ref<SpiderGameTimerView> spiderTimerView;
    std::vector<engine::Ref<cards::CardStack>> tableStacks;
    // The deal fills the first one.
    std::vector<engine::Ref<cards::CardStack>> drawStacks;
    // Holds every card face down before the deal and after a reset.
    engine::Ref<cards::CardStack> dealStack;
    // Receives the removed runs.
    engine::Ref<cards::CardStack> doneStack;
    engine::Ref<engine::GridLayoutGroup> tableStackGrid;
    engine::Ref<engine::GridLayoutGroup> drawStackGridH;
    engine::Ref<engine::GridLayoutGroup> drawStackGridV;
    // Tall: stackWidthPct limits the card in both directions; wide: the two limits below.
    bool layoutTall = true;
    float stackWidthPctWide = 95.0f;
    float stackHeightPctWide = 22.0f;
    // The spacing of a run's cards thrown to the done pile.
    float throwCardDelay = 0.1f;
    // Optional: the stock deals left.
    engine::Ref<engine::TextLabel> drawsRemainLabel;
    engine::Ref<engine::TextLabel> drawsRemainValue;

    SpiderSolitaireGameController();

    // --- the stock ---
    void requestDrawStack(int stack);
    // Returns the cards dealt.
    int drawCards(int stackIndex);
    void updateDrawsRemaining();
    engine::Sequence dealFromDrawStack();

    // --- input ---
    bool tapCard(cards::PlayingCard* card) override;

    // --- moves ---
    void moveStack(cards::CardStack* moved, cards::CardStack* fromStack, cards::CardStack* toStack,
                   float cardDelay);
    void moveCard(cards::PlayingCard* card, cards::CardStack* fromStack, cards::CardStack* toStack,
                  float delay) {
        moveOne(card, fromStack, toStack, delay);
    }
    void moveStackDone(cards::CardStack* moved, cards::CardStack* fromStack, cards::CardStack* toStack,
                       float cardDelay);
    void flipTopOnStack(cards::CardStack* stack) { turnUncovered(stack); }

    // --- after every change of the table ---
    void updateCardColors();
    void udpateStackMoveable(cards::CardStack* stack);
    void updateSolver();
    void solveStack(cards::CardStack* stack);
    engine::Sequence solveToFoundation();
    void updateCardsMoved();

    // --- undo: the shared record ---
    void undoTrackMoveStack(cards::CardStack* moved, cards::CardStack* fromStack, cards::CardStack* toStack,
                            bool flippedCard) {
        recordRun(moved, fromStack, toStack, flippedCard);
    }
    void undoTrackMoveCard(cards::PlayingCard* moved, cards::CardStack* fromStack, cards::CardStack* toStack,
                           bool flippedCard) {
        recordMove({moved}, fromStack, toStack, flippedCard);
    }
    void undoTrackClear() override { clearRecord(); }

    // --- layout ---
    void updateCardStacks();
    void rescaleCardStack(cards::CardStack* stack);
    void rescaleAllCards();
    engine::Transform* pickupStack(cards::CardStack* stack);
    engine::Transform* dropStack(cards::CardStack* stack);

protected:
    void publishInstance() override;
    void takeSession() override;
    void makeModels() override;
    std::string gameMode() const override { return "spider"; }
    const RecordKeys& recordKeys() const override;
    void prepareDeck() override;
    void addGameParameters(const app::MultiplayerModel::MatchRules& rules) override;
    void computeCardSize() override;
    void resetAllCards() override;
    void resetDealState() override;
    void playDealMusic() override;
    void reshuffleDeck() override;
    engine::Sequence dealSequence() override;
    float scoreTimeBonus(int reasonCode) override;

    cards::CardStack* dealPile() override { return dealStack.get(); }
    std::vector<cards::CardStack*> dropCandidates(cards::PlayingCard* card) override;
    void moveDraggedCards(cards::PlayingCard* card, cards::CardStack* source,
                          cards::CardStack* target) override;
    void afterDrop() override;
    // A run let go just below a column's last card is aimed at that column.
    bool dropsIntoLane(const cards::CardStack* pile) const override;
    std::vector<cards::CardStack*> fadingPiles() override;

    // --- the game's part of a step and its undo ---
    void scoreTurnedCard(cards::CardStack* pile) override;
    // Undoing a step that turned a card costs the turn's points and more.
    void restoreScore(float before) override;
    void announceUndoMove(int cards, cards::CardStack* from) override;
    void afterUndo(cards::MoveKind kind) override;

private:
    // One card of the deal pile onto `pile`, face up or down; false once the deal pile is empty.
    bool dealOne(cards::CardStack* pile, bool faceUp, bool relayout);
    void showScore(engine::Vec3 from);
    int drawStackIndex(const cards::CardStack* stack) const;
    bool isTable(const cards::CardStack* stack) const;
    int faceDownTableCards() const;
};

}  // namespace spider
