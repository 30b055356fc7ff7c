#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cards/game/DragGameController.h"
#include "cards/model/Card.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/routine/Sequence.h"
#include "games/poker/PokerBestHandStore.h"
#include "games/poker/PokerGameSession.h"
#include "games/poker/PokerSolitaireSolver.h"

namespace engine {
class SceneObject;
class TextLabel;
}  // namespace engine

namespace poker {

class PokerAudioModel;
class PokerPregameTipView;
class PokerScoreSummaryView;
class PokerStackView;
class PokerTimerView;

// The poker solitaire on the shared drag-game flow: four stages of thirteen cards. A stage
// deals five shared cards face down and draws two play cards face up; the player places each
// play card on one of four table stacks (two each) by tapping the stack or dragging the card.
// Every second placement draws the next pair and turns shared cards up; the eighth turns the
// last one up and scores each table stack as its best five-card hand with the shared cards.
// After the fourth stage, at time-up or by the end dialog the game ends with the summary.
//
// Where it departs from the shared flow: input opens at the start of each stage, not at the end
// of the deal; a placement keeps play shut but not the clock (the clock stops only while a new
// stage is dealt); a time-up during a stage's scoring, or between its eighth placement and its
// scoring, waits for the scoring to end and then takes the ordinary time-up path, so the
// stage's points count and the summary shows once; one level of undo takes back the last
// placement of the stage in play; the end event is "game Done Poker".
class PokerGameController : public cards::DragGameController {
public:
    enum class UndoAction { None = 0, MoveCard = 1 };
    using HandType = PokerGameSession::HandType;

    static inline engine::Ref<PokerGameController> instance;

    std::shared_ptr<PokerGameSession> game;
    PokerSolitaireSolver solver;

