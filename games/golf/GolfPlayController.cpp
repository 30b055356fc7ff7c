/*
 * Runs the play of a Golf-style table: it sizes and deals the cards, turns taps into plays, draws
 * or moves to the free cell, and brings the round to its end. A play or a draw first records its
 * undo step, then moves the cards and changes the score or streak in game. updateCardsMoveable and
 * updateSolver follow, and updateSolver starts the ending when the table is cleared or no move is
 * left. beforeUndo and afterUndo bring the game's counters and views back in line when a recorded
 * step is reversed.
 */
#include "games/golf/GolfPlayController.h"

#include <algorithm>

#include "app/screens/AlertDialog.h"
#include "app/sound/SolitaireAudioModel.h"
#include "cards/game/CardFit.h"
#include "cards/game/GameSession.h"
#include "cards/table/CardStack.h"
#include "cards/table/VisibleCards.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "foundation/util/Extensions.h"
#include "games/golf/GolfGameSessionBase.h"
#include "games/golf/GolfRules.h"
#include "games/golf/GolfStreakView.h"
#include "games/golf/GolfTimerView.h"

namespace golf {

using cards::CardStack;
using cards::PlayingCard;
using Impact = app::AudioModel::Impact;
using StackType = cards::CardStack::StackType;

GolfPlayController::GolfPlayController() { fitCardStackCount = 8.0f; }

// --- creation and the table ---

void GolfPlayController::makeModels() {
    // The solver asks the same cardPlayable test that tapCard uses, so both go by one rule for
    // which table cards are open. The callback captures this and is valid only while the
    // controller lives.
    solver.setupStacks(tableStacks, drawStack, wasteStack, freeStack,
                       [this](int index, const PlayingCard& card) { return cardPlayable(index, card); });
}

void GolfPlayController::prepareFirstFrame() {
    // The base warms the clock's display; a separate score display needs its own pool filled.
    if (golfTimerView && golfTimerView.get() != timerView.get()) golfTimerView->warmup();
    if (streakView) streakView->reset();
}

void GolfPlayController::prepareDeck() {
    // The deck is made once and kept, so later games shuffle the same object again.
    if (!deck) deck = std::make_unique<cards::CardDeck>();
    deck->shuffle(1, -1);
}

void GolfPlayController::addGameParameters(const app::MultiplayerModel::MatchRules& rules) {
    game->addSolitaireParams(rules);
}

// The card size is first fitted across the controller's whole width, then within the first table
// grid if there is one, so that the height counts too. Grids and piles are all given that one
// size.
void GolfPlayController::computeCardSize() {
    const engine::Rect own = foundation::Extensions::worldRect(transform());
    const float p = stackWidthPct / 100.0f;
    cards::CardFit fit = cards::CardFit::acrossWidth(own.width, p, fitCardStackCount);
    engine::Rect table = own;
    if (!tableStackGrids.empty() && tableStackGrids.front()) {
        table = foundation::Extensions::worldRect(tableStackGrids.front()->transform());
        fit = fit.within({table.width, table.height}, p, p);
    }
    cardW = fit.card().x;
    cardH = fit.card().y;
    // The grids lay out in their own units; the card size is in world units.
    const float unit = std::max(transform().lossyScale().x, 1e-6f);
    // At a scale of 0.01 a card 1.2 wide in the world needs a cell of 120. The 1e-6 floor above
    // keeps a scale of zero from dividing by zero.
    const engine::Vec2 cell{cardW / unit, cardH / unit};
    engine::Vec2 spacing = gridSpacing(own.width, fit.widthShare, fit.firstWidth());
    spacing.x /= unit;
    for (const auto& grid : tableStackGrids) {
        if (!grid) continue;
        grid->setCellSize(cell);
        grid->setSpacing(spacing);
    }
    if (drawStackGridV) drawStackGridV->setCellSize(cell);
    const engine::Vec2 size{cardW, cardH};
    for (const auto& pile : tableStacks)
        if (pile) pile->updateCardSize(size, table);
    for (CardStack* pile : {drawStack.get(), wasteStack.get(), freeStack.get(), doneStack.get()})
        if (pile) pile->updateCardSize(size);
    for (CardStack* pile : oneCardPiles()) {
        auto* rt = pile ? pile->sceneObject().rectTransform() : nullptr;
        if (!rt) continue;
        // Where the anchors meet in one point, half a cell to each side makes the pile's rectangle
        // exactly one card large, centred on that point.
        rt->setOffsetMax(cell * 0.5f);
        rt->setOffsetMin(cell * -0.5f);
    }
}

void GolfPlayController::resetAllCards() {
    for (const auto& pile : tableStacks) resetStackCards(pile.get());
    for (CardStack* pile : {drawStack.get(), wasteStack.get(), freeStack.get(), doneStack.get()})
        resetStackCards(pile);
    if (!dealStack) return;
    for (const auto& card : dealStack->cards)
        if (card) card->setMoveable(true, true);
    // The sort comes last so that it works on what dealStack holds once the other piles have been
    // reset; the next deal then follows the order of deck.
    if (deck) dealStack->sortToDeck(*deck);
}

std::vector<CardStack*> GolfPlayController::fadingPiles() {
    std::vector<CardStack*> piles;
    // A missing pile goes in as null, so whoever walks the list has to test each entry.
    for (const auto& pile : tableStacks) piles.push_back(pile.get());
    piles.push_back(wasteStack.get());
    return piles;
}

int GolfPlayController::tableIndexOf(const CardStack* stack) const {
    // Without this test a null stack would match the first empty entry of tableStacks and come
    // back as a real column.
    if (!stack) return -1;
    for (size_t i = 0; i < tableStacks.size(); ++i)
        if (tableStacks[i].get() == stack) return static_cast<int>(i);
    return -1;
}

void GolfPlayController::impact(Impact which) const {
    if (haptics()) app::AudioModel::TriggerImpact(which, 0.0f);
}

// --- the deal ---

void GolfPlayController::playDealMusic() {
    if (audioModel) audioModel->PlayMusic(audioModel->music, true, true);
}

void GolfPlayController::resetDealState() {
    if (streakView) streakView->reset();
    // A game that awaits no touch keeps its whole start buffer for the end of the deal.
    if (!holdsClockUntilFirstInput()) firstInput = true;
}

engine::Sequence GolfPlayController::dealSequence() {
    if (audioModel) playSound(audioModel->deckDealt);
    // Cards waiting to be dealt are locked so that none can be moved during the deal;
    // updateCardsMoveable settles the flags once the stock is laid.
    if (dealStack)
        for (const auto& card : dealStack->cards)
            if (card) card->setMoveable(false, true);
    auto table = dealTable();
    co_await std::move(table);
    // Whatever dealTable leaves on dealStack becomes the stock, face down, one card every
    // drawCardDelay. If either pile is missing, the loop does not run.
    while (PlayingCard* card = dealStack && drawStack ? dealStack->topCard(true) : nullptr) {
        card->hideFace(false, false, false, 0.0f);
        drawStack->addCard(card, true, true);
        liftToPlay(card);
        card->drop(drawStack.get(), true, 0.0f, travelLayer(), false, false);
        co_await engine::waitSeconds(drawCardDelay);
    }
    if (drawStack) drawStack->updateCards(0, true);
    updateCardsMoveable();
    updateSolver();
    // The opening turn of a stock card cannot be taken back.
    requestDrawCards(1);
    // Has to follow the draw, because requestDrawCards records an undo step of its own.
    undoTrackClear();
}

// --- card input ---

bool GolfPlayController::canPairCards(const PlayingCard* c1, const PlayingCard* c2) {
    return c1 && c2 && c1->model && c2->model && valuesPair(c1->model->val, c2->model->val);
}

// True means a card was played to the waste or the stock was drawn from. Moving a card to or from
// the free cell returns false although a card moved, and so does a refused tap.
bool GolfPlayController::tapCard(PlayingCard* card) {
    if (!card) return false;
    // Any tap that finds the gate open starts the clock, also one that is then refused.
    firstInput = true;
    CardStack* pile = card->parentStack.get();
    if (!pile) return false;
    // Tested before the pile's type and without isTop, so a tap on any card of the stock draws.
    if (pile == drawStack.get()) return requestDrawCards(game->drawCards);
    switch (pile->type) {
        case StackType::Waste:
            // With the free cell taken, or a card below the top, the tap drops through to
            // refuseTap.
            if (freeStack && freeStack->numCards() == 0 && pile->isTop(card)) {
                moveWasteCardToFree(card);
                return false;
            }
            break;
        case StackType::Free:
            moveFreeCardToWaste(card);
            return false;
        case StackType::Table: {
            const int index = tableIndexOf(pile);
            // A covered or closed card is ignored without a shake; only an open card that does not
            // pair with the waste is refused visibly.
            if (!pile->isTop(card) || !cardPlayable(index, *card)) return false;
            if (wasteStack && canPairCards(card, wasteStack->topCard(false))) {
                solveCard(card);
                updateCardsMoveable();
                updateSolver();
                return true;
            }
            break;
        }
        default:
            break;
    }
    refuseTap(card);
    return false;
}

void GolfPlayController::refuseTap(PlayingCard* card) {
    if (audioModel) playRandomPitch(audioModel->shakeCard);
    card->shake();
}

// --- plays ---

void GolfPlayController::solveCard(PlayingCard* card) {
    CardStack* from = card->parentStack.get();
    // Taken now because the card is about to change piles, and the clear test and its effects
    // below still need the column it came from.
    const int index = tableIndexOf(from);
    // Must run before removeCard: it reads the card's parentStack as the pile to return to.
    undoTrackSolveCard(card);
    if (audioModel) {
        // The streak is read before scoreCard raises it, so the first card after a draw passes 0
        // and the second 1.
        audioModel->Play(audioModel->moveToFoundation, game->streak, 0.0f);
        playRandomPitch(audioModel->throwCard);
    }
    impact(Impact::Light);
    if (from) from->removeCard(card);
    wasteStack->addCard(card, true, true);
    card->tearDropThrow(wasteStack.get(), 0.0f, travelLayer());
    const engine::Vec3 at = card->getPosition();
    // Asked after the card has left, so the column is judged without it.
    if (playClearsStack(index)) {
        if (audioModel) audioModel->Play(audioModel->clearStack, game->solvedStacks, 0.0f);
        impact(Impact::Medium);
        // undoTrackSolveCard has set undoStackCleared to false for this play, so a cleared stack
        // has to be recorded after it.
        undoTrackSolveStack();
        game->scoreStackClear();
        // scoreStackClear has already counted this clear, so solvedStacks - 1 is the number before
        // it: 0 for the first, the same number the sound was given.
        if (golfTimerView)
            golfTimerView->setScoreWithStackBonus(game->score, at, game->solvedStacks - 1,
                                                  stackBonusSideMove(index));
        stackClearEffect(index);
    }
    // Stack points are booked before card points, and the streak bonus comes last because it needs
    // the raised streak. The score is shown after each step, so the views receive a running total.
    game->scoreCard();
    if (golfTimerView) golfTimerView->setScore(game->score, true, at, "");
    float delta = 0.0f;
    int level = 0;
    game->scoreStreak(delta, level);
    if (level > 0 && golfTimerView)
        golfTimerView->setScoreWithStreakBonus(
            game->score, streakView ? streakView->transform().position() : engine::Vec3(), level, 1.0f);
    if (streakView) streakView->setStreak(game->streak);
}

// --- the stock, the waste and the free cell ---

bool GolfPlayController::requestDrawCards(int num) {
    // Zero or a negative number stands for the match's own draw count.
    if (num <= 0) num = game->drawCards;
    if (!drawStack || drawStack->numCards() == 0) return false;
    // The record has to come first, since drawCards resets the streak that it saves.
    // undoDrawCardCount is then set to the number drawCards reports as moved, not to the number
    // asked for.
    undoTrackDraw(num);
    undoDrawCardCount = drawCards(num);
    updateCardsMoveable();
    updateSolver();
    return true;
}

void GolfPlayController::requestDrawCardButton() {
    // The button turns one card, whatever game->drawCards says, while a tap on the stock draws the
    // full count.
    if (drawStack && drawStack->numCards() > 0) requestDrawCards(1);
}

int GolfPlayController::drawCards(int num) {
    const int moved = drawToWaste(drawStack.get(), wasteStack.get(), num);
    if (drawStack) drawStack->requestPositionUpdate();
    game->resetStreak();
    if (streakView) streakView->reset();
    return moved;
}

void GolfPlayController::moveWasteCardToFree(PlayingCard* card) { moveOneCard(card, freeStack.get()); }

void GolfPlayController::moveFreeCardToWaste(PlayingCard* card) {
    moveOneCard(card, wasteStack.get());
    // Later siblings are drawn over earlier ones, so the returned card shows on top of the waste.
    // The tests are repeated because moveOneCard returns quietly on a null card or pile.
    if (card && wasteStack) card->sceneObject().setAsLastSibling();
}

void GolfPlayController::moveOneCard(PlayingCard* card, CardStack* to) {
    if (!card || !to) return;
    // The move is not recorded, and an older step would no longer match the piles, so the undo
    // record is dropped. Coming after the null test, it leaves the record alone when nothing
    // moves.
    undoTrackClear();
    if (audioModel) playRandomPitch(audioModel->throwCard);
    impact(Impact::Light);
    if (CardStack* pile = card->parentStack.get()) pile->removeCard(card);
    to->addCard(card, true, true);
    liftToPlay(card);
    card->drop(to, true, 0.0f, travelLayer(), false, false);
    card->allowRaycasts(true);
}

void GolfPlayController::requestToggleWasteFree() {
    if (!freeStack || !wasteStack) return;
    // A parked card goes back before another can be parked, so the toggle does not put a second
    // card in the cell.
    if (PlayingCard* parked = freeStack->topCard(false))
        moveFreeCardToWaste(parked);
    else if (PlayingCard* top = wasteStack->topCard(false))
        moveWasteCardToFree(top);
}

// --- the table after each change ---

void GolfPlayController::updateCardsMoved() {
    updateCardsMoveable();
    updateSolver();
}

void GolfPlayController::updateSolver() {
    // Both endings below set gameDone and call stopPlay; this gate keeps a call made outside a
    // live round from starting an ending.
    if (!roundLive()) return;
    // Completion is asked first, because a cleared table has no table card left to play and could
    // also pass for one without moves.
    if (solver.checkGameComplete()) {
        gameDone = true;
        stopPlay();
        undoTrackClear();
        startSequence(solveRemainCards());
    } else if (solver.checkGameOutOfMoves()) {
        gameDone = true;
        stopPlay();
        if (audioModel) playSound(audioModel->outOfMoves);
        impact(Impact::Heavy);
        undoTrackClear();
        if (golfTimerView) golfTimerView->spawnOutOfMoves(nullptr);
        startSequence(endAfterNoMoves());
    }
}

engine::Sequence GolfPlayController::endAfterNoMoves() {
    co_await engine::waitSeconds(gameEndDelay);
    showGameSummary(endNoMoves);
}

engine::Sequence GolfPlayController::solveRemainCards() {
    if (audioModel) playSound(audioModel->matchSolved);
    if (golfTimerView) golfTimerView->spawnGameComplete(nullptr);
    co_await engine::waitSeconds(gameCompleteDelay);
    // topCard(false) only looks at the card; solveCardRemain is what takes it off the stock and
    // lets the loop move on. Three cards left at the starting 50 points add 150.
    while (PlayingCard* card = drawStack ? drawStack->topCard(false) : nullptr) {
        solveCardRemain(card);
        co_await engine::waitSeconds(cardRemainDelay);
    }
    // The summary waits for the empty stock, so the points of the leftover cards are in the score
    // by then.
    showGameSummary(endComplete);
}

void GolfPlayController::solveCardRemain(PlayingCard* card) {
    if (!card || !doneStack) return;
    if (audioModel) {
        audioModel->Play(audioModel->moveToFoundation);
        playRandomPitch(audioModel->throwCard);
    }
    impact(Impact::Light);
    if (CardStack* pile = card->parentStack.get()) pile->removeCard(card);
    doneStack->addCard(card, true, true);
    card->dropThrow(doneStack.get(), true, 0.0f, travelLayer(), false, 1.0f);
    game->scoreCardRemain();
    if (timerView) timerView->setScore(game->score, true, card->getPosition(), "");
}

// --- undo ---

void GolfPlayController::undoTrackDraw(int cardsDrawn) {
    recordDraw(cardsDrawn);
    // The draw is about to set the streak to 0, and afterUndo can restore it only from this copy.
    undoStreakCount = game->streak;
}

void GolfPlayController::undoTrackSolveCard(PlayingCard* card) {
    recordMove({card}, card ? card->parentStack.get() : nullptr, wasteStack.get(), false,
               cards::MoveKind::SolveCard);
    // Cleared for every play; otherwise undoing a plain play could take back a stack clear from an
    // earlier one.
    undoStackCleared = false;
}

void GolfPlayController::beforeUndo(cards::MoveKind kind) {
    if (kind != cards::MoveKind::SolveCard) return;
    // One step down is enough, as a play raises the streak by exactly one. A draw drops it to 0
    // from any height, which is why afterUndo uses the saved count there.
    game->undoScoreCard();
    if (streakView) streakView->setStreak(game->streak);
    // The card it covers again can no longer be played.
    if (PlayingCard* top = undoMoveFrom ? undoMoveFrom->topCard(false) : nullptr)
        top->setMoveable(false, true);
}

void GolfPlayController::afterUndo(cards::MoveKind kind) {
    // Taking the clear back makes the next one earn the same again: from 2 back to 1, it is once
    // more worth the base plus one times the amount for each.
    if (kind == cards::MoveKind::SolveCard && undoStackCleared) game->undoStackClear();
    if (kind == cards::MoveKind::DrawCards) {
        if (drawStack) drawStack->requestPositionUpdate();
        game->streak = undoStreakCount;
        if (streakView) streakView->setStreak(game->streak);
    }
    // The piles are whole again only here, so this is where the movable flags are worked out for
    // the restored table and the solver is asked anew.
    updateCardsMoveable();
    updateSolver();
    if (golfTimerView)
        golfTimerView->setScore(
            game->score, true,
            scoreLabelTransform ? scoreLabelTransform->transform().position() : engine::Vec3(), "");
}

// --- the end ---

void GolfPlayController::timeout() {
    impact(Impact::Heavy);
    GameController::timeout();
}

void GolfPlayController::saveGame() {
    if (audioModel) audioModel->StopTrailingSounds();
    GameController::saveGame();
}

float GolfPlayController::scoreTimeBonus(int /*reasonCode*/) {
    // The returned bonus is already part of game->score, and the reason for the end does not
    // change it.
    return game->scoreBonusTime(timeNow, timeMax);
}

int GolfPlayController::bonusCardScore() const { return engine::Mathf::roundToInt(game->scoreFromCards); }

}  // namespace golf
