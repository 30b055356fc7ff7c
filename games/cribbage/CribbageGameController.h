#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cards/game/DragGameController.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/routine/Sequence.h"
#include "foundation/tween/Anims.h"
#include "games/cribbage/CribbageGameSession.h"

namespace engine {
class Button;
class Graphic;
class SceneObject;
class TextLabel;
}  // namespace engine

namespace cribbage {

class CribbageAudioModel;
class CribbageHandSummaryView;
class CribbagePhaseTracker;
class CribbageScoreSummaryView;
class CribbageSolver;
class CribbageStageTipView;
class CribbageTimerView;

// The solo race to 71 on the shared flow. Each round six cards come to the player and two to a
// scripted computer hand; the player gives two to the crib, which joins the computer's cards;
// both hands peg to 31 in turn, every point of either side going to the player's one score; then
// the player counts the hand and the crib by selecting combinations, and what was missed is
// shown and costs a strike. The game ends at 71, when the deck runs out after a round, at the
// third strike, at time-up or from the end dialog.
//
// Departures from the shared flow: the help never opens by itself; the deal opens play only at
// the end of the first round's draw; the clock runs through the computer's turns and the counts.
// Every automatic step of a round (a draw, the computer's turn, a count's scoring, the missed
// points) keeps play shut while it runs and hands it back through the shared opener, so a
// dialog closed meanwhile never reopens input under a running step. Once the game is decided
// (time-up, the end dialog, 71, the deck or the strikes) no step of the round goes on.
class CribbageGameController : public cards::DragGameController {
public:
    // The game phase; the values are the system's.
    enum class State : int32_t {
        DrawingDeck = 0,
        DealingRound = 1,
        DealingFinalRound = 2,
        DiscardingCrib = 3,
        PlayingCardsPlayer = 4,
        PlayingCardsCPU = 5,
        CountingHand = 6,
        MugginsHand = 7,
        CountingCrib = 8,
        MugginsCrib = 9,
    };
    static constexpr int maxStrikes = 3;
    static constexpr float cardAspect = 0.72015655f;

    static inline engine::Ref<CribbageGameController> instance;

    std::shared_ptr<CribbageGameSession> game;
    std::unique_ptr<CribbageSolver> solver;