    // Set by the scene.
    engine::Ref<PokerTimerView> pokerTimerView;
    engine::Ref<PokerScoreSummaryView> pokerSummaryView;
    engine::Ref<PokerAudioModel> pokerAudioModel;
    engine::Ref<PokerPregameTipView> tipView;
    engine::Ref<engine::SceneObject> cardFillSpace;
    bool useThreeCardFlop = false;
    engine::Ref<cards::CardStack> drawStack;
    std::vector<engine::Ref<cards::CardStack>> playStacks;
    std::vector<engine::Ref<cards::CardStack>> sharedStacks;
    engine::Ref<cards::CardStack> dealStack;
    engine::Ref<cards::CardStack> doneStack;
    std::vector<engine::Ref<PokerStackView>> tableStackViews;
    std::vector<engine::Ref<PokerStackView>> playStackViews;
    std::vector<engine::Ref<cards::CardStack>> tableStacks;
    engine::Ref<engine::TextLabel> drawStackRemain;
    engine::Ref<engine::SceneObject> optimalHandParent;
    engine::Ref<engine::SceneObject> optimalHandHitParent;
    engine::Ref<engine::TextLabel> optimalHandTitle;
    engine::Ref<engine::TextLabel> optimalHandText;
    engine::Color optimalHandColorDefault{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Color optimalHandColorHit{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Color optimalHandColorMissed{0.0f, 0.0f, 0.0f, 0.0f};
    float optimalHandAlpha = 0.5f;
    float optimalHandFadeTime = 0.5f;
    float optimalHandDelay = 2.0f;

    // The undo record: the last placement of the stage in play.
    UndoAction lastAction = UndoAction::None;
    float undoScore = 0.0f;
    engine::Ref<cards::PlayingCard> undoCard;
    engine::Ref<cards::CardStack> undoMoveFrom;
    int undoCardsDrawn = 0;
    int undoCardsFlopped = 0;

    // The dragged card's motion over the last frame and its position in the frame before: the
    // drop target looks one frame ahead.
    engine::Vec3 dragVel;
    engine::Vec3 dragPosPrev;
    float postDrawDelay = 0.25f;
    float drawSharedCardDelay = 0.25f;
    float throwCardDelay = 0.1f;
    float stackHeightPct = 95.0f;
    float fitCardHCount = 6.0f;
    float fitCardVCount = 10.0f;
    engine::Color cardColorDefault = engine::Color::white();
    engine::Color cardColorHighlight{1.0f, 1.0f, 0.95f, 1.0f};
    engine::Color cardColorImmobile{0.9f, 0.95f, 1.0f, 1.0f};
    // The table stacks' hints follow the dragged card.
    bool showStackHint = false;
    bool scoringStage = false;

    PokerBestHand bestHandGame;
    PokerBestHand bestHandToday;
    PokerBestHand bestHandAlltime;
    // The hand type at the top of the scoring's pace.
    float handRankMax = 7.0f;
    // Each from pace 0 to pace 1.
    engine::Vec2 scoreStackCardShiftRange{0.8f, 1.0f};
    engine::Vec2 scoreStackDelayRange{0.6f, 0.9f};
    engine::Vec2 scoreStackhighlightWaitRange{0.4f, 0.7f};
    PokerSolitaireSolver::CardList bestHandCards;
    PokerSolitaireSolver::CardList optimalHandCards;
    PokerSolitaireSolver::CardList playedHandCards;
    // Set while a stage is scored: only the pause may act.
    bool allowPauseOnly = false;

    PokerGameController();

    // --- card input ---
    bool tapCard(cards::PlayingCard* card) override;
    bool pickupCard(cards::PlayingCard* card, bool forced) override;
    void dropCard(cards::PlayingCard* card, bool onlyToParent) override;
    // Places the next play card (play stack 0 first) on table stack `which`.
    void tapStack(int which);
    void undoLastAction();
    void enableStackHints(bool enable);
    // The table stack, other than the card's own and with room, that the card's rectangle,
    // moved on by one frame of its drag, overlaps nearest to its centre; null when none.
    cards::CardStack* bestHoverStack(cards::PlayingCard* card);

    // --- the undo record ---
    void undoTrackMoveCard(cards::PlayingCard* card);
    void undoTrackDrawCards(int drawn, int flopped);
    void undoTrackClear() override;

    bool isPauseInputActive() const { return allowPauseOnly; }
    void setPauseOnlyInput() { allowPauseOnly = true; }
    void clearPauseOnlyInput() { allowPauseOnly = false; }

    void timeout() override;

    // Loads today's and the all-time best hand and stores the game's where it strictly beats
    // them; today's counts only on the day it was stored.
    void recordBestHands();

    // The shared cards turned up after the n-th placement of a stage (2, 4, 6 or 8) by the
    // reveal schedule.
    static int revealCountAfter(int placements, bool threeCardFlop);

protected:
    void publishInstance() override { instance = this; }
    void takeSession() override;
    void makeModels() override;
    std::string gameMode() const override { return "Poker"; }
    const RecordKeys& recordKeys() const override;
    void addGameParameters(const app::MultiplayerModel::MatchRules& rules) override;
    void getGameParameters() override;
    void computeCardSize() override;
    void spawnCards() override;
    void resetAllCards() override;
    void resetDealState() override;
    engine::Sequence dealSequence() override;
    float scoreTimeBonus(int reasonCode) override;
    void presentSummary(cards::ScoreSummaryView::EndGameReason reason, int finalScore, int scoreFromTime,
                        int bonusCards, int highScore, int topToday) override;
    void trackGameDone(int reasonCode, int finalScore) override;
    void onLateFrame() override;

    cards::CardStack* dealPile() override { return dealStack.get(); }
    std::vector<cards::CardStack*> fadingPiles() override;
    std::vector<cards::CardStack*> dropCandidates(cards::PlayingCard* card) override;
    void moveDraggedCards(cards::PlayingCard* card, cards::CardStack* source, cards::CardStack* target) override;

private:
    engine::Sequence dealToDrawStack();
    engine::Sequence beginNextStage();
    engine::Sequence drawSharedCards();
    engine::Sequence drawPlayCards();
    engine::Sequence revealSharedCard(int revealCount);
    engine::Sequence moveCard(engine::Ref<cards::PlayingCard> card, engine::Ref<PokerStackView> stackView);
    engine::Sequence scoreStage();
    engine::Sequence fadeOutOptimalHand();
    void moveCardToStack(cards::PlayingCard* card, cards::CardStack* stack);
    void placeCard(cards::PlayingCard* card, int which);
    void returnPlayCards(int count);
    void hideSharedCard(int count);
    void undoMoveCard();
    void solveStack(cards::CardStack* stack);
    void updateStackHints();
    void clearStackHints();
    void updateTapStacks();
    void hideTip();
    void showDrawCount();
    void setOptimalHandColor(engine::Color color, float alpha);
    int tableIndexOf(const cards::CardStack* stack) const;
    cards::PlayingCard* nextPlayCard() const;

    // From a stage's eighth placement to the end of its scoring a time-up waits.
    bool holdTimeUp_ = false;
    bool timeUpHeld_ = false;
    bool hitOptimal_ = false;
    // The optimal-hand label's color, whatever opacity it shows at.
    engine::Color optimalHandShown_;
};

}  // namespace poker
