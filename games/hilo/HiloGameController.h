#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cards/game/TableGameController.h"
#include "cards/model/Card.h"
#include "engine/core/Ref.h"
#include "engine/routine/Sequence.h"
#include "games/hilo/IHiloGameDelegate.h"

namespace engine {
class TextLabel;
}  // namespace engine

namespace app {
class AlertDialog;
}  // namespace app

namespace hilo {

class HiloGameSession;
class HiloTableStack;

// Hi-Lo on the shared flow: a reference card on the waste and a conveyor of table stacks, each
// answered Hi or Lo against it; when every active stack has its answer the row moves on one
// stack (the last card discarded, the reference into the first stack, a new reference drawn)
// and one more stack joins, until a stage is answered with the stock empty. Cards never take
// touches here: the answers come through the stacks' buttons.
class HiloGameController : public cards::TableGameController, public IHiloGameDelegate {
public:
    enum class State { DrawingDeck = 0, Ready = 1, Summary = 2, AdvancingCards = 3 };

    static inline engine::Ref<HiloGameController> instance;

    std::shared_ptr<HiloGameSession> game;

    // Set by the scene: stack 0 is the first of the conveyor; the views are parallel to it.
    std::vector<engine::Ref<cards::CardStack>> tableStacks;
    std::vector<engine::Ref<HiloTableStack>> tableStackViews;
    engine::Ref<cards::CardStack> drawStack;
    engine::Ref<cards::CardStack> wasteStack;
    engine::Ref<cards::CardStack> dealStack;
    engine::Ref<cards::CardStack> doneStack;
    engine::Ref<engine::SceneObject> cardFillSpace;
    engine::Ref<engine::TextLabel> drawStackRemain;
    float fitCardHCount = 5.0f;
    float fitCardVCount = 10.0f;
    float stackHeightPct = 95.0f;
    float gameCompleteDelay = 1.0f;
    float preCardAdvanceDelay = 0.3f;
    float cardAdvanceDelay = 0.3f;
    float postCardAdvanceDelay = 0.3f;

    State state = State::DrawingDeck;
    void setState(State newState) { state = newState; }

    // Right when the cards are equal, when either is an Ace, or when the table card's side of
    // the reference is the one answered.
    static bool isRightAnswer(cards::Card::Value reference, cards::Card::Value table, bool isHigh);

    bool canTapStack(int which) override;
    bool tapStack(int which, bool isHigh) override;

    // The next reference card from the stock onto the waste; false when the stock is empty.
    bool drawCards();

protected:
    void publishInstance() override;
    void takeSession() override;
    void makeModels() override;
    std::string gameMode() const override { return "Hilo"; }
    const RecordKeys& recordKeys() const override;
    void addGameParameters(const app::MultiplayerModel::MatchRules& rules) override;
    void getGameParameters() override;
    void computeCardSize() override;
    void resetAllCards() override;
    void resetDealState() override;
    engine::Sequence dealSequence() override;
    float scoreTimeBonus() override;
    bool pauseDialogOnReturn() const override { return true; }
    void trackGameDone(int reasonCode, int finalScore) override;

    cards::CardStack* dealPile() override { return dealStack.get(); }
    std::vector<cards::CardStack*> fadingPiles() override;

private:
    engine::Sequence dealFromDrawStack();
    engine::Sequence advanceStage();
    engine::Sequence moveCardToStack(engine::Ref<cards::PlayingCard> card, engine::Ref<cards::CardStack> to);
    engine::Sequence completeGame();
    cards::CardStack* table(int which) const;

    // The end in progress is a completion: only it earns the time bonus.
    bool completing_ = false;
};

}  // namespace hilo
