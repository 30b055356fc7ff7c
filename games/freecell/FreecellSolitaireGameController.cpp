/*
 * Runs a FreeCell table: deals the deck, decides which cards may move, scores the steps and
 * finishes the game once the solver calls it complete. Taps, drops and multi-card moves end in
 * updateCardsMoved, which unlocks the ordered tail of the columns and then tests for a complete or
 * locked table. A dragged run is judged and planned on a copy of the table made of SimCards, then
 * played out on the real piles as a timed sequence. Two flags gate this work: gameSolved marks the
 * automatic finish, runMoving_ a run still travelling.
 */
#include "games/freecell/FreecellSolitaireGameController.h"

#include <algorithm>
#include <unordered_map>

#include "app/config/AppModel.h"
#include "app/screens/CommonEndGameDialog.h"
#include "app/screens/CommonSettingsDialog.h"
#include "app/screens/InstructionsView.h"
#include "app/screens/LoadingScreenView.h"
#include "app/services/Ads.h"
#include "app/sound/AudioPanel.h"
#include "app/sound/SolitaireAudioModel.h"
#include "cards/game/CardFit.h"
#include "cards/game/GameTimerView.h"
#include "cards/model/SimCard.h"
#include "cards/table/CardStack.h"
#include "cards/table/PlayingCard.h"
#include "cards/table/VisibleCards.h"
#include "engine/base/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "foundation/signals/EndGameSignal.h"
#include "foundation/signals/GlobalContext.h"
#include "foundation/signals/HelpStepsCompleteSignal.h"
#include "foundation/signals/RequestEndGameSignal.h"
#include "foundation/signals/RequestHelpStepsSignal.h"
#include "foundation/signals/RequestSettingsSignal.h"
#include "foundation/signals/ResumeGameSignal.h"
#include "foundation/util/Extensions.h"
#include "games/freecell/FreecellMovePlanner.h"
#include "games/freecell/FreecellSignals.h"
#include "games/freecell/FreecellSolitaireGameSession.h"

