#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cards/game/DragGameController.h"
#include "cards/model/Card.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "engine/routine/Sequence.h"
#include "foundation/signals/IListenerObject.h"
#include "games/freecell/FreecellSolitaireSolver.h"

namespace engine {
class GridLayoutGroup;
}

namespace cards {
class SimCard;
}

namespace app {
class CommonEndGameDialog;
class CommonSettingsDialog;
}  // namespace app

namespace Freecell {

class FreecellMovePlanner;
class FreecellSolitaireGameSession;

// FreeCell on the shared drag-game flow: 52 cards dealt face up into the columns, free cells of
// one card each, four foundations built up by suit, moves by dragging or tapping, one step of
// undo, and the automatic finish once every column falls in value. A run dragged onto a column
// moves as single steps through the free cells and spare columns. Its end-game, settings and
// help dialogs are driven over the signal bus, and every return from the background waits in
// the settings dialog. The clock runs from the end of the deal.
class FreecellSolitaireGameController : public cards::DragGameController,
                                        public SimpleSignals::IListenerObject {
public:
    static inline engine::Ref<FreecellSolitaireGameController> instance;

    std::shared_ptr<FreecellSolitaireGameSession> solGame;
    FreecellSolitaireSolver solver;

    // Set by the scene.
    std::vector<engine::Ref<cards::CardStack>> tableStacks;
    std::vector<engine::Ref<cards::CardStack>> freeStacks;
    std::vector<engine::Ref<cards::CardStack>> foundationStacks;
    engine::Ref<cards::CardStack> dealStack;
    engine::Ref<cards::CardStack> doneStack;
    engine::Ref<app::CommonEndGameDialog> endDialog;
    engine::Ref<app::CommonSettingsDialog> settingsDialog;
    engine::Ref<engine::SceneObject> scoreLabelTransform;
    engine::Ref<engine::GridLayoutGroup> tableStackGrid;
    engine::Ref<engine::GridLayoutGroup> freeStackGridH;
    engine::Ref<engine::GridLayoutGroup> foundationStackGridH;
    float solveCardDelayMin = 0.0333f;
    float solveCardDelayMax = 0.2f;
    int solveCardMin = 1;
    int solveCardMax = 10;
    float stackWidthPctWide = 95.0f;
    float stackHeightPctWide = 22.0f;
    bool layoutTall = true;

    // The automatic finish has begun; cleared by each deal.
    bool gameSolved = false;

    FreecellSolitaireGameController();

    // --- signals and dialogs ---
    const SimpleSignals::ListenerTable& GetListenerTable() const override;
    void requestEndGame() override;
    void cancelEndGame() override;
    void OnRequestSettingsSignal();
    void OnEndGameSignal();
    // The help closes through the help dialog's resume, never directly.
    void hideHelp(bool /*animated*/) override {}
    void appPaused() override;

    // --- play ---
    bool tapCard(cards::PlayingCard* card) override;
    // A run the free cells and spare columns cannot carry to the nearest accepting column gets
    // no target, with the refusal notice, and goes back.
    cards::CardStack* bestDropStack(cards::PlayingCard* card) override;
    void dragCard(cards::PlayingCard* card) override;
    // A run dragged onto a column is on its way; the drag pile lists it until it has landed.
    bool runMoving() const { return runMoving_; }

    void updateCardColors();
    void updateCardsMoved();
    void udpateStackMoveable(cards::CardStack* stack);
    void updateSolver();
    bool sendCardToFoundation(cards::PlayingCard* card, bool scoreCard);
    void moveStack(cards::CardStack* moveStack, cards::CardStack* fromStack, cards::CardStack* toStack,
                   bool scoreCard);
    void moveCard(cards::PlayingCard* card, cards::CardStack* fromStack, cards::CardStack* toStack,
                  float delay, bool scoreCard) {
        moveOne(card, fromStack, toStack, delay, scoreCard);
    }
    void scoreCardDrop(const cards::Card& card, cards::CardStack* fromStack, cards::CardStack* toStack);
    void scoreCardDrop(const cards::Card& card, cards::CardStack* fromStack, cards::CardStack* toStack,
                       engine::Vec3 pos);
    cards::PlayingCard* findCard(cards::Card::Suit suit, cards::Card::Value val);
    int foundationCardCount() const;

    // --- multi-card moves ---
    // Whether the run may go one card at a time; on refusal shows the notice itself.
    bool canMoveStack(cards::CardStack* moveStack, cards::CardStack* fromStack, cards::CardStack* toStack);
    cards::CardStack* bestStackForMove(cards::PlayingCard* card, cards::CardStack* skipStack1,
                                       cards::CardStack* skipStack2);
    engine::Sequence moveStackTables(cards::CardStack* moveStack, cards::CardStack* fromStack,
                                     cards::CardStack* toStack);
    void moveStackAnimated(cards::CardStack* moveStack, cards::CardStack* fromStack,
                           cards::CardStack* toStack);

    // --- undo: the shared record ---
    void undoTrackMoveStack(cards::CardStack* moveStack, cards::CardStack* fromStack,
                            cards::CardStack* toStack) {
        recordRun(moveStack, fromStack, toStack, false);
    }
    void undoTrackMoveCard(cards::PlayingCard* moveCard, cards::CardStack* fromStack,
                           cards::CardStack* toStack) {
        recordMove({moveCard}, fromStack, toStack, false);
    }
    void undoTrackClear() override { clearRecord(); }

    // --- the deal and the finish ---
    engine::Sequence dealFromDrawStack();
    engine::Sequence solveToFoundation();

protected:
    void publishInstance() override { instance = this; }
    void takeSession() override;
    void makeModels() override;
    std::string gameMode() const override { return "freecell"; }
    const RecordKeys& recordKeys() const override;
    void prepareFirstFrame() override;
    void addGameParameters(const app::MultiplayerModel::MatchRules& rules) override;
    void computeCardSize() override;
    void resetAllCards() override;
    void resetDealState() override;
    void playDealMusic() override;
    void openHelp() override;
    void playEndSound(int reasonCode) override;
    engine::Sequence dealSequence() override { return dealFromDrawStack(); }
    float scoreTimeBonus(int reasonCode) override;
    void handleBackKey() override;
    bool dialogOverTable() const override;
    void releaseHeldCards() override;
    void clearHeldCards() override;
    // Every return waits in the settings dialog instead.
    bool pauseDialogOnReturn() const override { return false; }

    cards::CardStack* dealPile() override { return dealStack.get(); }
    std::vector<cards::CardStack*> dropCandidates(cards::PlayingCard* card) override;
    void moveDraggedCards(cards::PlayingCard* card, cards::CardStack* source,
                          cards::CardStack* target) override;
    void returnDraggedCards(cards::PlayingCard* card, cards::CardStack* parent) override;
    void afterDrop() override { updateCardsMoved(); }
    std::vector<cards::CardStack*> fadingPiles() override;
    // The foundations, the columns and the free cells.
    LayoutPiles layoutPiles() override { return {fadingPiles(), fadingPiles()}; }
    cards::PlayingCard* cardToFinish(cards::Card::Suit suit, cards::Card::Value value) override;
    bool sendHome(cards::PlayingCard* card) override;
    std::vector<engine::Ref<cards::CardStack>> celebrationPiles() override { return foundationStacks; }
    cards::CardStack* donePile() override { return doneStack.get(); }

    // --- the game's part of a step and its undo ---
    void scoreMovedCard(const cards::Card& card, cards::CardStack* from, cards::CardStack* to) override {
        scoreCardDrop(card, from, to);
    }
    void afterUndo(cards::MoveKind kind) override;

private:
    // The columns, then the free cells, as the move planner's model; `piles` receives the same
    // order.
    FreecellMovePlanner modelTable(std::vector<cards::CardStack*>& piles,
                                   std::vector<std::unique_ptr<cards::SimCard>>& owned) const;
    void celebrateAt(cards::CardStack* foundation);
    void playFoundationSound(int cardsHome);
    bool helpShown() const;
    bool dialogShown() const;

    // A run dragged onto a column is on its way, one card at a time.
    bool runMoving_ = false;
};

}  // namespace Freecell
