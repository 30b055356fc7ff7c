/*
 * Runs a Hilo game, in which the player says whether table cards are higher or lower than the
 * reference card on the waste. dealSequence lays out the first table card and the reference, then
 * advanceStage opens the first stage. tapStack judges and scores an answer, and once the stage's
 * active cards are tapped it starts advanceStage again. That moves the row along, turns the old
 * reference into the first table card and draws a new one. An empty draw pile at that point leads
 * to completeGame and the summary.
 */
#include "games/hilo/HiloGameController.h"

#include <algorithm>
#include <array>

#include "app/screens/AlertDialog.h"
#include "app/sound/SolitaireAudioModel.h"
#include "cards/game/CardFit.h"
#include "cards/game/GameTimerView.h"
#include "cards/table/CardStack.h"
#include "cards/table/PlayingCard.h"
#include "cards/table/VisibleCards.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/TextLabel.h"
#include "foundation/util/Extensions.h"
#include "foundation/util/Formatter.h"
#include "foundation/util/Tools.h"
#include "games/hilo/HiloGameSession.h"
#include "games/hilo/HiloTableStack.h"

namespace hilo {

using cards::Card;
using cards::CardStack;
using cards::PlayingCard;

namespace {

const char* valueName(Card::Value value) {
    static constexpr std::array<const char*, 14> names{"Joker", "Ace",  "Two",   "Three", "Four",
                                                       "Five",  "Six",  "Seven", "Eight", "Nine",
                                                       "Ten",   "Jack", "Queen", "King"};
    // The card's value is the index, so Joker is 0 and King 13; anything beyond the table reads as
    // Joker.
    const auto i = static_cast<size_t>(value);
    return i < names.size() ? names[i] : "Joker";
}


}  // namespace

bool HiloGameController::isRightAnswer(Card::Value reference, Card::Value table, bool isHigh) {
    // A tie or an ace on either side is right for both answers. Otherwise reference Five against
    // Nine makes high right, and King against Queen makes low right.
    if (table == reference || table == Card::Value::Ace || reference == Card::Value::Ace) return true;
    return (reference <= table) == isHigh;
}

void HiloGameController::publishInstance() { instance = this; }

void HiloGameController::takeSession() {
    game = activeOrNewSession<HiloGameSession>();
    // The defaults are set on a resumed session as well as on a new one, before the base takes it
    // over.
    game->setDefaultParams();
    useSession(game);
}

void HiloGameController::makeModels() {
    for (const auto& view : tableStackViews)
        if (view) view->setup(this);
}

const cards::GameController::RecordKeys& HiloGameController::recordKeys() const {
    static const RecordKeys keys{"HILO_ftue_seen", "HILO_HIGHSCORE", "HILO_"};
    return keys;
}

void HiloGameController::addGameParameters(const app::MultiplayerModel::MatchRules& rules) {
    // Rules without a GameMode entry pass on -1.
    game->addSolitaireParams(foundation::Tools::getInt("GameMode", rules, -1));
}

void HiloGameController::getGameParameters() {
    // The base reads its parameters first, since it would otherwise overwrite the value set below.
    GameController::getGameParameters();
    // The help opens only from its button.
    showInstructions = false;
}

void HiloGameController::computeCardSize() {
    if (!cardFillSpace) return;
    const engine::Rect r = foundation::Extensions::worldRect(cardFillSpace->transform());
    const engine::Vec2 card = cards::CardFit::intoSpace({r.width, r.height}, stackWidthPct / 100.0f,
                                                        stackHeightPct / 100.0f, fitCardHCount, fitCardVCount)
                                  .card();
    cardW = card.x;
    cardH = card.y;
    // The fitted size is in world units while the stacks take local ones: a card 100 wide under a
    // scale of 2 is passed as 50. The floor keeps a scale of zero from dividing by zero. cardW and
    // cardH stay in world units.
    const float unit = std::max(transform().lossyScale().x, 1e-6f);
    const engine::Vec2 size{cardW / unit, cardH / unit};
    for (const auto& stack : tableStacks)
        if (stack) stack->updateCardSize(size);
    for (CardStack* pile : {drawStack.get(), wasteStack.get(), doneStack.get(), dealStack.get()})
        if (pile) pile->updateCardSize(size);
}

std::vector<CardStack*> HiloGameController::fadingPiles() {
    std::vector<CardStack*> piles{wasteStack.get()};
    for (const auto& stack : tableStacks) piles.push_back(stack.get());
    return piles;
}

void HiloGameController::resetAllCards() {
    for (const auto& stack : tableStacks) resetStackCards(stack.get());
    for (CardStack* pile : {wasteStack.get(), drawStack.get(), doneStack.get()}) resetStackCards(pile);
    // The piles are reset first, and then the deal stack is put in the deck's order for the next
    // deal.
    if (dealStack && deck) dealStack->sortToDeck(*deck);
}

void HiloGameController::resetDealState() {
    setState(State::DrawingDeck);
    if (drawStackRemain) drawStackRemain->setText("");
    for (const auto& view : tableStackViews)
        if (view) view->reset();
}

engine::Sequence HiloGameController::dealSequence() {
    auto deal = dealFromDrawStack();
    co_await std::move(deal);
    // The first reference is drawn here, which is why advanceStage draws none in the first stage.
    drawCards();
    setState(State::Ready);
    auto firstStage = advanceStage();
    co_await std::move(firstStage);
}

engine::Sequence HiloGameController::dealFromDrawStack() {
    cardsDealt = true;
    if (audioModel) playSound(audioModel->deckDealt);
    if (!dealStack || !drawStack) co_return;
    for (const auto& card : dealStack->cards)
        if (card) card->setMoveable(false, true);
    // topCard(true) takes the card off its pile, which is what ends this loop. Moving the cards in
    // turn from the top also reverses their order on the draw pile.
    while (PlayingCard* card = dealStack->topCard(true)) {
        drawStack->addCard(card, true, true);
        liftToPlay(card);
        card->drop(drawStack.get(), true, 0.0f, travelLayer(), false, false);
        co_await engine::waitSeconds(drawCardDelay);
    }
    CardStack* first = table(0);
    // One card is turned up on the first stack, so the first stage has something to compare with
    // the reference.
    if (PlayingCard* card = first ? drawStack->topCard(true) : nullptr) {
        first->addCard(card, true);
        liftToPlay(card);
        card->dropAndFlip(first, 0.0f, true, true, false, false);
    }
    co_await engine::waitSeconds(0.05f);
}

// Turns the next draw card onto the waste as the new reference, and returns false if a pile is
// missing or none is left.
bool HiloGameController::drawCards() {
    if (!drawStack || !wasteStack) return false;
    PlayingCard* card = drawStack->topCard(true);
    if (!card) return false;
    if (PlayingCard* older = wasteStack->topCard()) older->setMoveable(false, true);
    wasteStack->addCard(card, true);
    if (audioModel) playRandomPitch(audioModel->draw3);
    // Earlier cards still on their way to the waste are landed at once, so they cannot settle
    // after the new one.
    for (const auto& older : wasteStack->cards)
        if (older && older.get() != card && older->state == PlayingCard::CardState::DroppingToStack)
            older->finishDrop();
    liftToPlay(card);
    card->dropAndFlip(wasteStack.get(), 0.0f, true, false, false, false);
    card->allowRaycasts(true);
    card->setMoveable(true, true);
    card->sceneObject().setAsLastSibling();
    inputDelay(drawCardDelay);
    // The card has already left the pile, so the number shown is what remains after this draw.
    if (drawStackRemain) drawStackRemain->setText(foundation::Formatter::commaSep(drawStack->numCards()));
    return true;
}

engine::Sequence HiloGameController::advanceStage() {
    setState(State::AdvancingCards);
    // The pile is tested before the stage is counted, so a finished game does not gain an extra
    // stage. This exit also comes before holdPlay, which keeps holds and releases paired.
    if (!drawStack || drawStack->numCards() == 0) {
        auto complete = completeGame();
        co_await std::move(complete);
        co_return;
    }
    game->nextStage();
    // The row moves with the answers shut; its end leaves the opening to the opener, which
    // waits for any window the player opened meanwhile.
    holdPlay();
    co_await engine::waitSeconds(preCardAdvanceDelay);
    for (const auto& view : tableStackViews)
        if (view) view->reset();
    const int n = static_cast<int>(tableStacks.size());
    // In the first stage the row is already in place, so nothing moves and the count restarts at
    // zero, to become one below.
    if (game->stage < 2) {
        game->stageCardsActive = 0;
        co_await engine::waitSeconds(postCardAdvanceDelay);
    } else {
        // The oldest card leaves from the last stack first, to make room for the row behind it.
        if (CardStack* last = table(n - 1); last && doneStack) {
            if (PlayingCard* card = last->topCard(true)) {
                doneStack->addCard(card, true);
                liftToPlay(card);
                card->dropThrow(doneStack.get(), true, 0.0f, travelLayer(), false, 1.0f);
            }
        }
        // Going from back to front frees each stack before its neighbor's card arrives. With four
        // stacks the moves are 2 to 3, 1 to 2 and 0 to 1, which leaves stack 0 for the old
        // reference.
        for (int i = n - 2; i >= 0; --i) {
            if (PlayingCard* card = table(i) ? table(i)->topCard() : nullptr)
                startSequence(moveCardToStack(card, tableStacks[static_cast<size_t>(i + 1)]));
            co_await engine::waitSeconds(cardAdvanceDelay);
        }
        if (PlayingCard* reference = wasteStack ? wasteStack->topCard() : nullptr; reference && n > 0)
            startSequence(moveCardToStack(reference, tableStacks.front()));
        co_await engine::waitSeconds(cardAdvanceDelay);
        // The new reference is drawn after the old one has been sent to the row, as drawing first
        // would make the new card the waste's top and move that one instead.
        drawCards();
        co_await engine::waitSeconds(postCardAdvanceDelay);
    }
    // One more card opens per stage until the row is full: with four stacks, 1, 2, 3, 4 and then 4
    // again.
    game->stageCardsActive = std::min(game->stageCardsActive + 1, n);
    setState(State::Ready);
    releasePlay();
}

// Waits until the card is at rest before changing its pile, so a move never cuts into a running
// one. Card and stack are tested after the wait because either may be gone by then.
engine::Sequence HiloGameController::moveCardToStack(engine::Ref<PlayingCard> card,
                                                     engine::Ref<CardStack> to) {
    while (card && card->state != PlayingCard::CardState::Static) co_await engine::nextFrame();
    if (!card || !to) co_return;
    if (audioModel) playRandomPitch(audioModel->throwCard);
    // The card leaves its old pile before joining the new one, so it does not belong to two at
    // once.
    if (CardStack* from = card->parentStack.get()) from->removeCard(card.get());
    to->addCard(card.get(), true);
    liftToPlay(card.get());
    card->drop(to.get(), true, 0.0f, travelLayer(), false, true);
    card->allowRaycasts(true);
}

engine::Sequence HiloGameController::completeGame() {
    // Play is closed before the waits below, so no tap can score while the end animation runs.
    gameDone = true;
    stopPlay();
    if (audioModel) playSound(audioModel->matchSolved);
    if (timerView) timerView->spawnGameComplete(nullptr);
    co_await engine::waitSeconds(gameCompleteDelay);
    // The perfect game bonus is scored before the summary opens, so the total is final by then.
    if (game->perfectGame()) {
        game->scorePerfectGame();
        if (timerView) timerView->setScore(game->score, true, timerView->getTimerPosition(), "");
    }
    showGameSummary(endComplete);
}

float HiloGameController::scoreTimeBonus(int reasonCode) {
    if (reasonCode == endComplete) return game->scoreBonusTime(timeNow, timeMax);
    // Other endings earn no time bonus, and the stored amount is cleared so an earlier one does
    // not remain.
    game->scoreFromTime = 0.0f;
    return 0.0f;
}

bool HiloGameController::canTapStack(int which) {
    if (!inputOpen() || state != State::Ready) return false;
    // In a stage with two active cards, stacks 0 and 1 can be tapped and 2 is refused. The last
    // test makes sure both cards exist, which tapStack relies on when it reads them.
    if (which < 0 || which >= game->stageCardsActive || which >= static_cast<int>(tableStacks.size()))
        return false;
    return table(which) && table(which)->numCards() > 0 && wasteStack && wasteStack->numCards() > 0;
}

bool HiloGameController::tapStack(int which, bool isHigh) {
    // A refused tap returns false just like a wrong answer, so a caller that must tell them apart
    // should ask canTapStack first.
    if (!canTapStack(which)) return false;
    registerFirstInput();
    const Card::Value reference = wasteStack->topCard()->model->val;
    const Card::Value shown = table(which)->topCard()->model->val;
    const bool right = isRightAnswer(reference, shown, isHigh);
    game->scoreStageTap(right);
    // A right answer raises the streak and scores its level; a wrong one ends it.
    if (right)
        game->scoreStreak();
    else
        game->resetStreak();
    // The display is updated after both scoring steps, so it shows the tap and the streak in one
    // change.
    if (timerView) timerView->setScore(game->score, true, table(which)->getPosition(), "");
    if (game->stageCardsTapped >= game->stageCardsActive) startSequence(advanceStage());
    engine::Log::info(std::string("Got right ") + valueName(reference) + " vs " + valueName(shown) + " = " +
                      (isHigh ? "True" : "False") + " tapped " + (right ? "True" : "False"));
    return right;
}

void HiloGameController::addDoneEventProperties(app::AnalyticsProperties& props) const {
    props.add("streakmax", game->streakMax);
}

CardStack* HiloGameController::table(int which) const {
    // An index outside the row gives null, so advanceStage may ask for n - 1 even when there are
    // no stacks.
    if (which < 0 || which >= static_cast<int>(tableStacks.size())) return nullptr;
    return tableStacks[static_cast<size_t>(which)].get();
}

}  // namespace hilo
