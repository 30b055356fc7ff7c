/*
 * Runs a card game in which the stock is turned one card at a time onto the waste and the player
 * places that card on a table stack, which may then bust, clear or simply grow. A tap reaches
 * tapStack, which starts moveCard; that coroutine holds play, judges the landed card, pays or
 * strikes through the session, turns the next card and releases play. Changes to the table end in
 * updateCardsMoved, which refreshes the hints and lets updateSolver decide whether the round is
 * over. One level of undo is kept: undoTrack takes a snapshot before the counters change, and the
 * undo methods read it back. A waste card's moveable flag marks it as still playable, and drawing,
 * counting and undo rely on that.
 */
#include "games/flenz21/Flenz21GameController.h"

#include <algorithm>
#include <string>

#include "app/services/Analytics.h"
#include "app/sound/SolitaireAudioModel.h"
#include "app/tournament/MatchEntry.h"
#include "app/tournament/VarnexTourneyDelegateCommon.h"
#include "cards/game/CardFit.h"
#include "cards/table/CardStack.h"
#include "cards/table/VisibleCards.h"
#include "engine/base/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/TextLabel.h"
#include "foundation/tween/Anims.h"
#include "foundation/util/Extensions.h"
#include "foundation/util/Formatter.h"
#include "games/flenz21/Flenz21PregameTipView.h"
#include "games/flenz21/Flenz21ScoreSummaryView.h"
#include "games/flenz21/Flenz21StackView.h"
#include "games/flenz21/Flenz21TimerView.h"