namespace Freecell {

using cards::Card;
using cards::CardStack;
using cards::PlayingCard;
using SimpleSignals::ListenerTable;
using SimpleSignals::ListenerType;
using SimpleSignals::ListenTo;
using StackType = CardStack::StackType;
using Impact = app::AudioModel::Impact;

namespace {

// A null pile has no type, so callers can test a missing source or target without a check of their
// own.
bool hasType(const CardStack* stack, StackType type) { return stack && stack->type == type; }

// A null pile gives the zero vector. The rotation that topPosition also reports is dropped.
engine::Vec3 topOf(const CardStack* stack) {
    if (!stack) return {};
    engine::Vec3 pos;
    engine::Vec3 rot;
    stack->topPosition(pos, rot);
    return pos;
}

bool activeObject(const engine::Component* component) {
    return component && component->sceneObject().activeInHierarchy();
}

// Null entries are kept, so an index in the result is the same place as in the input; modelTable
// and its callers rely on that.
std::vector<CardStack*> raw(const std::vector<engine::Ref<CardStack>>& piles) {
    std::vector<CardStack*> out;
    for (const auto& pile : piles) out.push_back(pile.get());
    return out;
}

}  // namespace

// These are inherited settings. The eight is the number of columns that computeCardSize fits
// across the width.
FreecellSolitaireGameController::FreecellSolitaireGameController() {
    fitCardStackCount = 8.0f;
    celebrationDelay = 0.05f;
    throwFromPile_ = true;
}

// --- creation ---

void FreecellSolitaireGameController::takeSession() {
    // The scoring methods use solGame without a null check, so it must be set before the deal,
    // which already scores unlocked cards.
    solGame = activeOrNewSession<FreecellSolitaireGameSession>();
    startSession(solGame);
}

void FreecellSolitaireGameController::makeModels() {
    // The solver receives the piles here, so the scene must have filled all three lists before
    // this runs.
    solver.setupStacks(foundationStacks, tableStacks, freeStacks);
    // The controller shows and hides these two itself, whatever signal reaches them.
    if (endDialog) endDialog->disableSignals();
    if (settingsDialog) settingsDialog->disableSignals();
}

const cards::GameController::RecordKeys& FreecellSolitaireGameController::recordKeys() const {
    // Static, because the caller gets a reference that has to outlive this call.
    static const RecordKeys keys{"FTUE_seen", "HIGHSCORE_freecell", "FREECELL_"};
    return keys;
}

void FreecellSolitaireGameController::prepareFirstFrame() {
    try {
        // A context that is already registered is kept. Binding comes second, as it connects this
        // object's listener table to the registered signals.
        if (!foundation::GlobalContext::IsSignalsRegistered())
            foundation::GlobalContext::RegisterSignals(std::make_unique<FreecellSignals>());
        foundation::GlobalContext::BindSignals(*this);
    } catch (const std::exception& e) {
        engine::Log::error(e.what());
        throw;
    }
}

const ListenerTable& FreecellSolitaireGameController::GetListenerTable() const {
    using C = FreecellSolitaireGameController;
    // Built on the first call and shared by every instance, which works because it holds member
    // pointers and no object. ResumeGameSignal is also what handleBackKey sends to close the help,
    // so cancelEndGame must cope with neither dialog being open.
    static const ListenerTable table =
        ListenerTable()
            .method("instructionsDone", &C::instructionsDone,
                    {ListenTo::declare<foundation::HelpStepsCompleteSignal>(ListenerType::Every)})
            .method("requestEndGame", &C::requestEndGame,
                    {ListenTo::declare<foundation::RequestEndGameSignal>(ListenerType::Every)})
            .method("cancelEndGame", &C::cancelEndGame,
                    {ListenTo::declare<foundation::ResumeGameSignal>(ListenerType::Every)})
            .method("OnRequestSettingsSignal", &C::OnRequestSettingsSignal,
                    {ListenTo::declare<foundation::RequestSettingsSignal>(ListenerType::Every)})
            .method("OnEndGameSignal", &C::OnEndGameSignal,
                    {ListenTo::declare<foundation::EndGameSignal>(ListenerType::Every)});
    return table;
}

void FreecellSolitaireGameController::addGameParameters(const app::MultiplayerModel::MatchRules& rules) {
    solGame->addSolitaireParams(rules);
}

void FreecellSolitaireGameController::computeCardSize() {
    // Sizes are worked out in world units, the units the piles and the cards measure in, and
    // handed to the grids in their own layout units.
    const engine::Rect own = foundation::Extensions::worldRect(transform());
    // Without a column grid the controller's own rectangle is the limit for the fit.
    const engine::Rect grid =
        tableStackGrid ? foundation::Extensions::worldRect(tableStackGrid->transform()) : own;
    // Percentages become fractions here. In the tall layout stackWidthPct limits both width and
    // height; otherwise the header's defaults allow 0.95 of the grid's width and 0.22 of its
    // height.
    const cards::CardFit fit =
        cards::CardFit::acrossWidth(own.width, stackWidthPct / 100.0f, fitCardStackCount)
            .within({grid.width, grid.height}, (layoutTall ? stackWidthPct : stackWidthPctWide) / 100.0f,
                    (layoutTall ? stackWidthPct : stackHeightPctWide) / 100.0f);
    cardW = fit.card().x;
    cardH = fit.card().y;
    // Dividing by the scale turns world units into layout units: a card 60 wide at scale 0.5 needs
    // a cell 120 wide. The lower bound prevents a division by zero when the scale is zero.
    const float unit = std::max(transform().lossyScale().x, 1e-6f);
    const engine::Vec2 cell{cardW / unit, cardH / unit};
    const engine::Vec2 spacing{fit.gap() / unit, 5.0f};
    for (auto* g : {tableStackGrid.get(), freeStackGridH.get(), foundationStackGridH.get()}) {
        if (!g) continue;
        g->setCellSize(cell);
        g->setSpacing(spacing);
    }
    // The piles take the world size, unlike the grids above, so cardW and cardH go in undivided.
    const engine::Vec2 size{cardW, cardH};
    if (dealStack) dealStack->updateCardSize(size);
    for (const auto* piles : {&foundationStacks, &tableStacks, &freeStacks})
        for (const auto& pile : *piles)
            if (pile) pile->updateCardSize(size);
    for (CardStack* pile : {dragStack.get(), undoStack.get()}) {
        if (!pile || !pile->sceneObject().rectTransform()) continue;
        auto* rt = pile->sceneObject().rectTransform();
        // Half a cell to each side: a cell 120 wide gives offsets of 60 and -60, which for anchors
        // that meet in a point makes the pile one card wide and centred there.
        rt->setOffsetMax(cell * 0.5f);
        rt->setOffsetMin(cell * -0.5f);
    }
}

// --- the deal ---

engine::Sequence FreecellSolitaireGameController::dealFromDrawStack() {
    if (audioModel) playSound(audioModel->deckDealt);
    // Cards are locked before they travel; updateCardColors opens the ordered tails once the deal
    // is over.
    if (dealStack)
        for (const auto& card : dealStack->cards)
            if (card) card->setMoveable(false, false);
    // Deals one card and tells whether it did. An empty deal pile or a null column gives false,
    // and the loops below then skip the wait.
    auto dealOne = [this](CardStack* column) {
        PlayingCard* card = dealStack ? dealStack->topCard(true) : nullptr;
        if (!card || !column) return false;
        card->showFace(true, true, true, 0.0f);
        // The card joins the column's list before its drop starts, so the pile's contents are
        // right while the card is still on its way.
        column->addCard(card, true, true);
        liftToPlay(card);
        card->drop(column, true, 0.0f, travelLayer(), false, false);
        card->allowRaycasts(true);
        return true;
    };
    // Six rows over eight columns place 48 cards, and the next loop puts the last 4 on the first
    // four columns: 6 * 8 + 4 = 52. Columns 0 to 3 end with seven cards and the others with six.
    for (int row = 0; row < 6; ++row)
        for (const auto& column : tableStacks)
            if (dealOne(column.get())) co_await engine::waitSeconds(drawCardDelay);
    for (size_t k = 0; k < 4 && k < tableStacks.size(); ++k)
        if (dealOne(tableStacks[k].get())) co_await engine::waitSeconds(drawCardDelay);
    updateCardColors();
    updateSolver();
}

void FreecellSolitaireGameController::resetAllCards() {
    resetStackCards(doneStack.get());
    for (const auto* piles : {&tableStacks, &freeStacks, &foundationStacks})
        for (const auto& pile : *piles) resetStackCards(pile.get());
    // The deal pile is handled last, since the sort and the reset reach just the cards it holds at
    // this point.
    if (!dealStack) return;
    if (deck) dealStack->sortToDeck(*deck);
    for (const auto& card : dealStack->cards)
        if (card) card->resetCard();
}

void FreecellSolitaireGameController::resetDealState() {
    // No clock hold: the countdown runs from the end of the deal.
    firstInput = true;
    // Left set, this flag would make dragCard drop every card and updateSolver ignore the next
    // completion.
    gameSolved = false;
}

void FreecellSolitaireGameController::playDealMusic() {
    // No pre-game track: the game's own music from the deal on.
    if (audioModel) audioModel->PlayMusic(audioModel->music, true, true);
}

// --- movability and the end-of-play tests ---

void FreecellSolitaireGameController::updateCardColors() {
    // Just the columns are scanned; cards in the cells and on the foundations are left as they
    // are.
    for (const auto& column : tableStacks) udpateStackMoveable(column.get());
}

void FreecellSolitaireGameController::updateCardsMoved() {
    // The scan comes first, so its points are paid before updateSolver can start the finish.
    updateCardColors();
    updateSolver();
}

// Unlocks the tail of a column that falls by one in value with alternating colours, and locks the
// cards beneath it. Take 9 of hearts, 5 of clubs, 8 of spades, 7 of diamonds, bottom to top: the
// walk starts at the 7, keeps the 8 because 8 = 7 + 1 and the colours differ, and breaks at the 5.
// The 5 and the 9 are locked.
void FreecellSolitaireGameController::udpateStackMoveable(CardStack* stack) {
    if (!stack || stack->numCards() == 0) return;
    int unlocked = 0;
    bool run = true;
    for (int i = stack->numCards() - 1; i >= 0; --i) {
        PlayingCard* card = stack->cards[static_cast<size_t>(i)].get();
        const PlayingCard* above =
            i + 1 < stack->numCards() ? stack->cards[static_cast<size_t>(i + 1)].get() : nullptr;
        if (!card || !card->model) continue;
        // Once false, run cannot turn true again, so an ordered pair deeper in the column stays
        // locked under the break.
        if (above && above->model)
            run = run && card->model->suitColor() != above->model->suitColor() &&
                  static_cast<int>(card->model->val) == static_cast<int>(above->model->val) + 1;
        if (run) {
            // Only a call that returns true is counted, so rescanning a column does not by itself
            // pay for every movable card in it.
            if (card->setMoveable(true, false)) ++unlocked;
        } else {
            card->setMoveable(false, false);
        }
    }
    if (unlocked <= 0) return;
    solGame->scoreCardUnlocked(unlocked);
    if (timerView) timerView->setScore(solGame->score, true, topOf(stack), "");
}

void FreecellSolitaireGameController::updateSolver() {
    // Completion is tested before the lock, so a complete table never brings up the out-of-moves
    // notice.
    if (solver.checkGameComplete()) {
        // Once the finish runs, a later completion starts nothing new; after time-up none starts.
        if (gameSolved || !roundLive()) return;
        beginFinish();
        if (timerView) timerView->spawnGameComplete(nullptr);
        if (audioModel) playSound(audioModel->gameDoneComplete);
        // solveToFoundation sets gameSolved itself. Setting the flag here, before the sequence
        // starts, would make it end at its first test.
        startSequence(solveToFoundation());
    } else if (solver.checkGameLocked()) {
        if (timerView) timerView->spawnOutOfMoves(nullptr);
    }
}

// --- taps and moves ---

void FreecellSolitaireGameController::playFoundationSound(int cardsHome) {
    // Callers pass the count from before the new card lands, so the first card of a game gives 0.
    if (audioModel) audioModel->Play(audioModel->moveToFoundation, cardsHome, 0.0f);
}

void FreecellSolitaireGameController::celebrateAt(CardStack* foundation) {
    if (timerView && foundation) timerView->spawnCelebrationPrefab(foundation->getPosition());
}

int FreecellSolitaireGameController::foundationCardCount() const {
    int n = 0;
    for (const auto& pile : foundationStacks)
        if (pile) n += pile->numCards();
    return n;
}

// A tap acts on the top card of a pile; a card below it is ignored without a shake. The card goes
// home if a foundation takes it, never to a cell or a column. Otherwise it shakes, as does a card
// already on a foundation.
bool FreecellSolitaireGameController::tapCard(PlayingCard* card) {
    if (!card) return false;
    CardStack* pile = card->parentStack.get();
    if (!pile || !pile->isTop(card)) return false;
    if (!hasType(pile, StackType::Foundation) && sendCardToFoundation(card, true)) {
        // sendCardToFoundation leaves this rescan to its caller; without it the card just
        // uncovered would not be unlocked.
        updateCardsMoved();
        return true;
    }
    if (audioModel) playRandomPitch(audioModel->shakeCard);
    card->shake();
    return false;
}

// Picks the first foundation in list order that accepts the card, and returns false before any
// sound or score if none does. scoreCard governs the points for the step alone; the unlock points
// are paid whatever its value.
bool FreecellSolitaireGameController::sendCardToFoundation(PlayingCard* card, bool scoreCard) {
    if (!card) return false;
    CardStack* target = nullptr;
    for (const auto& pile : foundationStacks)
        if (pile && pile->canAdd(card)) {
            target = pile.get();
            break;
        }
    if (!target) return false;
    playFoundationSound(foundationCardCount());
    app::AudioModel::TriggerImpact(Impact::Light, 0.0f);
    celebrateAt(target);
    if (card->setMoveable(true, false)) solGame->scoreCardUnlocked(1);
    // After the unlock, so that undo keeps the points paid for the card itself.
    playMove(card, nullptr, card->parentStack.get(), target, scoreCard);
    return true;
}

// Hands the run to the shared moveRun instead of planning single steps as moveStackTables does,
// then empties the carrying pile so that it stops listing the cards.
void FreecellSolitaireGameController::moveStack(CardStack* moved, CardStack* fromStack, CardStack* toStack,
                                                bool scoreCard) {
    if (!moved || !toStack) return;
    moveRun(moved, fromStack, toStack, dropCardDelay, scoreCard);
    moved->removeAll();
}

void FreecellSolitaireGameController::scoreCardDrop(const Card& card, CardStack* fromStack,
                                                    CardStack* toStack) {
    // Callers with no position of their own get the score shown at the target pile.
    scoreCardDrop(card, fromStack, toStack, toStack ? toStack->getPosition() : engine::Vec3{});
}

void FreecellSolitaireGameController::scoreCardDrop(const Card& card, CardStack* fromStack,
                                                    CardStack* toStack, engine::Vec3 pos) {
    // Four routes reach the session's scoring: foundation to cell, foundation to column, cell to
    // foundation and column to foundation. Any other step, such as column to cell, falls through
    // without points, yet the label is still refreshed.
    const bool fromFoundation = hasType(fromStack, StackType::Foundation);
    const bool toFoundation = hasType(toStack, StackType::Foundation);
    if (fromFoundation && hasType(toStack, StackType::Free))
        solGame->scoreCardFoundationToFree(card);
    else if (fromFoundation && hasType(toStack, StackType::Table))
        solGame->scoreCardFoundationToTable(card);
    else if (hasType(fromStack, StackType::Free) && toFoundation)
        solGame->scoreCardFreeToFoundation(card);
    else if (hasType(fromStack, StackType::Table) && toFoundation)
        solGame->scoreCardTableToFoundation(card);
    if (timerView) timerView->setScore(solGame->score, true, pos, "");
}

std::vector<CardStack*> FreecellSolitaireGameController::dropCandidates(PlayingCard* card) {
    std::vector<CardStack*> candidates;
    // A lone card is the top of the drag pile or of its own pile. The card leading a run of three
    // has two cards above it in both, so it fails both tests and only the columns are offered.
    const bool single =
        (dragStack && dragStack->isTop(card)) || (card->parentStack && card->parentStack->isTop(card));
    if (single) {
        for (const auto& pile : foundationStacks) candidates.push_back(pile.get());
        for (const auto& pile : freeStacks) candidates.push_back(pile.get());
    }
    for (const auto& pile : tableStacks) candidates.push_back(pile.get());
    return candidates;
}

CardStack* FreecellSolitaireGameController::bestDropStack(PlayingCard* card) {
    CardStack* best = DragGameController::bestDropStack(card);
    CardStack* parent = card ? card->parentStack.get() : nullptr;
    // The planner is asked only when a run of two or more would land on another pile. Asking about
    // the pile the run came from could raise the refusal notice for cards that are merely being
    // put back.
    if (best && best != parent && card->childStack && dragStack && dragStack->numCards() > 1 &&
        !canMoveStack(dragStack.get(), parent, best))
        return nullptr;
    return best;
}

void FreecellSolitaireGameController::returnDraggedCards(PlayingCard* card, CardStack* parent) {
    // Cards going back start their fall at stepped heights, so the run does not fold into itself.
    std::vector<engine::Ref<PlayingCard>> returning;
    // A copy, so the cards can still be reached further down even if the base call empties the
    // drag pile.
    if (dragStack) returning = dragStack->cards;
    for (size_t i = 0; i < returning.size(); ++i)
        if (returning[i]) returning[i]->setDropHeight(-static_cast<float>(i));
    DragGameController::returnDraggedCards(card, parent);
    // Clears the heights set above, which would otherwise carry over into the card's next drop.
    for (const auto& back : returning)
        if (back) back->disableDropHeight();
}

void FreecellSolitaireGameController::moveDraggedCards(PlayingCard* card, CardStack* source,
                                                       CardStack* target) {
    if (dragStack->numCards() > 1) {
        // The run goes through the free cells and spare columns, yet undo takes it back as one.
        undoTrackMoveStack(dragStack.get(), source, target);
        // The undo record has to be made before this call, because the sequence takes the cards
        // out of source.
        moveStackAnimated(dragStack.get(), source, target);
        card->childStack = nullptr;
        return;
    }
    if (hasType(target, StackType::Foundation)) {
        playFoundationSound(foundationCardCount());
        celebrateAt(target);
    }
    if (audioModel) playSound(audioModel->placeCard);
    app::AudioModel::TriggerImpact(Impact::Light, 0.0f);
    playMove(card, dragStack.get(), source, target);
}

void FreecellSolitaireGameController::dragCard(PlayingCard* card) {
    if (!card) return;
    // Once the finish has begun it owns the cards, so a drag still in progress is ended as a drop.
    if (gameSolved) {
        dropCard(card, true);
        return;
    }
    DragGameController::dragCard(card);
}

// layoutPiles returns this list as well, so a pile left out here would be missed there too.
std::vector<CardStack*> FreecellSolitaireGameController::fadingPiles() {
    std::vector<CardStack*> piles = raw(foundationStacks);
    for (const auto& pile : tableStacks) piles.push_back(pile.get());
    for (const auto& pile : freeStacks) piles.push_back(pile.get());
    return piles;
}

// Foundations and the done pile are not searched, so a card that is already home comes back as
// null. The finish depends on this to score just the cards still out.
PlayingCard* FreecellSolitaireGameController::findCard(Card::Suit suit, Card::Value val) {
    std::vector<CardStack*> piles{dealStack.get(), dragStack.get()};
    for (const auto& pile : tableStacks) piles.push_back(pile.get());
    for (const auto& pile : freeStacks) piles.push_back(pile.get());
    for (CardStack* pile : piles)
        if (pile)
            if (PlayingCard* card = pile->findCard(suit, val)) return card;
    return nullptr;
}

// --- multi-card moves ---

FreecellMovePlanner FreecellSolitaireGameController::modelTable(
    std::vector<CardStack*>& piles, std::vector<std::unique_ptr<cards::SimCard>>& owned) const {
    // This order is the planner's numbering: with eight columns and four cells, 0 to 7 are columns
    // and 8 to 11 are cells.
    piles = raw(tableStacks);
    for (const auto& cell : freeStacks) piles.push_back(cell.get());
    std::vector<FreecellMovePlanner::Pile> model;
    // A null pile still adds an empty entry, so entry i of the model and piles[i] stay the same
    // place.
    for (CardStack* stack : piles) {
        FreecellMovePlanner::Pile pile;
        if (stack) {
            pile.kind = hasType(stack, StackType::Table)  ? FreecellMovePlanner::PileKind::Table
                        : hasType(stack, StackType::Free) ? FreecellMovePlanner::PileKind::Free
                                                          : FreecellMovePlanner::PileKind::Other;
            pile.stack.rule = stack->rule;
            pile.stack.allowAnyRoot = stack->allowAnyRoot;
            pile.name = stack->sceneObject().name();
            for (const auto& card : stack->cards) {
                if (!card || !card->model) continue;
                auto sim = std::make_unique<cards::SimCard>();
                sim->copy(*card->model);
                sim->faceUp = card->faceUp;
                // The model holds bare pointers, so owned must outlive the planner. Moving the
                // unique_ptr into owned does not change the address stored here.
                pile.stack.cards.push_back(sim.get());
                owned.push_back(std::move(sim));
            }
        }
        model.push_back(std::move(pile));
    }
    return FreecellMovePlanner(std::move(model));
}

bool FreecellSolitaireGameController::canMoveStack(CardStack* moved, CardStack* fromStack,
                                                   CardStack* toStack) {
    // A single card needs no spare places on the way, so it passes without planning.
    if (!moved || moved->numCards() <= 1 || !fromStack || !toStack) return true;
    std::vector<CardStack*> piles;
    std::vector<std::unique_ptr<cards::SimCard>> owned;
    const FreecellMovePlanner planner = modelTable(piles, owned);
    const auto from = std::find(piles.begin(), piles.end(), fromStack);
    const auto to = std::find(piles.begin(), piles.end(), toStack);
    const int runStart = fromStack->getIndex(moved->cards.front().get());
    // A pile outside the columns and cells, or a run not found in its source, is not judged and
    // passes. The lookup works during a drag because fromStack still lists the cards being held.
    if (from == piles.end() || to == piles.end() || runStart < 0) return true;
    const auto verdict = planner.canMoveStack(static_cast<int>(from - piles.begin()), runStart,
                                              static_cast<int>(to - piles.begin()));
    if (verdict.allowed) return true;
    // With examined at 3 and runLength at 5, the notice ends in "3 of 5 cards".
    if (timerView)
        timerView->spawnInfoEffect("Can only move\n" + std::to_string(verdict.examined) + " of " +
                                       std::to_string(verdict.runLength) + " cards",
                                   0);
    if (audioModel) playSound(audioModel->rejectMove);
    app::AudioModel::TriggerImpact(Impact::Heavy, 0.0f);
    return false;
}

CardStack* FreecellSolitaireGameController::bestStackForMove(PlayingCard* card, CardStack* skipStack1,
                                                             CardStack* skipStack2) {
    if (!card || !card->model) return nullptr;
    std::vector<CardStack*> piles;
    std::vector<std::unique_ptr<cards::SimCard>> owned;
    const FreecellMovePlanner planner = modelTable(piles, owned);
    // A pile that is not in the list maps to -1, which is no pile's index.
    auto indexOf = [&](CardStack* s) {
        const auto it = std::find(piles.begin(), piles.end(), s);
        return it == piles.end() ? -1 : static_cast<int>(it - piles.begin());
    };
    // The planner works on SimCards, so the card is copied into one that lives just for this call.
    cards::SimCard sim;
    sim.copy(*card->model);
    sim.faceUp = card->faceUp;
    const int place = planner.bestStackForMove(&sim, indexOf(skipStack1), indexOf(skipStack2));
    return place >= 0 ? piles[static_cast<size_t>(place)] : nullptr;
}

void FreecellSolitaireGameController::moveStackAnimated(CardStack* moved, CardStack* fromStack,
                                                        CardStack* toStack) {
    startSequence(moveStackTables(moved, fromStack, toStack));
}

engine::Sequence FreecellSolitaireGameController::moveStackTables(CardStack* moved, CardStack* fromStack,
                                                                  CardStack* toStack) {
    const int numCards = moved->numCards();
    // With the header's defaults a run of 1 waits 0.0333 s per step and a run of 10 waits 0.2 s.
    // Five cards lie 4/9 of the way between, about 0.107 s. The max keeps the divisor at 1 or more
    // when the two card limits are equal.
    const float solveCardDelay =
        engine::Mathf::lerp(solveCardDelayMin, solveCardDelayMax,
                            static_cast<float>(numCards - solveCardMin) /
                                static_cast<float>(std::max(1, solveCardMax - solveCardMin)));
    // Twice the step time and requested again at each step, so the input delay does not run out
    // between two steps.
    const float inputStepDelay = 2.0f * solveCardDelay;
    const int steps = numCards;
    // These are references of the sequence's own, so the run can still be walked after the steps,
    // whatever the drag pile lists by then.
    std::vector<engine::Ref<PlayingCard>> run(moved->cards.begin(), moved->cards.end());
    for (size_t i = 0; i < run.size(); ++i)
        if (run[i]) run[i]->setDropHeight(-static_cast<float>(i));
    if (moved->stackShadow) moved->stackShadow->sceneObject().setActive(false);
    inputDelay(inputStepDelay);
    // The run is no longer held but on its way: a stop leaves it to land, and play stays shut
    // until it has.
    runMoving_ = true;
    // Paired with releasePlay at the end of the sequence; an early return added in between would
    // leave play held.
    holdPlay();

    std::vector<CardStack*> piles;
    std::vector<std::unique_ptr<cards::SimCard>> owned;
    // Taken before any step changes the piles. owned is declared ahead of planner and so is
    // destroyed after it.
    FreecellMovePlanner planner = modelTable(piles, owned);
    std::unordered_map<const cards::SimCard*, engine::Ref<PlayingCard>> onTable;
    {
        // modelTable filled owned in this same order, skipping null cards and cards without a
        // model. Both loops must keep the same filter, or k would slip and the steps would move
        // the wrong cards.
        size_t k = 0;
        for (CardStack* pile : piles)
            if (pile)
                for (const auto& card : pile->cards)
                    if (card && card->model) onTable[owned[k++].get()] = card;
    }
    // An unlisted pile gives an index equal to piles.size(). The test below then leaves the plan
    // empty, the loop does nothing and the clean-up still runs.
    const int from = static_cast<int>(std::find(piles.begin(), piles.end(), fromStack) - piles.begin());
    const int to = static_cast<int>(std::find(piles.begin(), piles.end(), toStack) - piles.begin());
    const int runStart = run.empty() || !run.front() ? -1 : fromStack->getIndex(run.front().get());
    FreecellMovePlanner::Plan plan;
    if (from < static_cast<int>(piles.size()) && to < static_cast<int>(piles.size()) && runStart >= 0)
        plan = planner.plan(from, runStart, to);

    for (const auto& step : plan.steps) {
        if (step.from < 0 || step.to < 0) continue;
        // For a card that is not in the map, operator[] adds an empty entry, which the null test
        // below skips.
        PlayingCard* card = onTable[step.card].get();
        CardStack* source = piles[static_cast<size_t>(step.from)];
        CardStack* place = piles[static_cast<size_t>(step.to)];
        if (!card || !source || !place) continue;
        // The lists change before the card is shown moving, so the piles already match the plan
        // when the next step begins.
        source->removeCard(card);
        place->addCard(card, true);
        card->pickup(travelLayer(), 1);
        card->drop(place, true, 0.0f, travelLayer(), false, false);
        if (step.kind != FreecellMovePlanner::StepKind::Collapse) {
            // steps is the length of the run, not a running count, so every sounded step passes
            // the same number.
            if (audioModel) audioModel->PlayPitched(audioModel->placeCard, steps, 0);
            app::AudioModel::TriggerImpact(Impact::Light, 0.0f);
        }
        inputDelay(inputStepDelay);
        co_await engine::waitSeconds(solveCardDelay);
    }
    // Also when the unwinding found no place: the cards stay where the steps left them, and
    // play goes on from there.
    for (const auto& card : run)
        if (card) card->disableDropHeight();
    // The drag pile and the flag are cleared before the rescan, because updateCardsMoved may start
    // the finish, which must not find this run still held or moving.
    if (dragStack) dragStack->removeAll();
    runMoving_ = false;
    updateCardsMoved();
    // Play opens last, after the rescan has settled which cards may move.
    releasePlay();
}

void FreecellSolitaireGameController::releaseHeldCards() {
    // While a run travels the drag pile still lists its cards, and releasing them would cut across
    // the steps still to come.
    if (!runMoving_) DragGameController::releaseHeldCards();
}

void FreecellSolitaireGameController::clearHeldCards() {
    // Cleared first, so that a call to releaseHeldCards from the base is no longer blocked.
    runMoving_ = false;
    DragGameController::clearHeldCards();
}

// --- undo ---

void FreecellSolitaireGameController::afterUndo(cards::MoveKind kind) {
    // Only a stack step rescans the table here, while the score label is refreshed for every kind
    // of undo.
    if (kind == cards::MoveKind::MoveStack) updateCardsMoved();
    if (timerView)
        timerView->setScore(
            solGame->score, true,
            scoreLabelTransform ? scoreLabelTransform->transform().position() : engine::Vec3{}, "");
}

// --- the finish ---

engine::Sequence FreecellSolitaireGameController::solveToFoundation() {
    if (gameSolved) co_return;
    // Set before the held card is dropped: if that drop finds the table complete, updateSolver
    // returns early instead of starting a second finish.
    gameSolved = true;
    if (PlayingCard* held = getDragCard()) dropCard(held, false);
    // Just its type matters: it stands in as the target for scoring, whatever the card's suit.
    CardStack* firstFoundation = foundationStacks.empty() ? nullptr : foundationStacks.front().get();
    for (int v = static_cast<int>(Card::Value::Ace); v <= static_cast<int>(Card::Value::King); ++v) {
        for (Card::Suit suit : suitOrder) {
            PlayingCard* card = findCard(suit, static_cast<Card::Value>(v));
            if (!card) continue;
            // The cards still out are all paid first, aces through kings, each shown at its place
            // on the table. The flights home come afterwards.
            scoreCardDrop(*card->model, card->parentStack.get(), firstFoundation, card->getPosition());
            co_await engine::waitSeconds(0.01f);
        }
    }
    engine::Sequence home = sendAllHome(drawCardDelay);
    co_await std::move(home);
}

PlayingCard* FreecellSolitaireGameController::cardToFinish(Card::Suit suit, Card::Value value) {
    return findCard(suit, value);
}

bool FreecellSolitaireGameController::sendHome(PlayingCard* card) {
    // Passes false because solveToFoundation has already paid for this step.
    return sendCardToFoundation(card, false);
}

float FreecellSolitaireGameController::scoreTimeBonus(int /*reasonCode*/) {
    // A card counts in either place, so the total holds while cards pass from the foundations to
    // the done pile: 40 and 12 still make 52.
    const int finished = foundationCardCount() + (doneStack ? doneStack->numCards() : 0);
    solGame->scoreBonusTime(timeNow, timeMax, finished);
    return solGame->scoreFromTime;
}

void FreecellSolitaireGameController::playEndSound(int reasonCode) {
    // The completion sound played when the finish began; the end adds none of its own.
    if (reasonCode == endComplete) return;
    DragGameController::playEndSound(reasonCode);
}

// --- dialogs, help, pause and the back key ---

bool FreecellSolitaireGameController::helpShown() const { return helpView && helpView->isVisible(); }

bool FreecellSolitaireGameController::dialogShown() const {
    return (endDialog && endDialog->IsVisible()) || (settingsDialog && settingsDialog->IsVisible());
}

bool FreecellSolitaireGameController::dialogOverTable() const { return dialogShown(); }

void FreecellSolitaireGameController::requestEndGame() {
    // A request that arrives while input is closed is dropped, so it cannot open the dialog over
    // another window that holds play.
    if (!inputOpen()) return;
    stopPlay();
    if (!endDialog) return;
    endDialog->setScore(solGame->score);
    if (!endDialog->IsVisible()) {
        endDialog->Show(true);
        if (audioModel) playSound(audioModel->endgameShow);
    }
}

void FreecellSolitaireGameController::OnRequestSettingsSignal() {
    if (!inputOpen()) return;
    stopPlay();
    if (audioModel) playSound(audioModel->endgameShow);
    // Hidden without animation, so the end dialog is not still leaving while the settings dialog
    // comes in.
    if (endDialog && endDialog->IsVisible()) endDialog->Hide(false);
    if (settingsDialog && !settingsDialog->IsVisible()) settingsDialog->Show(true);
}

void FreecellSolitaireGameController::cancelEndGame() {
    if (endDialog && endDialog->IsVisible()) {
        if (audioModel) playSound(audioModel->endgameHide);
        endDialog->Hide(true);
    }
    if (settingsDialog && settingsDialog->IsVisible()) {
        if (audioModel) playSound(audioModel->endgameHide);
        settingsDialog->Hide(true);
    }
    // Runs even if neither dialog was up, as when ResumeGameSignal closes the help.
    openPlay();
}

void FreecellSolitaireGameController::OnEndGameSignal() {
    // Unlike cancelEndGame, this closes the dialogs without reopening play, since the round ends
    // next.
    if (endDialog && endDialog->IsVisible()) endDialog->Hide(true);
    if (settingsDialog && settingsDialog->IsVisible()) settingsDialog->Hide(true);
    confirmEndGame(endManual);
}

void FreecellSolitaireGameController::openHelp() {
    // The reply comes over the bus as well: the listener table routes HelpStepsCompleteSignal to
    // instructionsDone.
    foundation::GlobalContext::Invoke<foundation::RequestHelpStepsSignal>();
}

void FreecellSolitaireGameController::appPaused() {
    // In these three cases the base pause is skipped along with the settings dialog, so a running
    // finish or an ad is left alone.
    const bool adVisible = app::Ads::Instance().adVisible;
    if (gameDone || gameSolved || adVisible) {
        engine::Log::info(std::string("PAUSE FAIL: done ") + (gameDone ? "True" : "False") + ", VIS " +
                          (adVisible ? "True" : "False"));
        return;
    }
    // Every return waits in the settings dialog, unless another window already holds play.
    const bool helpUp = activeObject(helpView.get());
    // helpUp is read ahead of this call, which may change what is on screen.
    DragGameController::appPaused();
    if (activeObject(scoreSummaryView.get()) || helpUp) return;
    if (endDialog && endDialog->IsVisible()) endDialog->Hide(false);
    if (settingsDialog && !settingsDialog->IsVisible()) settingsDialog->Show(false);
}

void FreecellSolitaireGameController::handleBackKey() {
    // One press deals with one window, and the order decides which. With the sound panel and a
    // dialog both open, the panel closes first and the dialog needs a second press. Only with none
    // of them open, and input open, does the key ask to end the game.
    if (helpShown()) {
        foundation::GlobalContext::Invoke<foundation::ResumeGameSignal>();
    } else if (soundWindowOpen() && audioPanel) {
        audioPanel->hide();
    } else if (dialogShown()) {
        cancelEndGame();
    } else if (gameDone && activeObject(scoreSummaryView.get())) {
        scoreSummaryView->saveGame();
    } else if (inputOpen()) {
        requestEndGame();
    }
}

}  // namespace Freecell
