/*
 * Runs a game of one-suit Spider: it deals, answers taps and drops, takes finished runs off the
 * table and passes scoring events to the session. After each kind of move updateCardColors marks
 * the runs that may be lifted, then updateSolver looks for complete runs, a cleared table or one
 * that can finish by itself. Points live in solGame and reach the screen through showScore.
 * solveStack and solveToFoundation lift a run onto dragStack, move it on, and must empty dragStack
 * before the next pickup. Stock deals, cards turned by a tap and removed runs clear the undo
 * record, so undo cannot reach back across them.
 */
#include "games/spider/SpiderSolitaireGameController.h"

#include <algorithm>

#include "app/config/AppModel.h"
#include "app/screens/AlertDialog.h"
#include "app/sound/SolitaireAudioModel.h"
#include "cards/game/CardFit.h"
#include "cards/model/CardDeck.h"
#include "cards/model/DeckBuilder.h"
#include "cards/table/CardStack.h"
#include "cards/table/MoveableRuns.h"
#include "cards/table/PlayingCard.h"
#include "cards/table/VisibleCards.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/TextLabel.h"
#include "foundation/util/Extensions.h"
#include "games/spider/SpiderGameTimerView.h"
#include "games/spider/SpiderSolitaireGameSession.h"

namespace spider {

using cards::Card;
using cards::CardStack;
using cards::PlayingCard;
using Impact = app::AudioModel::Impact;

namespace {

// Six runs of Ace to King of one suit.
constexpr int deckRuns = 6;
// Piles 0 to 5 take a fourth face-down card, so that 30 cards are dealt face down.
constexpr int longPiles = 6;
// With eight piles the rounds deal 3 x 8 = 24 cards and the long piles 6 more, 30 in all. One
// face-up card on each pile makes 38, which leaves 40 of the 78 for the stock, or five deals of
// eight. The session's faceDownDealt has to change together with these numbers.
constexpr int faceDownRounds = 3;

void impact(Impact which, float delay = 0.0f) { app::AudioModel::TriggerImpact(which, delay); }

}  // namespace

SpiderSolitaireGameController::SpiderSolitaireGameController() {
    // Eight columns share the width in computeCardSize, so this has to match the number of table
    // piles in the scene.
    fitCardStackCount = 8.0f;
    solveCardDelay = 0.1f;
}

// --- creation ---

void SpiderSolitaireGameController::publishInstance() { instance = this; }

// The session may be one left from an earlier Spider game, so its fields can hold old values until
// startSession has run.
void SpiderSolitaireGameController::takeSession() {
    solGame = activeOrNewSession<SpiderSolitaireGameSession>();
    startSession(solGame);
}

void SpiderSolitaireGameController::makeModels() {
    solver.setupStacks(tableStacks, drawStacks);
    if (spiderTimerView) spiderTimerView->setStacks(0, false, {});
}

// The keys are static because the caller gets a reference, which has to outlive this call.
const cards::GameController::RecordKeys& SpiderSolitaireGameController::recordKeys() const {
    static const RecordKeys keys{"FTUE_seen_spider", "HIGHSCORE_spider", "SPIDER_"};
    return keys;
}

// The deck is built once per controller, 6 x 13 = 78 Spades, and later calls only shuffle it.
// Adding the runs outside the null check would grow the deck with every game.
void SpiderSolitaireGameController::prepareDeck() {
    if (!deck) {
        deck = std::make_unique<cards::CardDeck>();
        cards::addSuitRuns(*deck, Card::Suit::Spades, deckRuns);
    }
    deck->shuffle(0, -1);
}

void SpiderSolitaireGameController::addGameParameters(const app::MultiplayerModel::MatchRules& rules) {
    solGame->addSolitaireParams(rules);
}

void SpiderSolitaireGameController::computeCardSize() {
    // Sizes are worked out in world units, the units the piles and the cards measure in, and
    // handed to the grids in their own layout units.
    const engine::Rect grid =
        foundation::Extensions::worldRect(tableStackGrid ? tableStackGrid->transform() : transform());
    // In the tall layout one percentage limits both width and height, while the wide layout has a
    // limit for each. The gap between columns comes from the tall percentage in both cases.
    const float p = stackWidthPct / 100.0f;
    const float widthLimit = layoutTall ? p : stackWidthPctWide / 100.0f;
    const float heightLimit = layoutTall ? p : stackHeightPctWide / 100.0f;
    const cards::CardFit fit = cards::CardFit::acrossWidth(grid.width, p, fitCardStackCount)
                                   .within({grid.width, grid.height}, widthLimit, heightLimit);
    cardW = fit.card().x;
    cardH = fit.card().y;
    // Dividing by the scale turns world units into layout units: a card 90 units wide in the world
    // at a scale of 0.5 needs a cell 180 wide. The lower bound keeps a scale of zero from causing
    // a division by zero.
    const float unit = std::max(transform().lossyScale().x, 1e-6f);
    const engine::Vec2 cell{cardW / unit, cardH / unit};
    const engine::Vec2 spacing{fit.gap() / unit, 5.0f};
    for (auto* layout : {tableStackGrid.get(), drawStackGridH.get(), drawStackGridV.get()}) {
        if (!layout) continue;
        layout->setCellSize(cell);
        layout->setSpacing(spacing);
    }
    // The piles take the card size in world units, unlike the grids above, so cell must not be
    // passed here.
    const engine::Vec2 size{cardW, cardH};
    for (const auto& pile : drawStacks)
        if (pile) pile->updateCardSize(size);
    for (const auto& pile : tableStacks)
        if (pile) pile->updateCardSize(size, grid);
    for (CardStack* pile : {dealStack.get(), doneStack.get()})
        if (pile) pile->updateCardSize(size, grid);
    // These two piles are sized through their offsets, half a cell to each side, in layout units.
    // A cell of 60 x 84 gives corners at -30, -42 and 30, 42, which is one card centred on the
    // anchor as long as the anchors meet in a point.
    for (CardStack* pile : {dragStack.get(), undoStack.get()}) {
        if (!pile || !pile->sceneObject().rectTransform()) continue;
        auto* rt = pile->sceneObject().rectTransform();
        rt->setOffsetMax(cell * 0.5f);
        rt->setOffsetMin(cell * -0.5f);
    }
}

// --- the deal and a new game ---

void SpiderSolitaireGameController::playDealMusic() {
    if (audioModel) audioModel->PlayMusic(audioModel->music, true, true);
}

void SpiderSolitaireGameController::resetDealState() {
    if (spiderTimerView) spiderTimerView->setStacks(0, false, {});
}

// The counter is refreshed only after the whole deal, because the stock is filled last and would
// give too low a number before that.
engine::Sequence SpiderSolitaireGameController::dealSequence() {
    auto deal = dealFromDrawStack();
    co_await std::move(deal);
    updateDrawsRemaining();
}

// The card joins the pile before its drop starts, so the pile's contents are already right when
// the next card is dealt. False means that no card was dealt, and callers then skip the pause; a
// missing pile counts the same as an empty deal pile.
bool SpiderSolitaireGameController::dealOne(CardStack* pile, bool faceUp, bool relayout) {
    if (!dealStack || !pile) return false;
    PlayingCard* card = dealStack->topCard(true);
    if (!card) return false;
    pile->addCard(card, true, !relayout);
    liftToPlay(card);
    card->drop(pile, true, 0.0f, travelLayer(), false, true);
    if (faceUp) card->showFace(true, true, true, 0.0f);
    return true;
}

// Deals in rounds across the table, pausing after each card, so other code can run while the table
// is half dealt. Marking and solving therefore wait until the last card is placed.
engine::Sequence SpiderSolitaireGameController::dealFromDrawStack() {
    if (audioModel) playSound(audioModel->deckDealt);
    if (dealStack)
        for (const auto& card : dealStack->cards)
            if (card) card->setMoveable(true, false);
    for (int round = 0; round < faceDownRounds; ++round)
        for (const auto& pile : tableStacks)
            if (dealOne(pile.get(), false, true)) co_await engine::waitSeconds(drawCardDelay);
    // The smaller of the two counts is used so that a table with fewer than six piles is not
    // indexed past its end.
    const size_t longCount = std::min(tableStacks.size(), static_cast<size_t>(longPiles));
    for (size_t i = 0; i < longCount; ++i)
        if (dealOne(tableStacks[i].get(), false, true)) co_await engine::waitSeconds(drawCardDelay);
    for (const auto& pile : tableStacks)
        if (dealOne(pile.get(), true, true)) co_await engine::waitSeconds(drawCardDelay);
    // The stock takes whatever the table left over, so its size follows from the deck and the
    // rounds above. Without a stock pile dealOne returns false at once and the loop ends.
    CardStack* stock = drawStacks.empty() ? nullptr : drawStacks.front().get();
    while (dealOne(stock, false, false)) co_await engine::waitSeconds(drawCardDelay);
    updateCardColors();
    updateSolver();
}

// Table, stock and done piles are cleared first, and then dealStack is put in the order of the
// deck. A new shuffle shows in the next deal only if it was made before this sort.
void SpiderSolitaireGameController::resetAllCards() {
    for (const auto& pile : tableStacks) resetStackCards(pile.get());
    for (const auto& pile : drawStacks) resetStackCards(pile.get());
    resetStackCards(doneStack.get());
    if (dealStack && deck) dealStack->sortToDeck(*deck);
}

void SpiderSolitaireGameController::reshuffleDeck() {
    // Spider's 78 cards are only shuffled again, never rebuilt into a standard deck.
    if (deck) deck->shuffle(0, -1);
}

// --- the stock ---

void SpiderSolitaireGameController::requestDrawStack(int stack) {
    drawCards(stack);
    undoTrackClear();
    updateCardColors();
    updateSolver();
}

// Deals one card to each table pile in order, empty columns included, until the stock runs out.
// The model changes at once and only the animation is staggered: with eight piles the cards start
// at 0 to 7 times drawCardDelay, and inputDelay receives 8 times that value. An unknown index
// deals nothing and returns 0.
int SpiderSolitaireGameController::drawCards(int stackIndex) {
    CardStack* stock = stackIndex >= 0 && stackIndex < static_cast<int>(drawStacks.size())
                           ? drawStacks[static_cast<size_t>(stackIndex)].get()
                           : nullptr;
    int dealt = 0;
    float delay = 0.0f;
    if (stock) {
        for (const auto& ref : tableStacks) {
            CardStack* pile = ref.get();
            if (!pile) continue;
            PlayingCard* card = stock->topCard(true);
            if (!card) break;
            impact(Impact::Light, delay);
            pile->addCard(card, true);
            liftToPlay(card);
            card->dropAndFlip(pile, delay, true, false, true, false);
            pile->requestPositionUpdate();
            delay += drawCardDelay;
            ++dealt;
        }
    }
    inputDelay(delay);
    if (dealt > 0 && audioModel) playSound(audioModel->draw3);
    updateDrawsRemaining();
    return dealt;
}

// The division gives whole deals: 40 cards over eight piles show 5, and 32 show 4. Fewer cards
// than piles count as no deal, and both labels are then blanked.
void SpiderSolitaireGameController::updateDrawsRemaining() {
    if (!drawsRemainValue) return;
    const CardStack* stock = drawStacks.empty() ? nullptr : drawStacks.front().get();
    const int piles = static_cast<int>(tableStacks.size());
    const int left = stock && piles > 0 ? stock->numCards() / piles : 0;
    if (left <= 0) {
        drawsRemainValue->setText("");
        if (drawsRemainLabel) drawsRemainLabel->setText("");
        return;
    }
    drawsRemainValue->setText(std::to_string(left));
    if (drawsRemainLabel) drawsRemainLabel->setText("Draws\nRemain");
}

// The check on stack keeps a null argument from matching an empty slot in the list; -1 means that
// the pile is not part of the stock.
int SpiderSolitaireGameController::drawStackIndex(const CardStack* stack) const {
    for (size_t i = 0; i < drawStacks.size(); ++i)
        if (stack && drawStacks[i].get() == stack) return static_cast<int>(i);
    return -1;
}

bool SpiderSolitaireGameController::isTable(const CardStack* stack) const {
    return stack && stack->type == CardStack::StackType::Table;
}

// --- input ---

bool SpiderSolitaireGameController::tapCard(PlayingCard* card) {
    if (!card) return false;
    registerFirstInput();
    CardStack* pile = card->parentStack.get();
    if (!pile) return false;
    const int stock = drawStackIndex(pile);
    // This comes before the isTop test so that a tap on any face-down stock card deals, not just
    // on the uppermost one.
    if (!card->faceUp && stock >= 0 && pile->numCards() > 0) {
        requestDrawStack(stock);
        return false;
    }
    if (!pile->isTop(card)) return false;
    if (!card->faceUp) {
        if (audioModel) playSound(audioModel->flipCard);
        impact(Impact::Light);
        card->showFace(true, true, true, 0.0f);
        // Turning a card by a tap is not recorded as a step, so the older record is dropped
        // instead of being undone around the turned card.
        undoTrackClear();
        if (isTable(pile)) {
            solGame->scoreCardTableFlip(*card->model);
            showScore(card->getPosition());
        }
        updateCardColors();
        updateSolver();
        return false;
    }
    const bool king = card->model && card->model->val == Card::Value::King;
    // A King that already lies at the bottom of a column gains nothing from another empty one, so
    // it stays and shakes. Without the isBot test each tap would send it from one empty column to
    // the next.
    if (king && (!pile->isBot(card) || pile->type == CardStack::StackType::Waste)) {
        for (const auto& ref : tableStacks) {
            CardStack* target = ref.get();
            if (!target || target->numCards() != 0 || !target->canAdd(card)) continue;
            if (audioModel) playSound(audioModel->moveCard);
            impact(Impact::Light);
            playMove(card, nullptr, pile, target);
            updateCardColors();
            updateSolver();
            return true;
        }
    }
    if (audioModel) playRandomPitch(audioModel->shakeCard);
    card->shake();
    return false;
}

// Every table pile is offered, the card's own and missing ones included, so the list may hold null
// entries and whoever reads it has to do the filtering.
std::vector<CardStack*> SpiderSolitaireGameController::dropCandidates(PlayingCard* /*card*/) {
    std::vector<CardStack*> candidates;
    for (const auto& pile : tableStacks) candidates.push_back(pile.get());
    return candidates;
}

bool SpiderSolitaireGameController::dropsIntoLane(const CardStack* pile) const {
    return pile && pile->type == CardStack::StackType::Table;
}

void SpiderSolitaireGameController::moveDraggedCards(PlayingCard* card, CardStack* source,
                                                     CardStack* target) {
    if (dragStack->numCards() > 1) {
        if (audioModel) playSound(audioModel->placeStack);
        impact(Impact::Medium);
    } else {
        if (audioModel) playSound(audioModel->placeCard);
        impact(Impact::Light);
    }
    playMove(card, dragStack.get(), source, target);
}

void SpiderSolitaireGameController::afterDrop() {
    updateCardColors();
    updateSolver();
}

std::vector<CardStack*> SpiderSolitaireGameController::fadingPiles() {
    std::vector<CardStack*> piles;
    for (const auto& pile : tableStacks) piles.push_back(pile.get());
    for (const auto& pile : drawStacks) piles.push_back(pile.get());
    return piles;
}

// --- moves ---

void SpiderSolitaireGameController::moveStack(CardStack* moved, CardStack* fromStack, CardStack* toStack,
                                              float cardDelay) {
    if (!moved || !toStack) return;
    const bool paced = cardDelay > 0.0f;
    // A delay of zero or less selects dropCardDelay and leaves the sounds to the caller. A
    // positive one sets the pace of both cards and sounds: with 0.1, three cards sound at 0, 0.1
    // and 0.2 seconds.
    moveRun(moved, fromStack, toStack, paced ? cardDelay : dropCardDelay);
    if (!paced) return;
    // The finish's moves sound card by card, each as it leaves.
    float delay = 0.0f;
    // This reads the run from moved after moveRun, so the caller may empty moved only once this
    // method has returned.
    for (const auto& card : moved->cards) {
        if (!card) continue;
        if (audioModel) audioModel->PlayDelayed(audioModel->moveCard, delay);
        impact(Impact::Light, delay);
        delay += cardDelay;
    }
}

// The run changes owner first and then flies card by card. moved keeps its cards, because the loop
// reads them, and the caller has to empty it afterwards.
void SpiderSolitaireGameController::moveStackDone(CardStack* moved, CardStack* fromStack, CardStack* toStack,
                                                  float cardDelay) {
    if (!moved || !toStack) return;
    if (fromStack) fromStack->removeStack(moved);
    toStack->addStack(moved, false);
    const float step = cardDelay > 0.0f ? cardDelay : throwCardDelay;
    const int n = moved->numCards();
    // The top card (the Ace) leaves first, the bottom card (the King) last.
    for (int i = 0; i < n; ++i) {
        PlayingCard* card = moved->cards[static_cast<size_t>(i)].get();
        if (!card) continue;
        // In a run of 13 the Ace has index 12 and order 1, the King index 0 and order 13. With a
        // step of 0.1 they leave after 0.1 and 1.3 seconds.
        const int order = n - i;
        const float delay = static_cast<float>(order) * step;
        if (audioModel) audioModel->PlayDelayed(audioModel->moveToFoundation, order, delay);
        impact(Impact::Light, delay);
        card->dropThrow(toStack, true, delay, travelLayer(), false, 1.0f);
    }
}

// Points are given only for a table pile with a card left on it. The pile itself must not be null.
void SpiderSolitaireGameController::scoreTurnedCard(CardStack* stack) {
    impact(Impact::Light);
    PlayingCard* top = stack->topCard(false);
    if (isTable(stack) && top && top->model) {
        solGame->scoreCardTableFlip(*top->model);
        showScore(top->getPosition());
    }
}

void SpiderSolitaireGameController::showScore(engine::Vec3 from) {
    if (spiderTimerView) spiderTimerView->setScore(solGame->score, true, from, "");
}

// --- after every change of the table ---

void SpiderSolitaireGameController::updateCardColors() {
    for (const auto& pile : tableStacks) udpateStackMoveable(pile.get());
}

// Only cards that follow each other in suit and order may be lifted together, so the marks are out
// of date as soon as a pile gains or loses a card.
void SpiderSolitaireGameController::udpateStackMoveable(CardStack* stack) {
    if (stack) cards::markMoveableRun(*stack, cards::StackRule::SuitInOrderKA);
}

void SpiderSolitaireGameController::updateSolver() {
    // The finish makes its own moves; after time-up nothing is cleared or finished.
    if (gameSolving || !roundLive()) return;
    bool removed = false;
    // The table is searched again after each removal, because one change can complete several
    // runs: a stock deal may put an Ace on two columns at once.
    for (int index = solver.checkStackComplete(); index >= 0; index = solver.checkStackComplete()) {
        CardStack* pile = tableStacks[static_cast<size_t>(index)].get();
        const int before = pile->numCards();
        solveStack(pile);
        // A run that could not be lifted stays; asking again would never end.
        if (pile->numCards() == before) break;
        removed = true;
    }
    // A win needs a run removed in this very call, so a table that is merely empty, as it is
    // before a deal, does not end the game here.
    if (removed && solver.checkGameComplete()) {
        solGame->scoreGameDone();
        beginFinish();
        if (timerView) timerView->spawnGameComplete(nullptr);
        confirmEndGame(endComplete);
    } else if (solver.checkGameCanAutoSolve()) {
        beginFinish();
        if (timerView) timerView->spawnGameComplete(nullptr);
        startSequence(solveToFoundation());
    }
}

void SpiderSolitaireGameController::solveStack(CardStack* stack) {
    if (!stack || !dragStack || !doneStack) return;
    inputDelay(1.0f);
    // A run has 13 cards, so its King lies 12 below the Ace on top. Lifting the King brings the
    // whole run onto dragStack; if that fails the pile keeps its cards, which is how updateSolver
    // notices it.
    PlayingCard* card = stack->peekCard(12);
    if (!card || !pickupCard(card, true)) return;
    // This has to be asked while the run still belongs to the pile, since moveStackDone takes it
    // away and the card beneath then becomes the top.
    const bool flipped = stack->willFlipAfter(card);
    undoTrackClear();
    moveStackDone(dragStack.get(), stack, doneStack.get(), -1.0f);
    dragStack->removeAll();
    card->childStack = nullptr;
    if (flipped) flipTopOnStack(stack);
    if (stack->numCards() > 0) udpateStackMoveable(stack);
    // Scoring comes before the displays because it also raises solvedStacks, which setStacks shows
    // two lines further down.
    solGame->scoreSolvedStack();
    showScore(stack->getPosition());
    if (spiderTimerView) spiderTimerView->setStacks(solGame->solvedStacks, true, stack->getPosition());
}

// Joins columns until none are left, one automatic move per turn of the loop. Each move takes a
// whole column by its bottom card and sets it on another, and a complete run is then thrown off
// through solveStack. Every way out calls confirmEndGame, so the game cannot hang in the finish.
engine::Sequence SpiderSolitaireGameController::solveToFoundation() {
    undoTrackClear();
    for (;;) {
        const AutoMove move = solver.nextAutoMove();
        if (!move.found()) {
            // With whole runs left a move is always found until the table is empty; should a
            // table ever hold something else, the game still ends as the completion the test
            // found rather than leaving the player with neither input nor clock.
            confirmEndGame(endComplete);
            co_return;
        }
        CardStack* from = tableStacks[static_cast<size_t>(move.from)].get();
        CardStack* to = tableStacks[static_cast<size_t>(move.to)].get();
        // front() needs a card to be there, so nextAutoMove must never name an empty column as the
        // source.
        PlayingCard* bottom = from->cards.front().get();
        if (!dragStack || !bottom || !pickupCard(bottom, true)) {
            confirmEndGame(endComplete);
            co_return;
        }
        const int moved = dragStack->numCards();
        moveStack(dragStack.get(), from, to, solveCardDelay);
        dragStack->removeAll();
        bottom->childStack = nullptr;
        // The wait grows with the run, 0.5 seconds for five cards at 0.1 each, so that the next
        // move starts after the last card has left.
        co_await engine::waitSeconds(solveCardDelay * static_cast<float>(moved));
        if (solver.isStackComplete(to)) {
            solveStack(to);
            // The King leaves after 13 steps, so 14 steps wait one more: 1.4 seconds at the
            // default 0.1.
            co_await engine::waitSeconds(throwCardDelay * 14.0f);
        }
    }
}

void SpiderSolitaireGameController::updateCardsMoved() {
    updateCardColors();
    updateSolver();
}

// --- undo ---

void SpiderSolitaireGameController::restoreScore(float before) {
    solGame->undoScore(before, undoMoveFlippedCard);
}

void SpiderSolitaireGameController::announceUndoMove(int cards, CardStack* /*from*/) {
    if (cards > 1) {
        if (audioModel) playSound(audioModel->moveStack);
        impact(Impact::Medium);
    } else {
        if (audioModel) playSound(audioModel->moveCard);
        impact(Impact::Light);
    }
}

// Only an undone card move changes which runs can be lifted, so other kinds skip that work. The
// score is shown in every case, starting from the undo button, or from the origin when there is
// none.
void SpiderSolitaireGameController::afterUndo(cards::MoveKind kind) {
    if (kind == cards::MoveKind::MoveStack) {
        updateCardColors();
        updateSolver();
    }
    showScore(undoBtn ? undoBtn->transform().position() : engine::Vec3{});
}

// --- layout ---

void SpiderSolitaireGameController::updateCardStacks() {
    for (const auto* piles : {&drawStacks, &tableStacks})
        for (const auto& pile : *piles)
            if (pile) pile->updateCards(0, true);
}

void SpiderSolitaireGameController::rescaleCardStack(CardStack* stack) {
    if (!stack) return;
    for (const auto& card : stack->cards)
        if (card) card->scaleToSize({cardW, cardH});
}

void SpiderSolitaireGameController::rescaleAllCards() {
    for (const auto* piles : {&drawStacks, &tableStacks})
        for (const auto& pile : *piles) rescaleCardStack(pile.get());
}

engine::Transform* SpiderSolitaireGameController::pickupStack(CardStack* /*stack*/) { return travelLayer(); }

// Besides returning the layer this plays the drop sound, so call it once per drop and not as a
// plain getter.
engine::Transform* SpiderSolitaireGameController::dropStack(CardStack* /*stack*/) {
    if (audioModel) playRandomPitch(audioModel->dropStack);
    return travelLayer();
}

// --- the end ---

int SpiderSolitaireGameController::faceDownTableCards() const {
    int down = 0;
    for (const auto& pile : tableStacks) {
        if (!pile) continue;
        for (const auto& card : pile->cards) {
            if (!card) continue;
            if (card->faceUp) break;
            ++down;
        }
    }
    return down;
}

// timeNow is handed over as the time remaining. The bonus is added to the score on each call, so
// this must run once per game.
float SpiderSolitaireGameController::scoreTimeBonus(int /*reasonCode*/) {
    solGame->scoreBonusTime(timeNow, timeMax, faceDownTableCards());
    return solGame->scoreFromTime;
}

}  // namespace spider