namespace flenz21 {

using cards::CardStack;
using cards::PlayingCard;
using engine::Ref;
using foundation::Anims;
using Impact = app::AudioModel::Impact;
using Modes = foundation::Anims::Modes;
using StackType = cards::CardStack::StackType;
using ClearType = Flenz21GameSession::StackClearType;

namespace {

// How long a placed card takes to land before the stack's total and its outcome show.
constexpr float landTime = 0.28f;
// The spacing of one clear's bonuses.
constexpr float bonusStep = 0.2f;

bool wildCard(const PlayingCard* card) { return card && card->model && isWild(*card->model); }

// An empty stack also gives true, because all_of holds for an empty range; a null entry or a card
// without a model gives false.
bool allSevens(const CardStack& stack) {
    return std::all_of(stack.cards.begin(), stack.cards.end(), [](const Ref<PlayingCard>& card) {
        return card && card->model && card->model->val == cards::Card::Value::Seven;
    });
}

}  // namespace

// --- creation and the table ---

void Flenz21GameController::takeSession() {
    // The other methods use game without testing it, so the session has to be taken before any of
    // them runs.
    game = activeOrNewSession<Flenz21GameSession>();
    startSession(game);
}

// The solver is given the piles here, and updateSolver later asks it for the end of the game
// without passing them again.
void Flenz21GameController::makeModels() { solver.setupStacks(tableStacks, drawStack, wasteStack); }

const cards::GameController::RecordKeys& Flenz21GameController::recordKeys() const {
    static const RecordKeys keys{"FTUE_seen_Flenz21", "HIGHSCORE_Flenz21", "Flenz21_"};
    return keys;
}

void Flenz21GameController::getGameParameters() {
    GameController::getGameParameters();
    // The counter is read, but the help never opens by itself.
    showInstructions = false;
}

void Flenz21GameController::addGameParameters(const app::MultiplayerModel::MatchRules& rules) {
    game->addSolitaireParams(rules);
}

void Flenz21GameController::computeCardSize() {
    const engine::Rect space = cardFillSpace ? foundation::Extensions::worldRect(cardFillSpace->transform())
                                             : foundation::Extensions::worldRect(transform());
    // The stacks overlap their cards: only a card taller than the whole fill space shrinks.
    const engine::Vec2 card =
        cards::CardFit::stackedInSpace({space.width, space.height}, stackWidthPct / 100.0f,
                                       stackHeightPct / 100.0f, fitCardHCount, fitCardVCount)
            .card();
    cardW = card.x;
    cardH = card.y;
    const engine::Vec2 size{cardW, cardH};
    if (drawStackGridV) {
        // The card size is measured in world units while the grid's cells are in its own scaled
        // units, so it is divided by the scale: a card 120 wide under a scale of 0.5 needs a cell
        // of 240. The floor of 1e-6 keeps a zero scale from dividing by zero.
        const float unit = std::max(drawStackGridV->transform().lossyScale().x, 1e-6f);
        drawStackGridV->setCellSize(size / unit);
    }
    // The stacks get the height of the first stack's rectangle, worked out from its anchors and
    // offsets with the fill space as its parent: in a space 1000 high, anchors at 0.2 and 0.9 with
    // offsets 20 and -10 give 700 - 30 = 670. Without a first stack or its rectangle the whole
    // space is used.
    engine::Rect table = space;
    const CardStack* first = tableStacks.empty() ? nullptr : tableStacks.front().get();
    if (const auto* rt = first ? first->sceneObject().rectTransform() : nullptr)
        table.height = space.height * (rt->anchorMax().y - rt->anchorMin().y) + (rt->offsetMax().y - rt->offsetMin().y);
    for (const auto& pile : tableStacks) {
        if (!pile) continue;
        // The offset follows the card height, so it is set again at each resize; a card 200 high
        // gives -110.
        pile->baseOffsetV = {0.0f, -0.55f * cardH, 0.0f};
        pile->updateCardSize(size, table);
    }
    for (CardStack* pile : {drawStack.get(), wasteStack.get(), doneStack.get()})
        if (pile) pile->updateCardSize(size);
    if (auto* rt = dealStack ? dealStack->sceneObject().rectTransform() : nullptr) {
        // Offsets of plus and minus half a card make the rectangle one card in size around its
        // anchors, provided these meet in one point: a 100 by 150 card gives corners at (50, 75)
        // and (-50, -75).
        rt->setOffsetMax(size * 0.5f);
        rt->setOffsetMin(size * -0.5f);
    }
}

void Flenz21GameController::resetAllCards() {
    for (const auto& pile : tableStacks) resetStackCards(pile.get());
    for (CardStack* pile : {drawStack.get(), wasteStack.get(), doneStack.get()}) resetStackCards(pile);
    if (!dealStack) return;
    for (const auto& card : dealStack->cards)
        if (card) card->setMoveable(true, true);
    // dealSequence takes the cards in the order they lie here, so the sort has to be done before
    // the deal starts.
    if (deck) dealStack->sortToDeck(*deck);
}

std::vector<CardStack*> Flenz21GameController::fadingPiles() {
    std::vector<CardStack*> piles;
    for (const auto& pile : tableStacks) piles.push_back(pile.get());
    piles.push_back(wasteStack.get());
    return piles;
}

// Gives -1 for a null view or one that is not in the table's list; moveCard hands the result on to
// the bonus display as the stack's position.
int Flenz21GameController::tableIndexOf(const Flenz21StackView* view) const {
    for (size_t i = 0; i < tableStackViews.size(); ++i)
        if (view && tableStackViews[i].get() == view) return static_cast<int>(i);
    return -1;
}

// A pile without a view gives null, which tapStack accepts and ignores.
Flenz21StackView* Flenz21GameController::viewOf(const CardStack* stack) const {
    for (const auto& view : tableStackViews)
        if (view && stack && view->stack.get() == stack) return view.get();
    return nullptr;
}

// --- the deal ---

void Flenz21GameController::resetDealState() {
    placing_ = false;
    if (flenzTimerView) {
        // Bubbles of the game before pay nothing into this one.
        flenzTimerView->cancelPendingBonuses();
        flenzTimerView->setScore(game->score, false, "");
        flenzTimerView->hideWild(false);
        flenzTimerView->setMaxStrikes(game->strikeMax);
        flenzTimerView->setStrikes(0);
    }
    if (drawStackRemain) drawStackRemain->setText("");
    for (const auto& view : tableStackViews) {
        if (!view) continue;
        view->updateHint(false, false);
        view->updateScore(false);
    }
    // Cards still in the deal stack are not part of this count; updateSolver takes it again once
    // the first card has been turned.
    game->remaining = countRemaining();
}

engine::Sequence Flenz21GameController::dealSequence() {
    if (audioModel) playSound(audioModel->deckDealt);
    // The cards are locked before the first one leaves, so that none can be moved while the deal
    // is running.
    if (dealStack)
        for (const auto& card : dealStack->cards)
            if (card) card->setMoveable(false, true);
    // The loop ends when the deal stack is empty, so each pass has to take a card off it. Here
    // topCard(true) does that; topCard(false) leaves the card in place and needs a removeCard, as
    // in solveRemainCards. The card dealt first ends up lowest in the stock and is therefore
    // turned last.
    while (PlayingCard* card = dealStack && drawStack ? dealStack->topCard(true) : nullptr) {
        card->hideFace(false, false, false, 0.0f);
        drawStack->addCard(card, true, true);
        liftToPlay(card);
        card->drop(drawStack.get(), true, 0.0f, travelLayer(), false, false);
        co_await engine::waitSeconds(drawCardDelay);
    }
    if (drawStack) drawStack->updateCards(0, true);
    // The opening turn cannot be taken back.
    requestDrawCards(false);
    // A match whose strike limit is 0 is over at the first turn.
    if (tipView && !gameDone) tipView->show();
}

// --- card input ---

bool Flenz21GameController::tapCard(PlayingCard* card) {
    // The result tells whether a card was turned from the stock. A tap on a table stack gives
    // false even when it starts a placement, and a tap on any other pile, or on the stock when
    // canDiscard is off, shakes the card.
    if (!card || !inputOpen()) return false;
    registerFirstInput();
    CardStack* pile = card->parentStack.get();
    if (pile && pile == drawStack.get() && canDiscard) return requestDrawCards(true);
    if (pile && pile->type == StackType::Table) {
        tapStack(viewOf(pile));
        return false;
    }
    refuseTap(card);
    return false;
}

void Flenz21GameController::refuseTap(PlayingCard* card) {
    if (audioModel) playRandomPitch(audioModel->shakeCard);
    if (card) card->shake();
}

void Flenz21GameController::tapStack(int which) {
    // The index comes from outside, so a value below 0 or past the last view is dropped before the
    // list is read.
    if (!inputOpen() || which < 0 || which >= static_cast<int>(tableStackViews.size())) return;
    registerFirstInput();
    tapStack(tableStackViews[static_cast<size_t>(which)].get());
}

void Flenz21GameController::tapStack(Flenz21StackView* stackView) {
    CardStack* stack = stackView ? stackView->stack.get() : nullptr;
    PlayingCard* card = wasteStack ? wasteStack->topCard(false) : nullptr;
    // A skipped card may still lie on top of the waste, but its moveable flag is off, so it cannot
    // be placed.
    if (!stack || !card || !card->moveable || !inputOpen()) return;
    registerFirstInput();
    if (tipView) tipView->hide();
    // A wild card, or allowBusts, bypasses the stack's own canAdd test; the outcome is then
    // settled in moveCard after the card has landed.
    if (wildCard(card) || allowBusts || stack->canAdd(card)) {
        startSequence(moveCard(card, stackView));
        return;
    }
    // The refusal shakes the stack's top card, not the waste card. On an empty stack there is no
    // card to shake, and the sound alone plays.
    refuseTap(stack->topCard(false));
}

void Flenz21GameController::requestDrawCardButton() {
    if (!inputOpen() || !drawStack || drawStack->numCards() == 0) return;
    registerFirstInput();
    requestDrawCards(true);
}

// --- drawing ---

bool Flenz21GameController::requestDrawCards(bool trackUndo) {
    // With an empty stock nothing happens, not even the updateCardsMoved below, so a caller that
    // needs the hints and the end check must call that itself, as moveCard does.
    if (!drawStack || drawStack->numCards() == 0) return false;
    // A turn asked for by the player becomes the action to undo, and its snapshot must come before
    // drawCards changes anything. The automatic turn after a placement passes false and leaves the
    // placement's snapshot alone, so one undo takes back both the turned card and the placement.
    if (trackUndo) {
        undoTrack(UndoAction::DrawCards);
        if (flenzTimerView) flenzTimerView->hideWild(true);
    }
    undoDrawnAfter_ = nullptr;
    const bool skipped = drawCards();
    if (trackUndo) undoSkipped_ = skipped;
    updateCardsMoved();
    return true;
}

// Turns the next card onto the waste; whether the card it covers was skipped.
bool Flenz21GameController::drawCards() {
    if (!drawStack || !wasteStack || drawStack->numCards() == 0) return false;
    bool skipped = false;
    // A waste top that is still moveable was never placed, so turning another card skips it. After
    // a placement the top is either gone or an older, locked card, and nothing is counted.
    if (PlayingCard* top = wasteStack->topCard(false); top && top->moveable) {
        skipped = true;
        ++game->discards;
        if (discardWasteCards && doneStack) {
            wasteStack->removeCard(top);
            doneStack->addCard(top, true, true);
            liftToPlay(top);
            top->dropThrow(doneStack.get(), true, 0.0f, travelLayer(), false, 1.0f);
        } else {
            // The skipped card stays on the waste but is locked, which takes it out of
            // countRemaining just as game->discards takes it in.
            top->setMoveable(false, true);
        }
    }
    drawToWaste(drawStack.get(), wasteStack.get(), 1);
    if (PlayingCard* drawn = wasteStack->topCard(false)) {
        drawn->setMoveable(true, true);
        // Remembered so that an undo can first put this card back on the stock, whether the player
        // or a placement caused the turn.
        undoDrawnAfter_ = drawn;
    }
    inputDelay(drawCardDelay);
    if (drawStackRemain) drawStackRemain->setText(foundation::Formatter::commaSep(drawStack->numCards()));
    return skipped;
}

// --- the table after each change ---

void Flenz21GameController::updateCardsMoved() {
    bool canAddAny = false;
    PlayingCard* card = wasteStack ? wasteStack->topCard(false) : nullptr;
    if (card && card->moveable) {
        const bool wild = wildCard(card);
        for (const auto& view : tableStackViews) {
            if (!view) continue;
            // A wild card lights the hint of every stack that has a view, without asking canAdd.
            const bool enabled = wild || (view->stack && view->stack->canAdd(card));
            view->updateHint(enabled, true);
            canAddAny = canAddAny || enabled;
        }
        if (wild && flenzTimerView) flenzTimerView->showWild(true);
    }
    updateGlow(canAddAny);
    // Comes last because it may end the round, stop play and clear the undo.
    updateSolver();
}

void Flenz21GameController::updateGlow(bool canAddAny) {
    // The fade's callback runs after this function has returned, so it captures this local Ref by
    // value instead of reaching through the controller.
    engine::Ref<engine::SceneObject> glow = drawStackGlow;
    if (!glow) return;
    if (!canDiscard) {
        glow->setActive(false);
        return;
    }
    // The glow goes out when the turned card fits somewhere and there are cards left to draw;
    // otherwise it is lit. The activeSelf tests keep a repeated call from starting the same fade
    // again on a glow already in the wanted state.
    if (canAddAny && drawStack && drawStack->numCards() > 0) {
        if (glow->activeSelf())
            startSequence(Anims::fadeOut(glow.get(), 0.3f, 0.0f, Modes::EaseInOut,
                                         [glow] { foundation::Extensions::Deactivate(glow.get()); }));
    } else if (!glow->activeSelf()) {
        glow->setActive(true);
        startSequence(Anims::fadeIn(glow.get(), 0.3f, 0.0f, Modes::EaseInOut));
    }
}

// Skipped waste cards are left out, since game->discards already holds them. With 5 cards on the
// table, 10 in the stock and 3 on the waste of which one is moveable, the result is 16.
int Flenz21GameController::countRemaining() const {
    int count = 0;
    for (const auto& pile : tableStacks)
        if (pile) count += pile->numCards();
    if (drawStack) count += drawStack->numCards();
    if (wasteStack)
        for (const auto& card : wasteStack->cards)
            if (card && card->moveable) ++count;
    return count;
}

// The three parts do not overlap: busted cards have left the table, and skipped cards are locked
// or gone. For example, 4 skipped, 6 busted and 5 remaining make 15.
int Flenz21GameController::unusedCards() const { return game->discards + game->bustedCards + game->remaining; }

void Flenz21GameController::updateSolver() {
    if (!roundLive()) return;
    game->remaining = countRemaining();
    // Strikes are tested before the solver is asked, so a strike-out ends the round in its own way
    // even if the table would also count as complete or out of moves.
    if (game->strikes >= game->strikeMax) {
        gameDone = true;
        stopPlay();
        if (audioModel) playSound(audioModel->outOfMoves);
        undoTrackClear();
        if (flenzTimerView) flenzTimerView->spawnOutOfMoves(nullptr);
        startSequence(endAfterStrikeOut());
        return;
    }
    const bool complete = solver.checkGameComplete();
    // The solver is asked for remaining moves only if the game is not complete; when neither test
    // holds, play goes on.
    if (!complete && !solver.checkGameOutOfMoves()) return;
    gameDone = true;
    stopPlay();
    // With the snapshot gone, a finished round cannot be taken back.
    undoTrackClear();
    if (!complete) {
        if (audioModel) playSound(audioModel->outOfMoves);
        if (flenzTimerView) flenzTimerView->spawnOutOfMoves(nullptr);
    }
    // Being out of moves also leads here, so both outcomes can earn the final bonus and both are
    // reported as endComplete; the strike-out above is the one that reports endNoMoves.
    startSequence(solveRemainCards());
}

engine::Sequence Flenz21GameController::endAfterStrikeOut() {
    co_await engine::waitSeconds(gameEndDelay);
    showGameSummary(endNoMoves);
}

engine::Sequence Flenz21GameController::solveRemainCards() {
    game->remaining = countRemaining();
    const bool deckPlayed = drawStack && wasteStack && drawStack->numCards() == 0 && wasteStack->numCards() == 0;
    // The bonus needs a game without a skip or a bust and with stock and waste both empty. Then
    // remaining counts just the table: 0 is a perfect game, while 3 cards left on the stacks still
    // earn the no-bust bonus.
    if (game->discards == 0 && game->bustedCards == 0 && deckPlayed) {
        const bool perfect = game->remaining == 0;
        if (perfect)
            game->scorePerfectGame();
        else
            game->scoreNoBustGame();
        // The session has been scored first, so the total passed here already includes the bonus.
        // The returned delay times the sound and the wait that follows.
        const float delay = flenzTimerView ? flenzTimerView->setScoreWithStreakBonus(game->score, lastStackPos,
                                                                                     perfect ? 6 : 5, 0)
                                           : 0.0f;
        if (audioModel) audioModel->PlayDelayed(audioModel->clearStack, game->solvedStacks, delay);
        co_await engine::waitSeconds(delay + 2.0f);
    }
    if (audioModel) {
        playSound(audioModel->matchSolved);
        playSound(audioModel->gameCompleteBonus);
    }
    if (flenzTimerView) flenzTimerView->spawnGameComplete(nullptr);
    co_await engine::waitSeconds(gameCompleteDelay);
    while (PlayingCard* card = drawStack ? drawStack->topCard(false) : nullptr) {
        if (audioModel) {
            audioModel->Play(audioModel->moveToFoundation);
            playRandomPitch(audioModel->throwCard);
        }
        // topCard(false) leaves the card on the pile, so without this removal the loop would see
        // the same card for ever. It therefore stands outside the doneStack test.
        drawStack->removeCard(card);
        if (doneStack) {
            doneStack->addCard(card, true, true);
            liftToPlay(card);
            card->dropThrow(doneStack.get(), true, 0.0f, travelLayer(), false, 1.0f);
        }
        co_await engine::waitSeconds(cardRemainDelay);
    }
    showGameSummary(endComplete);
}

// --- a placement ---

engine::Sequence Flenz21GameController::moveCard(Ref<PlayingCard> card, Ref<Flenz21StackView> view) {
    // Nothing reopens play until the next card is turned.
    holdPlay();
    // Play is held from here on, so each way out of this coroutine has to clear placing_ and call
    // releasePlay, or input would stay shut. The card and view are kept as Ref and tested again
    // after waits, because the game goes on between frames.
    placing_ = true;
    // The previous action can no longer be undone once this card is on its way; the new snapshot
    // is taken after the outcome is known.
    undoTrackClear();
    while (card && card->state != PlayingCard::CardState::Static) co_await engine::nextFrame();
    CardStack* stack = view ? view->stack.get() : nullptr;
    if (!card || !stack || !wasteStack) {
        placing_ = false;
        releasePlay();
        co_return;
    }
    if (audioModel) playRandomPitch(audioModel->throwCard);
    wasteStack->removeCard(card.get());
    stack->addCard(card.get(), true);
    liftToPlay(card.get());
    card->drop(stack, true, 0.0f, travelLayer(), false, false);
    card->allowRaycasts(true);
    co_await engine::nextFrame();

    if (flenzTimerView) flenzTimerView->hideWild(true);
    const int stackIndex = tableIndexOf(view.get());
    for (const auto& v : tableStackViews)
        if (v) v->updateHint(false, false);
    co_await engine::waitSeconds(landTime);
    if (!view) {
        placing_ = false;
        releasePlay();
        co_return;
    }

    // The total is shown and the stack judged while its cards still lie there, since solveStack
    // empties it. Three sevens, for instance, are passed to judgePlacement as a count of 3 with
    // allSevens true.
    view->updateScore(true);
    const Placement placement = judgePlacement(wildCard(card.get()), stack->blackjackSum(), stack->numCards(),
                                               allSevens(*stack), allowBusts, game->allowLucky7);
    // A card that lands once the round is over scores nothing.
    if (!roundLive()) {
        placing_ = false;
        releasePlay();
        co_return;
    }
    if (placement.bust) {
        app::AudioModel::TriggerImpact(Impact::Heavy, 0.0f);
        // The count is read before solveStack throws the cards away. solveStack also takes the
        // undo snapshot, so the counters must change after it: with 3 busted cards so far and a
        // bust of 4, the snapshot keeps 3 while the counter goes to 7.
        const int n = stack->numCards();
        solveStack(*view, false);
        game->bustedCards += n;
        ++game->bustedStacks;
        game->scoreStrike();
        if (flenzTimerView) flenzTimerView->setStrikes(game->strikes);
        if (audioModel) playSound(audioModel->bustedStack);
        game->resetStreak();
        view->updateScore(false);
        lastStackPos = stack->transform().position();
        if (flenzTimerView) flenzTimerView->spawnBustEffect(lastStackPos);
    } else if (!placement.clears()) {
        // The snapshot comes before resetStreak, so an undo brings back the streak that this
        // placement ended. undoMoveFrom names the stack the card has to be taken from again.
        undoTrack(UndoAction::MoveCard);
        undoCard = card;
        undoMoveFrom = stack;
        game->resetStreak();
    } else {
        // Awaiting the whole payment keeps the next card from being turned before the last bonus
        // has been scored.
        co_await scoreClear(placement, view, stackIndex, placement.speed());
    }
    placing_ = false;
    // Time ran out while the clear was paid: the next card is not turned.
    if (roundLive()) requestDrawCards(false);
    releasePlay();
    // requestDrawCards does no update when the stock is empty, so this call refreshes the hints
    // and checks for the end after the last card has been placed.
    updateCardsMoved();
}

engine::Sequence Flenz21GameController::scoreClear(Placement placement, Ref<Flenz21StackView> view, int stackIndex,
                                                   int speed) {
    app::AudioModel::TriggerImpact(Impact::Medium, 0.0f);
    if (audioModel) playRandomPitch(audioModel->solvedStack);
    // This must come before any scoring, because it takes the snapshot to which an undo returns
    // the score and the streak.
    solveStack(*view, true);
    lastStackPos = view->stack ? view->stack->transform().position() : engine::Vec3();
    // The streak is read as earlier placements left it, before scoreStreak below counts this
    // clear; with a streak of 2, a speed of 1 becomes 2.
    if (game->streak >= 2) ++speed;
    struct Award {
        bool earned;
        ClearType type;
        int index;
    };
    // The order of the entries is the order of payment, while index selects the bubble and sound.
    // One placement may earn several: if exact and full both hold, index 2 is paid first and index
    // 1 follows bonusStep, 0.2 s, later.
    const Award awards[] = {{placement.lucky7, ClearType::AllSevens, 3},
                            {placement.exact, ClearType::ExactValue, 2},
                            {placement.wild, ClearType::Wild, 0},
                            {placement.full, ClearType::FullCount, 1}};
    for (const Award& award : awards) {
        if (!award.earned) continue;
        // What the clock has stopped is scored no further.
        if (!roundLive()) co_return;
        // Scored before the display call, so that the bubble carries the new total.
        game->scoreStackClear(award.type);
        const float delay = flenzTimerView ? flenzTimerView->setScoreWithStackBonus(game->score, lastStackPos,
                                                                                    award.index, speed, stackIndex)
                                           : 0.0f;
        if (audioModel) audioModel->PlayDelayed(audioModel->clearStack, award.index, delay);
        co_await engine::waitSeconds(bonusStep);
    }
    if (!roundLive()) co_return;
    // Reached if the round outlives the bonuses; a clear cut short by the clock adds neither to
    // the solved stacks nor to the streak.
    ++game->solvedStacks;
    float delta = 0.0f;
    int level = 0;
    // Fills in level, and 0 means there is no streak bonus. Level 1 uses bubble 0 and sound 3,
    // level 2 uses bubble 1 and sound 4, following the sounds 0 to 3 of the awards above.
    game->scoreStreak(delta, level);
    if (level >= 1) {
        const float delay =
            flenzTimerView ? flenzTimerView->setScoreWithStreakBonus(game->score, lastStackPos, level - 1, speed) : 0.0f;
        if (audioModel) audioModel->PlayDelayed(audioModel->clearStack, level + 2, delay);
        co_await engine::waitSeconds(bonusStep);
    }
    if (view) view->updateScore(false);
}

void Flenz21GameController::solveStack(Flenz21StackView& view, bool isSolved) {
    CardStack* stack = view.stack.get();
    if (!stack) return;
    // The snapshot and the copy of the cards are taken before the loop empties the stack. The copy
    // runs from the bottom card to the one just placed, the order undoSolveStack relies on.
    undoTrack(UndoAction::SolveStack);
    undoMoveFrom = stack;
    undoStackCards.assign(stack->cards.begin(), stack->cards.end());
    std::vector<PlayingCard*> thrown;
    // Cards leave from the top, each throwCardDelay after the one before: with 0.1 s, a stack of 4
    // starts at 0, 0.1, 0.2 and 0.3. The bottom card therefore ends uppermost on the done pile.
    for (int i = 0; PlayingCard* card = stack->topCard(true, true); ++i) {
        const float delay = static_cast<float>(i) * throwCardDelay;
        liftToPlay(card);
        if (doneStack) {
            doneStack->addCard(card, true, true);
            card->dropThrow(doneStack.get(), true, delay, travelLayer(), false, 1.0f);
        }
        if (isSolved && audioModel) audioModel->PlayDelayed(audioModel->moveToFoundation, i, delay);
        thrown.push_back(card);
    }
    // The first card thrown, the one just placed, is drawn over the rest.
    for (auto it = thrown.rbegin(); it != thrown.rend(); ++it) (*it)->sceneObject().setAsLastSibling();
    view.showFlare(isSolved);
}

// --- undo ---

void Flenz21GameController::undoTrackClear() {
    lastAction = UndoAction::None;
    undoCard = nullptr;
    undoMoveFrom = nullptr;
    undoStackCards.clear();
    undoDrawnAfter_ = nullptr;
    if (undoBtn) undoBtn->setInteractable(false);
}

// Has to run before the action changes a counter. A second call overwrites the first, so there is
// one step of undo; game->discards is not stored, and undoDrawCards steps it back itself.
void Flenz21GameController::undoTrack(UndoAction action) {
    lastAction = action;
    undoScore = game->score;
    undoStreakCount = game->streak;
    undoStackCount = game->solvedStacks;
    undoBustCount = game->bustedCards;
    undoBustStackCount = game->bustedStacks;
    undoStrikeCount = game->strikes;
    if (undoBtn) undoBtn->setInteractable(true);
}

// The score is missing here because undoLastAction has already handed it to the session.
void Flenz21GameController::restoreCounters() {
    game->streak = undoStreakCount;
    game->solvedStacks = undoStackCount;
    game->bustedCards = undoBustCount;
    game->bustedStacks = undoBustStackCount;
    game->strikes = undoStrikeCount;
}

void Flenz21GameController::undoLastAction() {
    // Input is shut during a placement, so an undo cannot cut into a moveCard that is still
    // running.
    if (!inputOpen()) return;
    switch (lastAction) {
        case UndoAction::DrawCards:
            game->undoScore(undoScore);
            undoDrawCards();
            break;
        case UndoAction::MoveCard:
            game->undoScore(undoScore);
            undoMoveCard();
            break;
        case UndoAction::SolveStack:
            game->undoScore(undoScore);
            undoSolveStack();
            break;
        case UndoAction::None:
            break;
    }
    // The wild sign is cleared first, since updateCardsMoved shows it again if the card now back
    // on the waste is wild.
    if (flenzTimerView) flenzTimerView->hideWild(true);
    updateCardsMoved();
    for (const auto& view : tableStackViews)
        if (view) view->updateScore(false);
    if (flenzTimerView) {
        // Bubbles still in flight would pay in what the undo took back.
        flenzTimerView->cancelPendingBonuses();
        flenzTimerView->setScore(game->score, true,
                                 scoreLabelTransform ? scoreLabelTransform->transform().position() : engine::Vec3(),
                                 "");
        flenzTimerView->setStrikes(game->strikes);
    }
    if (drawStackRemain && drawStack)
        drawStackRemain->setText(foundation::Formatter::commaSep(drawStack->numCards()));
    // Clearing comes last because the undo methods above read the stored card, stack and counters;
    // it also prevents a second undo of the same action.
    undoTrackClear();
}

void Flenz21GameController::turnBackCardDrawnAfter() {
    PlayingCard* drawn = undoDrawnAfter_.get();
    // Nothing is turned back if no card was drawn after the action, as with an empty stock, or if
    // the drawn card no longer lies on top of the waste.
    if (!drawn || !wasteStack || !drawStack || !wasteStack->isTop(drawn)) return;
    undrawToStock(wasteStack.get(), drawStack.get(), 1, {});
    drawn->setMoveable(false, true);
}

void Flenz21GameController::undoDrawCards() {
    // The drawn card has to leave first, since it covers the skipped card wherever skipped cards
    // stay on the waste, and topCard(false) below would find the wrong one.
    turnBackCardDrawnAfter();
    inputDelay(drawCardDelay);
    if (undoSkipped_) {
        PlayingCard* skipped = nullptr;
        if (discardWasteCards && doneStack) {
            skipped = doneStack->topCard(true);
            if (skipped && wasteStack) {
                wasteStack->addCard(skipped, true);
                liftToPlay(skipped);
                skipped->dropAndFlip(wasteStack.get(), 0.0f, true, false, true, false);
            }
        } else if (wasteStack) {
            skipped = wasteStack->topCard(false);
        }
        // Unlocking makes the skipped card playable again and brings it back into countRemaining,
        // so the discard count drops by one to match.
        if (skipped) skipped->setMoveable(true, true);
        game->discards = std::max(0, game->discards - 1);
    }
    game->streak = undoStreakCount;
}

void Flenz21GameController::undoMoveCard() {
    inputDelay(drawCardDelay);
    restoreCounters();
    // This must happen before the placed card returns to the waste; covered by it, the drawn card
    // would fail the isTop test and stay there.
    turnBackCardDrawnAfter();
    PlayingCard* card = undoCard.get();
    CardStack* from = undoMoveFrom.get();
    if (!card || !from || !wasteStack) return;
    from->removeCard(card);
    wasteStack->addCard(card, true);
    liftToPlay(card);
    card->drop(wasteStack.get(), true, 0.0f, travelLayer(), false, false);
    card->setMoveable(true, true);
}

void Flenz21GameController::undoSolveStack() {
    inputDelay(drawCardDelay);
    turnBackCardDrawnAfter();
    CardStack* stack = undoMoveFrom.get();
    if (stack && doneStack && !undoStackCards.empty()) {
        // The done pile's top holds the stack's cards, its bottom card uppermost; all but the
        // placed card go back in their order, the placed card to the waste.
        for (size_t i = 0; i + 1 < undoStackCards.size(); ++i) {
            PlayingCard* card = undoStackCards[i].get();
            if (!card) continue;
            doneStack->removeCard(card);
            stack->addCard(card, true);
            liftToPlay(card);
            card->drop(stack, true, static_cast<float>(i) * drawCardDelay, travelLayer(), false, false);
        }
        if (PlayingCard* placed = undoStackCards.back().get(); placed && wasteStack) {
            doneStack->removeCard(placed);
            wasteStack->addCard(placed, true);
            liftToPlay(placed);
            placed->drop(wasteStack.get(), true, 0.0f, travelLayer(), false, false);
            placed->setMoveable(true, true);
        }
    }
    // Takes back the solved stack or the busted cards and the strike alike, as the snapshot was
    // taken before either was counted.
    restoreCounters();
}

// --- the end ---

float Flenz21GameController::scoreTimeBonus(int /*reasonCode*/) {
    // The bonus is based on the cards already turned, the deck less what is left in the stock;
    // without a draw stack this comes to 0.
    const int left = drawStack ? drawStack->numCards() : Flenz21GameSession::deckCards;
    return game->scoreBonusTime(Flenz21GameSession::deckCards - left, timeNow, timeMax);
}

void Flenz21GameController::presentSummary(cards::ScoreSummaryView::EndGameReason reason, int finalScore,
                                           int scoreFromTime, int /*bonusCards*/, int highScore, int topToday) {
    // Counted afresh so that unused, and the used cards derived from it as deckCards - unused,
    // match the table as it stands at the end.
    game->remaining = countRemaining();
    const int unused = unusedCards();
    if (flenzSummaryView)
        flenzSummaryView->showAnimated(this, reason, finalScore, scoreFromTime, highScore, topToday,
                                       game->solvedStacks, Flenz21GameSession::deckCards - unused, unused,
                                       game->streakMax);
    else if (scoreSummaryView)
        GameController::presentSummary(reason, finalScore, scoreFromTime, 0, highScore, topToday);
}

void Flenz21GameController::trackGameDone(int reasonCode, int finalScore) {
    const auto& match = app::VarnexTourneyDelegateCommon::lastMatchInfo;
    app::AnalyticsProperties props{{"multiplayer", game->multiplayer ? 1 : 0},
                                   {"score", finalScore},
                                   {"busts", game->bustedStacks},
                                   {"streakmax", game->streakMax},
                                   {"solved", game->solvedStacks},
                                   {"unused", unusedCards()},
                                   {"reason", std::string(reasonName(reasonCode))}};
    props.add("isCash", app::MatchEntry::isCash(match));
    props.add("entryFee", app::MatchEntry::entryFee(match));
    app::Analytics::track("game Done Flenz21", props);
}

void Flenz21GameController::saveGame() {
    // Delayed sounds may still be waiting from the last bonuses, so they are stopped before the
    // base class saves.
    if (audioModel) audioModel->StopTrailingSounds();
    GameController::saveGame();
}

// The body is compiled in debug builds; with NDEBUG defined the function does nothing.
void Flenz21GameController::peekDeck() const {
#ifndef NDEBUG
    // In a match the order is the shared deal of every player.
    if (!deck || app::MultiplayerModel::IsMatchInProgress()) return;
    std::string order;
    for (const auto& card : deck->cards) {
        if (!card) continue;
        if (!order.empty()) order += ' ';
        order += cards::Card::ToString(card->val);
    }
    engine::Log::info(order);
#endif
}

}  // namespace flenz21
