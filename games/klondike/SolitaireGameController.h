#pragma once

#include <array>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "cards/game/DragGameController.h"
#include "cards/table/PlayingCard.h"
#include "engine/core/Ref.h"
#include "engine/routine/Sequence.h"
#include "games/klondike/IPauseViewDelegate.h"
#include "games/klondike/KlondikeDealCheck.h"
#include "games/klondike/SolitaireSolver.h"

namespace engine {
class GridLayoutGroup;
class Image;
class TextLabel;
}  // namespace engine

namespace cards {
class CardStack;
}  // namespace cards

namespace klondike {

class SolitaireGameSession;
class SolitairePauseView;

// Klondike on the shared drag-game flow: seven table piles, four foundations, a stock drawn in
// groups of the session's draw count onto a waste that can be recycled (free a set number of
// times, then for points), moves by dragging or tapping, one step of undo, and the automatic
// finish once only playing the cards home is left. In countdown mode (the Tandrel product) the
// clock's last seconds go out on the signal bus.
class SolitaireGameController : public cards::DragGameController, public IPauseViewDelegate {
public:
    static inline engine::Ref<SolitaireGameController> instance;

    std::shared_ptr<SolitaireGameSession> game;

    // Set by the scene.
    engine::Ref<SolitairePauseView> endPanel;
    engine::Ref<cards::CardStack> drawStack;
    engine::Ref<cards::CardStack> wasteStack;
    std::array<engine::Ref<cards::CardStack>, 4> foundationStacks;
    std::array<engine::Ref<cards::CardStack>, 7> tableStacks;
    engine::Ref<cards::CardStack> doneStack;
    engine::Ref<engine::Image> drawStackGlow;
    engine::Ref<engine::TextLabel> drawStackCost;
    engine::Ref<engine::TextLabel> drawStackCostLabel;
    engine::Ref<engine::SceneObject> scoreLabelTransform;
    engine::Ref<engine::GridLayoutGroup> tableStackGrid;
    engine::Ref<engine::GridLayoutGroup> foundationStackGridH;
    int cardsToDrawOverride = 0;
    int timeOverride = 0;
    int freeRedrawsOverride = -1;
    bool isTandrelOverride = false;

    // Beside the shared undo record: the session's recycle count before a recycle.
    int undoRedraws = 0;

    // The whole seconds on the clock at the last countdown signal; reset at each deal.
    int lastCountDownSecond = INT_MAX;

    std::unique_ptr<KlondikeDealCheck> dealCheck;
    SolitaireSolver<cards::CardStack> solver;

    // --- play ---
    void requestDrawCards(int num);
    bool tapCard(cards::PlayingCard* card) override;
    int drawCards(int num);
    void redrawWasteCards(bool animated);
    bool sendCardToFoundation(cards::PlayingCard* card, bool solving);
    void moveCard(cards::PlayingCard* card, cards::CardStack* fromStack, cards::CardStack* toStack,
                  float delay) {
        moveOne(card, fromStack, toStack, delay);
    }
    void moveStack(cards::CardStack* moved, cards::CardStack* fromStack, cards::CardStack* toStack) {
        moveRun(moved, fromStack, toStack, dropCardDelay);
    }
    void scoreCardDrop(const cards::Card& card, cards::CardStack* fromStack, cards::CardStack* toStack);
    void flipTopOnStack(cards::CardStack* stack) { turnUncovered(stack); }
    void updateDrawStackGlow();
    void updateSolver();
    cards::PlayingCard* findCard(cards::Card::Suit suit, cards::Card::Value val, bool checkFoundation);
    int foundationCardCount() const;

    // --- undo: the shared record ---
    void undoTrackMoveStack(cards::CardStack* moved, cards::CardStack* from, cards::CardStack* to,
                            bool flipped) {
        recordRun(moved, from, to, flipped);
    }
    void undoTrackMoveCard(cards::PlayingCard* card, cards::CardStack* from, cards::CardStack* to,
                           bool flipped) {
        recordMove({card}, from, to, flipped);
    }
    void undoTrackDraw(int cards) { recordDraw(cards); }
    void undoTrackRedraw();
    void undoTrackClear() override { clearRecord(); }

    // --- the finish ---
    engine::Sequence dealFromDrawStack();
    engine::Sequence solveToFoundation();

    void hidePauseView() override { cancelEndGame(); }
    void updateTimer() override;

protected:
    void publishInstance() override;
    void takeSession() override;
    void makeModels() override;
    std::string gameMode() const override { return "klondike"; }
    const RecordKeys& recordKeys() const override;
    void prepareFirstFrame() override;
    void addGameParameters(const app::MultiplayerModel::MatchRules& rules) override;
    void computeCardSize() override;
    void resetAllCards() override;
    void resetDealState() override;
    engine::Sequence dealSequence() override { return dealFromDrawStack(); }
    float scoreTimeBonus(int reasonCode) override;
    bool endGameDialogActive() const override;
    void showEndGameDialog() override;
    void hideEndGameDialog(bool animated) override;

    cards::CardStack* dealPile() override { return drawStack.get(); }
    std::vector<cards::CardStack*> dropCandidates(cards::PlayingCard* card) override;
    void moveDraggedCards(cards::PlayingCard* card, cards::CardStack* source,
                          cards::CardStack* target) override;
    void afterDrop() override;
    // A run let go just below a column's last card is aimed at that column.
    bool dropsIntoLane(const cards::CardStack* pile) const override;
    std::vector<cards::CardStack*> fadingPiles() override;
    // The foundations, the table piles and the waste; the stock is only scaled.
    LayoutPiles layoutPiles() override;
    cards::PlayingCard* cardToFinish(cards::Card::Suit suit, cards::Card::Value value) override;
    bool sendHome(cards::PlayingCard* card) override;
    std::vector<engine::Ref<cards::CardStack>> celebrationPiles() override;
    cards::CardStack* donePile() override { return doneStack.get(); }

    // --- the game's part of a step and its undo ---
    void scoreMovedCard(const cards::Card& card, cards::CardStack* from, cards::CardStack* to) override {
        scoreCardDrop(card, from, to);
    }
    // A card turned on a table pile scores.
    void scoreTurnedCard(cards::CardStack* pile) override;
    // An undone recycle gives its free recycle back.
    void beforeUndo(cards::MoveKind kind) override;
    void afterUndo(cards::MoveKind kind) override;
    cards::CardStack* stockPile() override { return drawStack.get(); }
    cards::CardStack* wastePile() override { return wasteStack.get(); }
    UndrawStyle undrawStyle() const override { return {.randomPitch = false}; }

private:
    void celebrateAt(cards::CardStack* foundation);
    void playFoundationSound(int cardsHome);
    void impact(app::AudioModel::Impact which);
    // The deal check's own opening and play-out leave the stock face down in the deck's order.
    void checkDeal();
};

}  // namespace klondike
