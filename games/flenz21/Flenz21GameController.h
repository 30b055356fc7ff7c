#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cards/game/TableGameController.h"
#include "cards/table/PlayingCard.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "engine/routine/Sequence.h"
#include "games/flenz21/Flenz21GameSession.h"
#include "games/flenz21/Flenz21Rules.h"
#include "games/flenz21/Flenz21SolitaireSolver.h"

namespace engine {
class GridLayoutGroup;
class SceneObject;
class TextLabel;
}  // namespace engine

namespace cards {
class CardStack;
}  // namespace cards

namespace flenz21 {

class Flenz21PregameTipView;
class Flenz21ScoreSummaryView;
class Flenz21StackView;
class Flenz21TimerView;

// Flenz21 on the shared controller flow: one card at a time is turned from the draw pile onto the
// waste, and a tap on one of four table stacks puts it there. A stack clears at exactly 21, at
// five cards, or with a wild black jack, and clears in a row build a streak; with busts allowed a
// stack taken over 21 is thrown away for a strike, and the last strike ends the game. A tap on
// the draw pile skips the card. Taps only; one step of undo for a skip, a placement, a clear or a
// bust. Every control passes the one input gate, and a placement keeps play shut until the next
// card is turned, so nothing overlaps it.
class Flenz21GameController : public cards::TableGameController {
public:
    enum class UndoAction { None = 0, SolveStack = 1, MoveCard = 2, DrawCards = 3 };

    static inline engine::Ref<Flenz21GameController> instance;

    // Set by the scene.
    engine::Ref<cards::CardStack> dealStack;
    engine::Ref<cards::CardStack> drawStack;
    engine::Ref<cards::CardStack> wasteStack;
    engine::Ref<cards::CardStack> doneStack;
    std::vector<engine::Ref<cards::CardStack>> tableStacks;
    std::vector<engine::Ref<Flenz21StackView>> tableStackViews;
    engine::Ref<Flenz21TimerView> flenzTimerView;
    engine::Ref<Flenz21ScoreSummaryView> flenzSummaryView;
    engine::Ref<Flenz21PregameTipView> tipView;
    engine::Ref<engine::SceneObject> cardFillSpace;
    engine::Ref<engine::GridLayoutGroup> drawStackGridV;
    engine::Ref<engine::SceneObject> drawStackGlow;
    engine::Ref<engine::TextLabel> drawStackRemain;
    engine::Ref<engine::SceneObject> scoreLabelTransform;

    float throwCardDelay = 0.1f;
    float stackHeightPct = 95.0f;
    float fitCardHCount = 5.0f;
    float fitCardVCount = 10.0f;
    float gameCompleteDelay = 1.0f;
    float cardRemainDelay = 0.1f;
    bool canDiscard = true;
    bool discardWasteCards = false;
    bool allowBusts = false;

    std::shared_ptr<Flenz21GameSession> game;
    Flenz21SolitaireSolver solver;
    engine::Vec3 lastStackPos;

    // The undo record: one step.
    UndoAction lastAction = UndoAction::None;
    float undoScore = 0.0f;
    engine::Ref<cards::PlayingCard> undoCard;
    engine::Ref<cards::CardStack> undoMoveFrom;
    std::vector<engine::Ref<cards::PlayingCard>> undoStackCards;
    int undoStackCount = 0;
    int undoStreakCount = 0;
    int undoBustCount = 0;
    int undoBustStackCount = 0;
    int undoStrikeCount = 0;

    // --- the player's taps ---
    bool tapCard(cards::PlayingCard* card) override;
    // A table stack's own button, 0 to 3.
    void tapStack(int which);
    void tapStack(Flenz21StackView* stackView);
    // A skip with its undo record; false for an empty draw pile. Asks no gate: its callers do.
    bool requestDrawCards(bool trackUndo);
    // The draw button: a skip like a tap on the draw pile, through the gate, counting as the
    // first input; it skips also where tapping the pile may not.
    void requestDrawCardButton();
    void undoLastAction();

    // --- the table after each change ---
    void updateCardsMoved();
    // The end tests, nothing once the game is over.
    void updateSolver();
    // Cards not used yet: on the table, in the draw pile, and the waste's card still to play.
    // Skipped waste cards count as discards, never here too.
    int countRemaining() const;
    void undoTrackClear() override;
    // The deck's order in the log, for a developer; never in a match, and not in release builds.
    void peekDeck() const;

    int tableIndexOf(const Flenz21StackView* view) const;
    Flenz21StackView* viewOf(const cards::CardStack* stack) const;
    bool undoAvailable() const { return lastAction != UndoAction::None; }
    // A placement's step sequence is running.
    bool placing() const { return placing_; }

    void saveGame() override;

protected:
    void publishInstance() override { instance = this; }
    void takeSession() override;
    void makeModels() override;
    std::string gameMode() const override { return "Flenz21"; }
    const RecordKeys& recordKeys() const override;
    void getGameParameters() override;
    void addGameParameters(const app::MultiplayerModel::MatchRules& rules) override;
    void computeCardSize() override;
    void resetAllCards() override;
    void resetDealState() override;
    engine::Sequence dealSequence() override;
    float scoreTimeBonus(int reasonCode) override;
    void presentSummary(cards::ScoreSummaryView::EndGameReason reason, int finalScore, int scoreFromTime,
                        int bonusCards, int highScore, int topToday) override;
    void trackGameDone(int reasonCode, int finalScore) override;

    cards::CardStack* dealPile() override { return dealStack.get(); }
    std::vector<cards::CardStack*> fadingPiles() override;

private:
    void refuseTap(cards::PlayingCard* card);
    bool drawCards();
    engine::Sequence moveCard(engine::Ref<cards::PlayingCard> card, engine::Ref<Flenz21StackView> view);
    engine::Sequence scoreClear(Placement placement, engine::Ref<Flenz21StackView> view, int stackIndex,
                                int speed);
    void solveStack(Flenz21StackView& view, bool isSolved);
    void undoTrack(UndoAction action);
    void undoDrawCards();
    void undoMoveCard();
    void undoSolveStack();
    void turnBackCardDrawnAfter();
    void restoreCounters();
    void updateGlow(bool canAddAny);
    int unusedCards() const;
    engine::Sequence solveRemainCards();
    engine::Sequence endAfterStrikeOut();

    bool placing_ = false;
    // Whether the skip recorded for undo counted a discard.
    bool undoSkipped_ = false;
    // The card turned after the action; an undo turns it back.
    engine::Ref<cards::PlayingCard> undoDrawnAfter_;
};

}  // namespace flenz21
