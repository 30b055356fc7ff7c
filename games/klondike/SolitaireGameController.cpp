/*
 * Runs a Klondike round on the table: it sizes the cards, deals a checked deck, answers taps and
 * drops, keeps the score shown and finishes the game by itself once nothing is left to decide.
 * Each move refreshes the stock's glow and then asks the solver whether the game is complete; if
 * so, the remaining cards are sent home in a timed sequence. The session holds score, draw count
 * and recycles, while the piles hold the cards. Piles must be assigned before makeModels, which
 * copies their pointers into the solver.
 */
#include "games/klondike/SolitaireGameController.h"

#include <algorithm>
#include <cmath>

#include "app/config/AppModel.h"
#include "app/screens/AlertDialog.h"
#include "app/sound/SolitaireAudioModel.h"
#include "cards/game/CardFit.h"
#include "cards/game/GameTimerView.h"
#include "cards/table/CardStack.h"
#include "cards/table/VisibleCards.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/signals/GlobalContext.h"
#include "foundation/signals/TandrelSignals.h"
#include "foundation/signals/TimerCountdownSignal.h"
#include "foundation/util/Extensions.h"
#include "foundation/util/Formatter.h"
#include "games/klondike/SolitaireGameSession.h"
#include "games/klondike/SolitairePauseView.h"