    // Set by the scene.
    engine::Ref<CribbageTimerView> cribbageTimerView;
    engine::Ref<CribbageHandSummaryView> handSummaryView;
    engine::Ref<CribbageScoreSummaryView> cribbageSummaryView;
    engine::Ref<CribbageAudioModel> cribbageAudio;
    engine::Ref<CribbagePhaseTracker> phaseTracker;
    engine::Ref<CribbageStageTipView> tipView;
    engine::Ref<engine::Button> nextBtn;
    engine::Ref<engine::Graphic> nextBtnLabel;
    engine::Ref<engine::Graphic> nextBtnIcon;
    engine::Color nextBtnColorOn{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color nextBtnColorOff{1.0f, 1.0f, 1.0f, 0.35f};
    engine::Ref<engine::SceneObject> roundParent;
    std::vector<engine::Ref<engine::SceneObject>> roundMarkers;
    engine::Ref<engine::TextLabel> roundLabel;
    engine::Ref<engine::TextLabel> labelInfoTop;
    engine::Ref<engine::TextLabel> labelInfoSide;
    engine::Ref<engine::SceneObject> parentTurnPlayer;
    engine::Ref<engine::SceneObject> parentTurnCPU;
    engine::Ref<engine::TextLabel> drawStackRemain;
    engine::Ref<engine::SceneObject> cardFillSpace;
    engine::Ref<engine::SceneObject> playArea;

    engine::Ref<cards::CardStack> dealStack;
    engine::Ref<cards::CardStack> drawStack;
    engine::Ref<cards::CardStack> doneStack;
    engine::Ref<cards::CardStack> flopStack;
    engine::Ref<cards::CardStack> handStack;
    engine::Ref<cards::CardStack> cpuStack;
    engine::Ref<cards::CardStack> playStackPlayer;
    engine::Ref<cards::CardStack> playStackCPU;

    // Tuning, with the defaults the scene may change.
    bool reuseFlopCard = true;
    float stackHeightPct = 100.0f;
    float fitCardHCount = 6.0f;
    float fitCardVCount = 10.0f;
    float dealCardDelay = 0.01f;
    float postDrawFlip = 0.5f;
    float postDrawFlipWait = 0.1f;
    float playedCardFlipDelay = 0.0667f;
    float showPlayCardEffectDelay = 0.25f;
    float showPlayCardEffectStepDelay = 0.05f;
    float postCountingScoreDelay = 0.333f;
    float mugginsShowDelay = 1.0f;
    float mugginsFadeDelay = 0.2f;
    float mugginsDoneDelay = 0.5f;
    float cardReturnDelay = 0.0666f;
    float roundDoneDelay = 0.5f;
    float handDoneDelay = 0.5f;
    float cpuTurnDelay = 0.5f;
    float turnIndicatorFadeTime = 0.2f;
    float gameCompleteDelay = 1.0f;
    float stageInfoDelay = 2.0f;
    float stageInfoFadeTime = 0.5f;
    foundation::Anims::Modes stageInfoFadeMode = foundation::Anims::Modes::EaseInOut;
    engine::Vec2 stageInfoScaleRange{0.5f, 1.0f};
    float stageInfoScaleDelay = 2.0f;
    float stageInfoScaleTime = 0.5f;
    foundation::Anims::Modes stageInfoScaleMode = foundation::Anims::Modes::EaseInOut;
    float roundMarkerDelay = 0.25f;
    float roundLabelFadeTime = 0.4f;
    float roundLabelFadeOutTime = 0.3f;
    float roundLabelScaleOutMin = 0.5f;
    float roundLabelScaleOutTime = 0.4f;
    foundation::Anims::Modes roundLabelScaleOutMode = foundation::Anims::Modes::EaseIn;

    State state = State::DrawingDeck;
    float stateTime = 0.0f;
    bool finishedGameCalled = false;

    CribbageGameController();
    ~CribbageGameController() override;

    // --- the scene's controls ---
    void requestNext();
    void requestUndo();
    // Writes the stored bests to the log and deletes the four record keys; no control of the
    // scene calls it, so a single press never wipes the records.
    void clearHighScore();

    // --- card input ---
    bool tapCard(cards::PlayingCard* card) override;
    bool pickupCard(cards::PlayingCard* card, bool forced) override;
    void dragCard(cards::PlayingCard* card) override;
    bool dragAllowed() const;
    cards::CardStack* bestDropStack(cards::PlayingCard* card) override;

    // The prompts of the new state, the prompt's fade restarted when the state changes, and the
    // tip told.
    void setState(State newState);
    void enableNextBtn(bool en);
    // The card off its pile onto `stack` (forced), its sound, then the pile re-laid.
    void moveCard(cards::PlayingCard* cardToMove, cards::CardStack* stack, bool faceUp, bool playSound);
    void adjustStack(cards::CardStack* stack, cards::PlayingCard* cardToMove, bool faceUp);
    void showTurnIndicators();
    void hideTurnIndicators(bool animated);
    // Whether any card of the pile fits on the running count.
    bool checkPlayableCards(const cards::CardStack* stack) const;
    bool isDroppingToPlayArea(const cards::PlayingCard* card) const;

    void confirmEndGame(int reasonCode) override;
    void timeout() override;

protected:
    void publishInstance() override;
    void takeSession() override;
    void makeModels() override;
    std::string gameMode() const override { return "Cribbage"; }
    const RecordKeys& recordKeys() const override;
    void addGameParameters(const app::MultiplayerModel::MatchRules& rules) override;
    void getGameParameters() override;
    void computeCardSize() override;
    void resetAllCards() override;
    void resetDealState() override;
    engine::Sequence dealSequence() override;
    float scoreTimeBonus(int reasonCode) override;
    void presentSummary(cards::ScoreSummaryView::EndGameReason reason, int finalScore, int scoreFromTime,
                        int bonusCards, int highScore, int topToday) override;
    void playEndSound(int reasonCode) override;
    void trackGameDone(int reasonCode, int finalScore) override;
    void onFrame() override;

    cards::CardStack* dealPile() override { return dealStack.get(); }
    std::vector<cards::CardStack*> fadingPiles() override;
    std::vector<cards::CardStack*> dropCandidates(cards::PlayingCard* card) override;
    void moveDraggedCards(cards::PlayingCard* card, cards::CardStack* source,
                          cards::CardStack* target) override;
    void afterDrop() override;

private:
    // --- the round's input: play shut while a step runs, and handed back after it ---
    void holdSteps();
    void releaseSteps();
    void updateState();
    void resetState();
    void showPrompt(engine::TextLabel* label, const std::string& text);
    void playAt(const std::vector<engine::Ref<engine::AudioSource>>& sounds, int index);
    engine::Vec3 positionOf(const engine::SceneObject* object) const;
    engine::Vec3 positionOf(const cards::CardStack* stack) const;

    // --- deal, discard and round end ---
    engine::Sequence dealToDrawStack();
    engine::Sequence drawToHands();
    bool drawCardToStack(cards::CardStack* stack);
    bool burnDrawCard(cards::CardStack* stack);
    bool drawCard(cards::CardStack* stack, bool faceDown);
    cards::PlayingCard* takeDrawSource();
    void showNextRound();
    void hideNextRound();
    bool tapCardDiscardingCrib(cards::PlayingCard* card);
    void updateCardsMovedDiscardingCrib();
    engine::Sequence requestNextDiscardingCrib();
    engine::Sequence finishRound();
    engine::Sequence discardHand();
    engine::Sequence discardPile(cards::CardStack* pile);

    // --- pegging ---
    void beginPlayingCards(bool resetScore);
    bool tapCardPlayingCard(cards::PlayingCard* card);
    void playerPlays(cards::PlayingCard* card);
    void playPlayerCard(cards::PlayingCard* card);
    void scorePlayResult(const CribbageGameSession::PlayResult& result);
    engine::Sequence playCPUCard();
    engine::Sequence animateAdvanceTurnPlaying(bool playerPlayedLast);
    engine::Sequence leadNextCount(bool playerPlayedLast);
    void spawnGo(bool moveUp);
    void updateSharedStackGaps(bool addGapToCPU, cards::PlayingCard* card);
    void clearSharedStackGaps();
    engine::Sequence turnOverRoundCards();
    engine::Sequence showPlayScoreCards(int num);
    void showCount();

    // --- counting and muggins ---
    engine::Sequence beginCountingHand();
    engine::Sequence beginCountingCrib();
    void prepareCount(bool crib);
    bool tapCardCountingHand(cards::PlayingCard* card);
    engine::Sequence scoreCribResults();
    void switchToSecondaryHighlights();
    void clearSelectedCards(bool clearPrimary, bool clearSecondary);
    void requestNextCountingCrib();
    engine::Sequence beginMuggins(bool crib);
    void requestNextMuggins();
    void endCrib();
    void strikeout();
    engine::Sequence strikeoutSequence();

    // --- end ---
    engine::Sequence finishGame(bool shouldDiscardHand);
    bool drawPileEmpty() const;

    CribbageAudioModel* sounds() const;

    // The round's automatic steps hold play shut, once however they chain.
    bool stepsHeld_ = false;
    // The score and its buckets as the current count began, so a recount takes its points back.
    float countScore_ = 0.0f;
    float countBase_ = 0.0f;
    float countHands_ = 0.0f;
};

}  // namespace cribbage
