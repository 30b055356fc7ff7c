#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cards/game/DragGameController.h"
#include "engine/core/Ref.h"
#include "engine/routine/Sequence.h"
#include "games/quintan/IQuintanGameDelegate.h"
#include "games/quintan/QuintanSolver.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

namespace app {
class HapticAnim;
class InstructionsView;
}  // namespace app

namespace quintan {

class QuintanAudioModel;
class QuintanGameSession;
class QuintanScoreCard;
class QuintanScoreSlot;

// Quintan on the shared flow: thirteen rounds against the clock. Each round all 22 cards of
// the Quintan deck are gathered into the draw pile and shuffled (every round after the first),
// five are dealt face up and the next draw card is shown; the player holds cards and discards
// the rest up to twice, drawing back to five, then spends the hand on an open row of the score
// card. The game completes when every row is used, with a time bonus; a time-up or a manual end
// earns none.
//
// Where it departs from the written flow: every control that changes the table (a card, a row,
// Discard, Play) passes the one input gate and counts as the first input, so the clock starts
// with whichever comes first; a spent hand holds play shut until the next deal has ended, so
// nothing reaches a hand that is leaving; the display rows take no taps; and the score guide
// opens only while play may run and, like the help, stops play plainly.
class QuintanGameController : public cards::DragGameController, public IQuintanGameDelegate {
public:
    enum class State {
        DrawingDeck = 0,
        DealingRound = 1,
        DiscardingHand = 2,
        AnimatingDiscards = 3,
        PlayingHand = 4,
        // Never entered.
        Endgame = 5,
    };

    static constexpr int handSize = 5;

    static inline engine::Ref<QuintanGameController> instance;

    std::shared_ptr<QuintanGameSession> game;
    QuintanSolver solver;

    // Set by the scene.
    engine::Ref<app::InstructionsView> scoreGuideView;
    engine::Ref<QuintanScoreCard> scoreCard;
    engine::Ref<engine::SceneObject> tapInfoParent;
    engine::Ref<engine::SceneObject> tapCardLabel;
    engine::Ref<engine::SceneObject> playNowParent;
    engine::Ref<engine::Button> discardBtn;
    engine::Ref<engine::SceneObject> discardBtnCard1;
    engine::Ref<engine::SceneObject> discardBtnCard2;
    engine::Ref<engine::SceneObject> cardFillSpace;
    engine::Ref<cards::CardStack> drawStack;
    engine::Ref<cards::CardStack> handStack;
    engine::Ref<cards::CardStack> wasteStack;
    engine::Ref<cards::CardStack> discardStack;
    engine::Ref<cards::CardStack> doneStack;
    engine::Ref<app::HapticAnim> hapticAnimRoyalFlush;
    engine::Ref<app::HapticAnim> hapticAnim5x;
    // One of each per hand position.
    std::vector<engine::Ref<engine::SceneObject>> wildCardParents;
    std::vector<engine::Ref<engine::SceneObject>> heldCardParents;

    float postDrawFlip = 0.5f;
    float postDrawFlipWait = 0.1f;
    float postDrawFlip2 = 0.5f;
    bool previewNextDrawCard = true;
    int discardsPerHand = 2;
    float cardReturnDelay = 0.0666f;
    float maxDrawWaitTime = 1.0f;
    float gameCompleteDelay = 1.0f;
    float stackHeightPct = 100.0f;
    float fitCardHCount = 6.0f;
    float fitCardVCount = 10.0f;
    // The gap between two hand cards, as a share of the card's width.
    float handGapPct = 12.0f;

    State state = State::DrawingDeck;
    int discardsRemain = 0;
    bool finishedGameCalled = false;

    QuintanGameController();

    // The scene's buttons.
    void requestDiscard();
    void requestPlayHand();
    void viewScoreGuide();
    void hideScoreGuide(bool animated);

    void slotTapped(QuintanScoreSlot* slot) override;

    // --- card input ---
    bool tapCard(cards::PlayingCard* card) override;
    bool pickupCard(cards::PlayingCard* card, bool forced) override;
    void dragCard(cards::PlayingCard* card) override;
    bool dragAllowed() const { return state == State::DiscardingHand; }

    void timeout() override;

    // The hand pile's own cards, bottom first (a lifted card stays listed).
    std::vector<cards::PlayingCard*> handCards() const;
    QuintanAudioModel* sounds() const;

protected:
    void publishInstance() override;
    void takeSession() override;
    void makeModels() override;
    // The quick tap window and the hard spring are class-wide: they last as long as this table.
    void onDestroy() override;
    std::string gameMode() const override { return "Quintan"; }
    const RecordKeys& recordKeys() const override;
    void addGameParameters(const app::MultiplayerModel::MatchRules& rules) override;
    void prepareDeck() override;
    void computeCardSize() override;
    void resetAllCards() override;
    void resetDealState() override;
    engine::Sequence dealSequence() override;
    // Only a completion earns the time bonus.
    float scoreTimeBonus(int reasonCode) override;
    bool pauseDialogOnReturn() const override { return true; }
    bool dialogOverTable() const override;
    void handleBackKey() override;

    cards::CardStack* dealPile() override { return drawStack.get(); }
    std::vector<cards::CardStack*> fadingPiles() override;
    std::vector<cards::CardStack*> dropCandidates(cards::PlayingCard* card) override;
    void moveDraggedCards(cards::PlayingCard* card, cards::CardStack* source, cards::CardStack* target) override;
    void afterDrop() override;

private:
    // A round: five cards dealt face up, the next draw card shown, then the discard phase. A
    // round that follows a spent hand opens play at its end (`afterSpentHand`).
    engine::Sequence beginRound(bool afterSpentHand);
    engine::Sequence discardCardsAndDraw();
    // The hand drawn back to five, `drawCardDelay` apart, turned face up, and the next draw
    // card shown while discards remain.
    engine::Sequence drawToFullHand();
    engine::Sequence flipHandFaceUp();
    engine::Sequence finishRound();
    engine::Sequence returnCardsToDraw();
    engine::Sequence returnStackToDraw(cards::CardStack* stack);
    engine::Sequence finishGame();
    bool drawCardToStack(cards::CardStack* stack);
    void showNextDrawCard();
    void moveCard(cards::PlayingCard* card, cards::CardStack* pile, bool faceUp, bool playSound);
    void beginDiscardHandState();
    void beginPlayingHand();
    void showPrompts(int discardsLeft);
    void checkDrawMajorHand();
    void updateCardHints();
    void hideCardHints();
    void updateCardsMovedDiscardingCrib();
    void shiftHandStack(cards::PlayingCard* card);
    void spendHand(QuintanScoreSlot& slot);
    void scoreBonuses(QuintanScoreSlot& slot);
    void showScoreFrom(const QuintanScoreSlot* slot);
    void playRowSound(HandType type);
    bool inHand(const cards::PlayingCard* card) const;
};

}  // namespace quintan