namespace klondike {

using cards::Card;
using cards::CardStack;
using cards::PlayingCard;
using StackType = CardStack::StackType;

namespace {

// A missing pile matches no type, so callers can pass a card's parent without testing it first.
bool hasType(const CardStack* stack, StackType type) { return stack && stack->type == type; }

engine::Vec3 topCardPosition(const CardStack* stack) {
    if (!stack) return {};
    engine::Vec3 pos;
    engine::Vec3 rot;
    stack->topPosition(pos, rot);
    return pos;
}

}  // namespace

// --- creation ---

void SolitaireGameController::publishInstance() {
    instance = this;
    // Only the countdown scene needs the signals. They are global, so a set that is already
    // registered is kept rather than replaced.
    if (isTandrelOverride && !foundation::GlobalContext::IsSignalsRegistered())
        foundation::GlobalContext::RegisterSignals(std::make_unique<Tandrel::TandrelSignals>());
}

// The overrides go into the session's defaults before startSession, so that the round starts from
// them.
void SolitaireGameController::takeSession() {
    game = activeOrNewSession<SolitaireGameSession>();
    if (cardsToDrawOverride > 0) {
        game->drawCardsDefault = cardsToDrawOverride;
        cards::VisibleCards::customCardBack = 1;
    }
    if (timeOverride > 0) game->roundTimeDefault = static_cast<float>(timeOverride);
    // Zero is a real setting here, no free recycle at all, so only a negative number means that
    // there is no override. For the two above, zero means none.
    if (freeRedrawsOverride >= 0) game->freeRedrawsDefault = freeRedrawsOverride;
    startSession(game);
}

// This solver reads the real piles on the table. The deal check has a second one on its model's
// piles, so judging a deck never touches these.
void SolitaireGameController::makeModels() {
    dealCheck = std::make_unique<KlondikeDealCheck>();
    for (size_t i = 0; i < tableStacks.size(); ++i) solver.tableStacks[i] = tableStacks[i].get();
    solver.drawStack = drawStack.get();
    solver.wasteStack = wasteStack.get();
}

// The keys are built once and shared by every call, so the returned reference stays good.
const cards::GameController::RecordKeys& SolitaireGameController::recordKeys() const {
    static const RecordKeys keys{"FTUE_seen", "HIGHSCORE_klondike", "KLONDIKE_"};
    return keys;
}

// Gives the panel its controller and its sounds before it can be opened.
void SolitaireGameController::prepareFirstFrame() {
    if (endPanel) endPanel->init(this, audioModel);
}

void SolitaireGameController::addGameParameters(const app::MultiplayerModel::MatchRules& rules) {
    game->addSolitaireParams(rules);
}

// Finds one card size that suits both the table's width and the foundation row, then gives it to
// everything that shows cards. Grids and plain rectangles take layout units, piles take world
// units; mixing them up would size the cards wrongly by the canvas scale.
void SolitaireGameController::computeCardSize() {
    // Sizes are worked out in world units, the units the piles and the cards measure in, and
    // handed to the grids in their own layout units.
    const engine::Rect own = foundation::Extensions::worldRect(transform());
    const float p = stackWidthPct / 100.0f;
    cards::CardFit fit = cards::CardFit::acrossWidth(own.width, p, fitCardStackCount);
    if (foundationStackGridH) {
        const engine::Rect f = foundation::Extensions::worldRect(foundationStackGridH->transform());
        // The row can be tighter than the table, so the first fit is narrowed to it.
        fit = fit.within({f.width, f.height}, p, p);
    }
    cardW = fit.card().x;
    cardH = fit.card().y;
    // World size divided by scale gives layout size: a card 1.4 wide at scale 0.02 gets a cell of
    // 70. The floor keeps a scale of zero from dividing by zero.
    const float unit = std::max(transform().lossyScale().x, 1e-6f);
    const engine::Vec2 cell{cardW / unit, cardH / unit};
    const engine::Vec2 spacing{fit.gap() / unit, 5.0f};
    for (auto* grid : {tableStackGrid.get(), foundationStackGridH.get()}) {
        if (!grid) continue;
        grid->setCellSize(cell);
        grid->setSpacing(spacing);
    }
    const engine::Vec2 size{cardW, cardH};
    for (CardStack* pile : {drawStack.get(), wasteStack.get(), doneStack.get()})
        if (pile) pile->updateCardSize(size);
    for (const auto& pile : foundationStacks)
        if (pile) pile->updateCardSize(size);
    // Without a grid the columns get the whole table as their room.
    const engine::Rect table =
        tableStackGrid ? foundation::Extensions::worldRect(tableStackGrid->transform()) : own;
    for (const auto& pile : tableStacks)
        if (pile) pile->updateCardSize(size, table);
    // These two piles have their rectangles set directly, half a cell to each side: a cell of 70
    // by 100 gives offsets of 35 and 50. That is why cell is used here and not size.
    for (CardStack* pile : {dragStack.get(), undoStack.get()}) {
        if (!pile || !pile->sceneObject().rectTransform()) continue;
        auto* rt = pile->sceneObject().rectTransform();
        rt->setOffsetMax(cell * 0.5f);
        rt->setOffsetMin(cell * -0.5f);
    }
}

// --- the deal ---

void SolitaireGameController::checkDeal() {
    // The deck is settled first, on the model alone. Only then are the stock's cards turned face
    // down and put in the deck's order, so the table deals the very layout that was judged.
    if (dealCheck && deck) dealCheck->predealAndReshuffleOnDead(*deck, *game);
    if (!drawStack) return;
    for (const auto& card : drawStack->cards)
        if (card) card->hideFace(false, false, false, 0.0f);
    if (deck) drawStack->sortToDeck(*deck);
}

engine::Sequence SolitaireGameController::dealFromDrawStack() {
    if (audioModel) playSound(audioModel->deckDealt);
    checkDeal();
    updateDrawStackGlow();
    const int piles = static_cast<int>(tableStacks.size());
    // Round i gives one card to each column from i on, 7 + 6 + ... + 1 = 28 in all. Column j gets
    // its last card in round j, and that one is face up. The model deals in the same order, so a
    // change here would make the deal check judge another layout.
    for (int i = 0; i < piles; ++i) {
        for (int j = i; j < piles; ++j) {
            CardStack* pile = tableStacks[j].get();
            PlayingCard* card = drawStack ? drawStack->topCard(true) : nullptr;
            if (!card || !pile) continue;
            if (j == i)
                card->showFace(true, true, true, 0.0f);
            else
                card->hideFace(false, false, false, 0.0f);
            pile->addCard(card, true, true);
            liftToPlay(card);
            card->drop(pile, true, 0.0f, travelLayer(), false, false);
            card->allowRaycasts(true);
            // The deal is spread over many frames, one card at a time, so other code runs while
            // the columns are still incomplete.
            co_await engine::waitSeconds(drawCardDelay);
        }
    }
}

// The piles come back in no useful order, so sorting the stock to the deck has to be the last
// step.
void SolitaireGameController::resetAllCards() {
    redrawWasteCards(false);
    for (const auto& pile : tableStacks) resetStackCards(pile.get());
    for (const auto& pile : foundationStacks) resetStackCards(pile.get());
    resetStackCards(doneStack.get());
    if (drawStack && deck) drawStack->sortToDeck(*deck);
}

// No clock value equals INT_MAX, so the first update of a new round sends its seconds even if the
// last round stopped on the same number.
void SolitaireGameController::resetDealState() { lastCountDownSecond = INT_MAX; }

// --- the stock and the waste ---

void SolitaireGameController::requestDrawCards(int num) {
    // A card still held is dropped first, so the draw starts with no run in the player's hand.
    if (isDraggingCard()) dropCard(dragStack->topCard(false), false);
    if (num <= 0) num = game->drawCards;
    if (drawStack && drawStack->numCards() > 0) {
        // The undo record takes the count that drawCards returns, not the number asked for.
        undoTrackDraw(drawCards(num));
    } else if (wasteStack && wasteStack->numCards() > 0) {
        // The record comes before the scoring, so it keeps the recycle count as it was before this
        // recycle.
        undoTrackRedraw();
        game->scoreWasteToHand();
        if (timerView) timerView->setScoreAndFloatUpEffect(game->score, drawStack->worldRect());
        redrawWasteCards(true);
    }
    // Reached with both piles empty as well; then nothing has moved and only the display and the
    // solver are refreshed.
    updateDrawStackGlow();
    updateSolver();
}

int SolitaireGameController::drawCards(int num) {
    return drawToWaste(drawStack.get(), wasteStack.get(), num);
}

void SolitaireGameController::redrawWasteCards(bool animated) {
    recycleWaste(wasteStack.get(), drawStack.get(), animated, false);
}

void SolitaireGameController::updateDrawStackGlow() {
    const bool stockEmpty = !drawStack || drawStack->numCards() == 0;
    const bool wasteEmpty = !wasteStack || wasteStack->numCards() == 0;
    if (drawStackGlow) {
        // Shown when exactly one of the two piles is empty. With only the waste empty the glow is
        // stronger (75 of 255), with only the stock empty it is fainter (50).
        const bool show = stockEmpty != wasteEmpty;
        drawStackGlow->sceneObject().setActive(show);
        if (show) drawStackGlow->setColor({1.0f, 1.0f, 1.0f, stockEmpty ? 50.0f / 255.0f : 75.0f / 255.0f});
    }
    // With 3 free recycles and 1 used the labels read "2 free" and "draws". Once none are left
    // they show the cost in points, and if recycling costs nothing both are blank.
    const int free = game->freeRedraws - game->redraws;
    std::string cost;
    std::string unit;
    if (free > 0) {
        cost = foundation::Formatter::commaSep(free) + " free";
        unit = free > 1 ? "draws" : "draw";
    } else if (game->scorePtsWasteToHand > 0.0f) {
        cost = foundation::Formatter::commaSep(engine::Mathf::roundToInt(game->scorePtsWasteToHand));
        unit = "points";
    }
    if (drawStackCost) drawStackCost->setText(cost);
    if (drawStackCostLabel) drawStackCostLabel->setText(unit);
}

// --- taps and moves ---

void SolitaireGameController::impact(app::AudioModel::Impact which) {
    app::AudioModel::TriggerImpact(which, 0.0f);
}

// cardsHome is the count before the move, so the first card home passes 0 and the last of a full
// deck 51.
void SolitaireGameController::playFoundationSound(int cardsHome) {
    if (audioModel) audioModel->Play(audioModel->moveToFoundation, cardsHome, 0.0f);
}

void SolitaireGameController::celebrateAt(CardStack* foundation) {
    if (timerView && foundation) timerView->spawnCelebrationPrefab(foundation->getPosition());
}

// Returns true only when the tap moved the card to another pile. Drawing from the stock, turning a
// card over and shaking one that has no move all return false.
bool SolitaireGameController::tapCard(PlayingCard* card) {
    if (!card) return false;
    registerFirstInput();
    CardStack* pile = card->parentStack.get();
    if (card->faceUp) {
        if (!pile || !pile->isTop(card)) return false;
        if (sendCardToFoundation(card, false)) {
            updateDrawStackGlow();
            updateSolver();
            return true;
        }
        const bool king = card->model && card->model->val == Card::Value::King;
        // A King that already starts its pile stays, or each tap would carry it from one empty
        // column to the next. The waste is exempt: a lone King there is also its bottom card, yet
        // moving it is useful.
        if (king && (!pile->isBot(card) || pile == wasteStack.get())) {
            for (const auto& target : tableStacks) {
                if (!target || target->numCards() != 0 || !target->canAdd(card)) continue;
                if (audioModel) playSound(audioModel->moveCard);
                impact(app::AudioModel::Impact::Light);
                // No drag pile takes part in a tap, so the card travels straight from its own
                // pile.
                playMove(card, nullptr, pile, target.get());
                updateDrawStackGlow();
                updateSolver();
                return true;
            }
        }
        if (audioModel) playRandomPitch(audioModel->shakeCard);
        card->shake();
        return false;
    }
    if (pile && pile == drawStack.get()) {
        requestDrawCards(game->drawCards);
        return false;
    }
    if (pile && pile->isTop(card)) {
        if (audioModel) playSound(audioModel->flipCard);
        card->showFace(true, true, true, 0.0f);
        // Turning a card over shows something new, so the steps before it can no longer be taken
        // back.
        undoTrackClear();
        if (hasType(pile, StackType::Table)) {
            game->scoreCardTableFlip(*card->model);
            if (timerView) timerView->setScore(game->score, true, card->getPosition(), "");
        }
        updateSolver();
    }
    return false;
}

int SolitaireGameController::foundationCardCount() const {
    int n = 0;
    for (const auto& pile : foundationStacks)
        if (pile) n += pile->numCards();
    return n;
}

bool SolitaireGameController::sendCardToFoundation(PlayingCard* card, bool /*solving*/) {
    if (!card) return false;
    // Counted before the card moves, because the sound depends on how many were home already.
    const int n = foundationCardCount();
    CardStack* target = nullptr;
    // The first pile that accepts the card wins, so an Ace goes to the leftmost empty foundation.
    for (const auto& pile : foundationStacks)
        if (pile && pile->canAdd(card)) {
            target = pile.get();
            break;
        }
    if (!target) return false;
    playFoundationSound(n);
    impact(app::AudioModel::Impact::Light);
    celebrateAt(target);
    playMove(card, nullptr, card->parentStack.get(), target);
    return true;
}

// The pair of pile types picks the score. A pair with no case, such as column to column, changes
// nothing, but the shown score is still refreshed.
void SolitaireGameController::scoreCardDrop(const Card& card, CardStack* fromStack, CardStack* toStack) {
    const bool fromTable = hasType(fromStack, StackType::Table);
    const bool fromWaste = hasType(fromStack, StackType::Waste);
    const bool fromFoundation = hasType(fromStack, StackType::Foundation);
    const bool toTable = hasType(toStack, StackType::Table);
    const bool toWaste = hasType(toStack, StackType::Waste);
    const bool toFoundation = hasType(toStack, StackType::Foundation);
    if (fromTable && toFoundation)
        game->scoreCardTableToFoundation(card);
    else if (fromWaste && toFoundation)
        game->scoreCardWasteToFoundation(card);
    else if (fromWaste && toTable)
        game->scoreCardWasteToTable(card);
    else if (fromFoundation && toTable)
        game->scoreCardFoundationToTable(card);
    else if (fromFoundation && toWaste)
        game->scoreCardFoundationToWaste(card);
    else if (fromTable && toWaste)
        game->scoreCardTableToWaste(card);
    if (timerView) timerView->setScore(game->score, true, topCardPosition(toStack), "");
}

void SolitaireGameController::scoreTurnedCard(CardStack* stack) {
    // An emptied column has no top card and earns nothing.
    PlayingCard* top = stack->topCard(false);
    if (hasType(stack, StackType::Table) && top) {
        game->scoreCardTableFlip(*top->model);
        if (timerView) timerView->setScore(game->score, true, top->getPosition(), "");
    }
}

std::vector<CardStack*> SolitaireGameController::dropCandidates(PlayingCard* card) {
    std::vector<CardStack*> candidates;
    // Only a single card may go to a foundation. The card can be in the drag pile already or still
    // in its own, so both are asked; the lowest card of a longer run is on top in neither.
    const bool single =
        (dragStack && dragStack->isTop(card)) || (card->parentStack && card->parentStack->isTop(card));
    // Foundations are listed before the columns.
    if (single)
        for (const auto& pile : foundationStacks) candidates.push_back(pile.get());
    for (const auto& pile : tableStacks) candidates.push_back(pile.get());
    return candidates;
}

bool SolitaireGameController::dropsIntoLane(const CardStack* pile) const {
    return pile && pile->type == CardStack::StackType::Table;
}

void SolitaireGameController::moveDraggedCards(PlayingCard* card, CardStack* source, CardStack* target) {
    const bool single = dragStack->numCards() <= 1;
    if (single) {
        if (hasType(target, StackType::Foundation)) {
            // Counted before playMove, so a dragged card sounds the same as a tapped one at the
            // same stage.
            playFoundationSound(foundationCardCount());
            celebrateAt(target);
        }
        if (audioModel) playSound(audioModel->placeCard);
        impact(app::AudioModel::Impact::Light);
    } else {
        if (audioModel) playSound(audioModel->placeStack);
        impact(app::AudioModel::Impact::Medium);
    }
    playMove(card, dragStack.get(), source, target);
}

void SolitaireGameController::afterDrop() {
    updateDrawStackGlow();
    updateSolver();
}

std::vector<CardStack*> SolitaireGameController::fadingPiles() {
    std::vector<CardStack*> piles;
    for (const auto& pile : foundationStacks) piles.push_back(pile.get());
    for (const auto& pile : tableStacks) piles.push_back(pile.get());
    piles.push_back(wasteStack.get());
    return piles;
}

cards::TableGameController::LayoutPiles SolitaireGameController::layoutPiles() {
    // The stock is added to the scaled piles only: it changes size with the others but is not in
    // the fading list.
    LayoutPiles piles{fadingPiles(), fadingPiles()};
    piles.scaled.push_back(drawStack.get());
    return piles;
}

// Looks through the stock, the waste and the columns, then the foundations if asked. A card in the
// drag pile or the done pile is not found, so null does not mean that the deck lacks it.
PlayingCard* SolitaireGameController::findCard(Card::Suit suit, Card::Value val, bool checkFoundation) {
    std::vector<CardStack*> piles{drawStack.get(), wasteStack.get()};
    for (const auto& pile : tableStacks) piles.push_back(pile.get());
    if (checkFoundation)
        for (const auto& pile : foundationStacks) piles.push_back(pile.get());
    for (CardStack* pile : piles)
        if (pile)
            if (PlayingCard* card = pile->findCard(suit, val)) return card;
    return nullptr;
}

// --- undo ---

void SolitaireGameController::undoTrackRedraw() {
    recordRedraw();
    undoRedraws = game->redraws;
}

void SolitaireGameController::beforeUndo(cards::MoveKind kind) {
    // Puts back the count saved by undoTrackRedraw, so a recycle that was undone does not use up a
    // free one.
    if (kind == cards::MoveKind::RedrawWaste) game->redraws = undoRedraws;
}

void SolitaireGameController::afterUndo(cards::MoveKind kind) {
    // Runs after the cards are back, because the glow depends on which pile is empty.
    if (kind == cards::MoveKind::RedrawWaste) updateDrawStackGlow();
    if (timerView)
        timerView->setScore(
            game->score, true,
            scoreLabelTransform ? scoreLabelTransform->transform().position() : engine::Vec3{}, "");
}

// --- the finish and the countdown ---

void SolitaireGameController::updateSolver() {
    // This runs after every move, so gameSolving keeps the moves of the finish from starting a
    // second one.
    if (gameSolving || !roundLive() || !solver.checkGameComplete()) return;
    beginFinish();
    if (timerView) timerView->spawnGameComplete(nullptr);
    startSequence(solveToFoundation());
}

engine::Sequence SolitaireGameController::solveToFoundation() { return sendAllHome(solveCardDelay); }

PlayingCard* SolitaireGameController::cardToFinish(Card::Suit suit, Card::Value value) {
    // The foundations are searched too, but a card found there gives null: for the finish, being
    // home already and being nowhere both mean that there is nothing to move.
    PlayingCard* card = findCard(suit, value, true);
    return card && !hasType(card->parentStack.get(), StackType::Foundation) ? card : nullptr;
}

bool SolitaireGameController::sendHome(PlayingCard* card) {
    // A face-down card is refused even if a foundation would take it.
    return card->faceUp && sendCardToFoundation(card, false);
}

std::vector<engine::Ref<CardStack>> SolitaireGameController::celebrationPiles() {
    return {foundationStacks.begin(), foundationStacks.end()};
}

void SolitaireGameController::updateTimer() {
    // The base goes first, so the seconds below come from this frame's time.
    DragGameController::updateTimer();
    if (!isTandrelOverride) return;
    // Every change of the whole seconds fires, so each number of the last five shows once
    // whatever the frame rate.
    const int seconds = static_cast<int>(std::clamp(timeNow, 0.0f, cards::GameSession::roundTimeLimit));
    // The cast drops the fraction, so 4.9 seconds count as 4, and the same number is not sent
    // again in later frames.
    if (seconds == lastCountDownSecond) return;
    lastCountDownSecond = seconds;
    if (foundation::GlobalContext::IsSignalsRegistered())
        foundation::GlobalContext::Invoke<Tandrel::TimerCountdownSignal>(seconds);
}

float SolitaireGameController::scoreTimeBonus(int /*reasonCode*/) {
    // Cards home are those on the foundations plus any in the done pile, which may be absent. The
    // bonus is stored in the session and read back from there.
    const int home = foundationCardCount() + (doneStack ? doneStack->numCards() : 0);
    game->scoreBonusTime(timeNow, timeMax, home);
    return game->scoreFromTime;
}

// --- the end-game panel ---

bool SolitaireGameController::endGameDialogActive() const {
    // The panel's dialog, not its object: a panel fading out is no longer over the table.
    return endPanel && endPanel->alertDialog && endPanel->alertDialog->shown;
}

void SolitaireGameController::showEndGameDialog() {
    if (!endPanel) return;
    // The panel is built switched off, so its object must be active before it is asked to show.
    endPanel->sceneObject().setActive(true);
    endPanel->show();
}

void SolitaireGameController::hideEndGameDialog(bool animated) {
    if (endPanel) endPanel->hide(animated);
}

}  // namespace klondike
