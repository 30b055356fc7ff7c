/*
 * Runs a poker game in stages: it deals shared and play cards, takes placements by tap or drag,
 * turns shared cards up as the table fills, scores every table stack, then starts the next stage
 * or shows the summary. Taps and drops both end in placeCard, which records the undo step and
 * starts the moveCard sequence; that sequence decides what follows. Dealing and scoring are
 * coroutines spread over many frames, so the input gate, the play hold and the time-up flags keep
 * taps, undo and the clock from cutting into them.
 */
#include "games/poker/PokerGameController.h"

#include <algorithm>

#include "app/services/Analytics.h"
#include "app/tournament/MatchEntry.h"
#include "app/tournament/VarnexTourneyDelegateCommon.h"
#include "cards/game/CardFit.h"
#include "cards/table/CardStack.h"
#include "cards/table/PlayingCard.h"
#include "cards/table/VisibleCards.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "foundation/tween/Anims.h"
#include "foundation/util/Extensions.h"
#include "foundation/util/Formatter.h"
#include "foundation/util/Tools.h"
#include "games/poker/PokerAudioModel.h"
#include "games/poker/PokerPregameTipView.h"
#include "games/poker/PokerScoreSummaryView.h"
#include "games/poker/PokerStackView.h"
#include "games/poker/PokerTimerView.h"

namespace poker {

using cards::Card;
using cards::CardStack;
using cards::PlayingCard;
using engine::Ref;
using engine::Sequence;
using foundation::Anims;
using Modes = foundation::Anims::Modes;

namespace {

// An index outside the list, such as the -1 that tableIndexOf gives for an unknown pile, yields
// null, so callers need a single check.
template <class T>
T* at(const std::vector<Ref<T>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].get() : nullptr;
}

float lerp(engine::Vec2 range, float t) { return range.x + (range.y - range.x) * t; }

// Compares addresses, not suit and value, so the list has to point at the very model cards that
// the piles hold.
bool holds(const PokerSolitaireSolver::CardList& list, const Card* card) {
    return std::find(list.begin(), list.end(), card) != list.end();
}

engine::Color withAlpha(engine::Color c, float alpha) {
    c.a = alpha;
    return c;
}

}  // namespace

PokerGameController::PokerGameController() {
    // A refused drop flies back with the spacing of the poker table.
    dropCardDelay = 0.1f;
    bestHandCards.reserve(5);
    optimalHandCards.reserve(5);
    playedHandCards.reserve(8);
}

// --- creation and the deal ---

void PokerGameController::takeSession() {
    game = activeOrNewSession<PokerGameSession>();
    startSession(game);
}

void PokerGameController::makeModels() {
    // The solver keeps the shared piles from here on, which is why the later calls pass it only a
    // table stack or the played cards.
    solver.setupStacks(sharedStacks);
    foundation::Extensions::Deactivate(optimalHandParent.get());
    foundation::Extensions::Deactivate(optimalHandHitParent.get());
}

const cards::GameController::RecordKeys& PokerGameController::recordKeys() const {
    static const RecordKeys keys{"FTUE_seen_Poker", "Poker_TopScore", "Poker_"};
    return keys;
}

void PokerGameController::addGameParameters(const app::MultiplayerModel::MatchRules& rules) {
    game->addSolitaireParams(rules);
}

void PokerGameController::getGameParameters() {
    DragGameController::getGameParameters();
    if (showInstructions) engine::Log::info("Showing FTUE instructions");
}

void PokerGameController::computeCardSize() {
    if (!cardFillSpace) return;
    const engine::Rect fill = foundation::Extensions::worldRect(cardFillSpace->transform());
    const engine::Vec2 card = cards::CardFit::intoSpace({fill.width, fill.height}, stackWidthPct / 100.0f,
                                                        stackHeightPct / 100.0f, fitCardHCount, fitCardVCount)
                                  .card();
    cardW = card.x;
    cardH = card.y;
    // The fitted card size is in world units while the piles take local ones, so it is divided by
    // this object's scale: a width of 2 at scale 0.5 becomes 4. The floor keeps a zero scale from
    // dividing by zero.
    const float unit = std::max(transform().lossyScale().x, 1e-6f);
    const engine::Vec2 size{cardW / unit, cardH / unit};
    // The table stacks may grow as tall as the first one's own rectangle.
    engine::Rect tableRect = fill;
    if (CardStack* first = at(tableStacks, 0)) tableRect.height = first->worldRect().height;
    for (const auto& stack : tableStacks)
        if (stack) stack->updateCardSize(size, tableRect);
    for (const auto& stack : playStacks)
        if (stack) stack->updateCardSize(size, tableRect);
    for (const auto& stack : sharedStacks)
        if (stack) stack->updateCardSize(size);
    for (CardStack* pile : {drawStack.get(), doneStack.get(), dealStack.get(), dragStack.get()})
        if (pile) pile->updateCardSize(size);
}

void PokerGameController::spawnCards() {
    DragGameController::spawnCards();
    if (!dealStack) return;
    for (const auto& card : dealStack->cards)
        if (card) card->setColors(cardColorDefault, cardColorImmobile, cardColorHighlight);
}

std::vector<CardStack*> PokerGameController::fadingPiles() {
    // Entries may be null, as the piles are passed on unchecked.
    std::vector<CardStack*> piles;
    for (const auto* list : {&tableStacks, &playStacks, &sharedStacks})
        for (const auto& stack : *list) piles.push_back(stack.get());
    return piles;
}

void PokerGameController::resetAllCards() {
    std::vector<CardStack*> piles = fadingPiles();
    for (CardStack* pile : {dragStack.get(), drawStack.get(), doneStack.get()}) piles.push_back(pile);
    for (CardStack* pile : piles) resetStackCards(pile);
    if (!dealStack) return;
    for (const auto& card : dealStack->cards)
        if (card && !card->moveable) card->setMoveable(true, true);
    if (deck) dealStack->sortToDeck(*deck);
}

void PokerGameController::resetDealState() {
    if (pokerTimerView) {
        pokerTimerView->setMaxStages(game->stageMax);
        pokerTimerView->setStage(0, 1.0f, false);
    }
    if (drawStackRemain) drawStackRemain->setText("");
    for (const auto* views : {&tableStackViews, &playStackViews})
        for (const auto& view : *views)
            if (view) view->enableActiveArrow(false, false);
    // From here on everything that outlives a single game is cleared. A time-up still held from
    // the last game would otherwise end the new one after its first scoring, and an old best hand
    // would count as this game's.
    bestHandGame.clear();
    showStackHint = false;
    scoringStage = false;
    allowPauseOnly = false;
    holdTimeUp_ = false;
    timeUpHeld_ = false;
    foundation::Extensions::Deactivate(optimalHandParent.get());
}

Sequence PokerGameController::dealSequence() {
    co_await dealToDrawStack();
    // The tip waits until the first stage lies on the table.
    co_await beginNextStage();
    if (tipView) {
        tipView->sceneObject().setActive(true);
        tipView->show();
    }
}

Sequence PokerGameController::dealToDrawStack() {
    cardsDealt = true;
    if (audioModel) playSound(audioModel->deckDealt);
    if (!dealStack || !drawStack) co_return;
    while (PlayingCard* card = dealStack->topCard(true)) {
        card->hideFace(false, false, false, 0.0f);
        // The card joins the new pile before its flight starts, so pile counts are right at once
        // while the picture catches up. The other deals here keep the same order.
        drawStack->addCard(card, true);
        liftToPlay(card);
        card->drop(drawStack.get(), true, 0.0f, travelLayer(), false, false);
        co_await engine::waitSeconds(drawCardDelay);
    }
}

Sequence PokerGameController::beginNextStage() {
    for (const auto& view : playStackViews)
        if (view) view->enableActiveArrow(false, true);
    // The clock stops while a stage is dealt.
    stopPlay();
    // The order matters: shared cards leave the draw pile before the play cards do, and play opens
    // only when both deals are done. The session counts stages from 0 and the view from 1, so
    // stage 0 is shown as 1 with the bonus of stage 0.
    co_await drawSharedCards();
    if (pokerTimerView) pokerTimerView->setStage(game->stage + 1, game->getBonusForStage(game->stage), true);
    co_await drawPlayCards();
    openPlay();
    if (PokerStackView* first = at(playStackViews, 0)) first->enableActiveArrow(true, true);
}

Sequence PokerGameController::drawSharedCards() {
    // Last stage's shared cards go to the done pile first; on the first stage there are none and
    // this falls through.
    for (const auto& shared : sharedStacks) {
        while (PlayingCard* card = shared ? shared->topCard(true) : nullptr) {
            liftToPlay(card);
            if (doneStack) {
                doneStack->addCard(card, true, true);
                card->dropThrow(doneStack.get(), true, 0.0f, travelLayer(), false, 1.0f);
            }
            co_await engine::waitSeconds(0.005f);
        }
    }
    // One face-down card goes to each shared stack; revealSharedCard turns them up later. An empty
    // draw pile ends the deal early.
    for (const auto& shared : sharedStacks) {
        PlayingCard* card = drawStack && shared ? drawStack->topCard(true) : nullptr;
        if (!card) break;
        if (audioModel) playRandomPitch(audioModel->dropCard);
        card->hideFace(false, false, false, 0.0f);
        shared->addCard(card, true);
        liftToPlay(card);
        card->drop(shared.get(), true, 0.0f, travelLayer(), false, false);
        co_await engine::waitSeconds(drawSharedCardDelay);
    }
}

Sequence PokerGameController::drawPlayCards() {
    // Each play stack gets one card, face up and moveable. The number dealt here is what moveCard
    // hands to undoTrackDrawCards, so the two must agree.
    for (const auto& play : playStacks) {
        PlayingCard* card = drawStack && play ? drawStack->topCard(true) : nullptr;
        if (!card) break;
        play->addCard(card, true);
        if (audioModel) playRandomPitch(audioModel->dropCard);
        liftToPlay(card);
        card->dropAndFlip(play.get(), 0.0f, true, false, false, false);
        card->setMoveable(true, true);
        inputDelay(drawCardDelay);
        showDrawCount();
        co_await engine::waitSeconds(drawCardDelay);
    }
    co_await engine::waitSeconds(postDrawDelay);
}

Sequence PokerGameController::revealSharedCard(int revealCount) {
    co_await engine::waitSeconds(0.2f);
    // Walks the stacks from the first and skips cards already face up, so repeated calls carry on
    // where the last one stopped: after a reveal of 2, a reveal of 1 turns the third.
    for (const auto& shared : sharedStacks) {
        for (size_t i = 0; shared && i < shared->cards.size() && revealCount > 0; ++i) {
            PlayingCard* card = shared->cards[i].get();
            if (!card || card->faceUp) continue;
            card->showFace(true, false, false, 0.0f);
            if (audioModel) playRandomPitch(audioModel->flipCard);
            --revealCount;
            co_await engine::waitSeconds(0.2f);
        }
    }
}

void PokerGameController::hideSharedCard(int count) {
    // Runs from the last stack back, the reverse of revealSharedCard, so an undo hides exactly the
    // cards turned up last.
    for (auto it = sharedStacks.rbegin(); it != sharedStacks.rend() && count > 0; ++it) {
        if (!*it) continue;
        for (const auto& card : (*it)->cards) {
            if (!card || !card->faceUp || count <= 0) continue;
            card->hideFace(true, false, false, 0.0f);
            if (audioModel) playRandomPitch(audioModel->flipCard);
            --count;
        }
    }
}

void PokerGameController::returnPlayCards(int count) {
    // Goes backwards from the last card dealt: for a count of 2, stack 1 gives up its card and
    // then stack 0. The card dealt first is thus returned last, the reverse of drawPlayCards.
    for (int i = std::min(count, static_cast<int>(playStacks.size())) - 1; i >= 0; --i) {
        PlayingCard* card = drawStack && playStacks[static_cast<size_t>(i)]
                                ? playStacks[static_cast<size_t>(i)]->topCard(true)
                                : nullptr;
        if (!card) continue;
        drawStack->addCard(card, true);
        if (audioModel) playRandomPitch(audioModel->dropCard);
        liftToPlay(card);
        card->dropAndFlip(drawStack.get(), 0.0f, false, false, false, false);
        card->setMoveable(false, true);
    }
    showDrawCount();
}

int PokerGameController::revealCountAfter(int placements, bool threeCardFlop) {
    // Both variants turn up five cards over a stage: 3, 1, 1 and 0 with the three-card flop, 2, 1,
    // 1 and 1 without it. Odd placements fall to the default, since a turn is only half played
    // then.
    switch (placements) {
        case 2:
            return threeCardFlop ? 3 : 2;
        case 4:
        case 6:
            return 1;
        case 8:
            return threeCardFlop ? 0 : 1;
        default:
            return 0;
    }
}

// --- a placement ---

Sequence PokerGameController::moveCard(Ref<PlayingCard> card, Ref<PokerStackView> stackView) {
    // Play stays shut until the placement has run its course; the clock runs on.
    inputPause();
    // Every way out of this sequence must call releasePlay once to match this hold, the early
    // returns included.
    holdPlay();
    if (card && stackView && stackView->stack) moveCardToStack(card.get(), stackView->stack.get());
    const bool stageDone = game->scoreCardPlayed();
    // A play card still waiting means the turn is half done, so nothing is revealed or dealt. The
    // undo step then holds only the one placement.
    if (nextPlayCard()) {
        releasePlay();
        co_return;
    }
    const int reveal = revealCountAfter(game->cardsThisStage, useThreeCardFlop);
    if (stageDone) {
        // A stage's last placement cannot be taken back, and a time-up from here waits for the
        // stage's points.
        undoTrackClear();
        // Set here and not with scoringStage, because the last reveal and its waits run before
        // scoring begins, and a time-up in that gap must be held as well.
        holdTimeUp_ = true;
    } else {
        // Noted before the cards are turned and dealt. Undoing the second placement of a stage
        // must take back the two new play cards and the 2 or 3 revealed cards along with the
        // placement.
        undoTrackDrawCards(2, reveal);
    }
    if (reveal > 0)
        co_await revealSharedCard(reveal);
    else
        co_await engine::waitSeconds(0.333f);
    if (!stageDone) {
        co_await drawPlayCards();
        releasePlay();
        co_return;
    }

    allowPauseOnly = true;
    co_await scoreStage();
    allowPauseOnly = false;
    holdTimeUp_ = false;
    // Time ran out during the scoring, so no new stage starts. A held time-up is carried out now,
    // by calling the base version directly; the flag is cleared first so that it runs once.
    if (timedOut()) {
        releasePlay();
        if (timeUpHeld_) {
            timeUpHeld_ = false;
            GameController::timeout();
        }
        co_return;
    }
    // A true result means there are no more stages, so the rest is the normal end of the game.
    if (!game->nextStage()) {
        co_await beginNextStage();
        releasePlay();
        co_return;
    }
    gameDone = true;
    stopPlay();
    releasePlay();
    showGameSummary(endComplete);
}

void PokerGameController::moveCardToStack(PlayingCard* card, CardStack* stack) {
    if (audioModel) playRandomPitch(audioModel->throwCard);
    if (CardStack* from = card->parentStack.get()) from->removeCard(card);
    stack->addCardAndSort(card, true);
    // Sorting may move cards that already lay in the stack, so all of them are sent to their
    // places again. One still on its way is only brought to the front, which keeps its flight
    // going and the drawing order equal to the stack order.
    for (const auto& c : stack->cards) {
        if (!c) continue;
        if (c->state == PlayingCard::CardState::DroppingToStack) {
            c->sceneObject().setAsLastSibling();
            continue;
        }
        liftToPlay(c.get());
        c->drop(stack, true, 0.0f, travelLayer(), false, false);
    }
}

// --- a stage's scoring ---

Sequence PokerGameController::scoreStage() {
    scoringStage = true;
    // During scoring the moveable flag marks the cards of the hand being shown, not what can be
    // dragged. The first stack is left out because the loop below marks it straight away.
    for (size_t s = 1; s < tableStacks.size(); ++s)
        for (const auto& card : tableStacks[s]->cards)
            if (card && card->moveable) card->setMoveable(false, true);

    HandType bestTypeThisRound = HandType::HighCard;
    Card::Value bestHighThisRound = Card::Value::Two;
    playedHandCards.clear();
    // Gathers the cards of all table stacks, so the solver can name the best hand that this
    // stage's played cards allow with the shared ones. That hand is the goal the single stacks are
    // measured against below.
    for (const auto& stack : tableStacks)
        for (const auto& card : stack->cards)
            if (card && card->model) playedHandCards.push_back(card->model.get());
    HandType optHandType = HandType::HighCard;
    Card::Value optHighCard = Card::Value::Two;
    optimalHandCards.clear();
    solver.getOptimalHand(playedHandCards, optHandType, optHighCard, optimalHandCards);
    hitOptimal_ = false;
    if (optimalHandText) {
        foundation::Extensions::Activate(optimalHandParent.get());
        foundation::Extensions::Deactivate(optimalHandHitParent.get());
        optimalHandText->setText(PokerGameSession::HandString(optHandType, optHighCard, optimalHandCards));
        setOptimalHandColor(optimalHandColorDefault, 0.0f);
        // A hit or a miss during the fade-in changes the color the fade brings up.
        startSequence(Anims::interp(optimalHandFadeTime, 0.0f, Modes::EaseInOut, [this](float pct) {
            setOptimalHandColor(optimalHandShown_, pct * optimalHandAlpha);
        }));
    }

    const int stacks = static_cast<int>(tableStacks.size());
    for (int i = 0; i < stacks; ++i) {
        CardStack* stack = tableStacks[static_cast<size_t>(i)].get();
        for (int j = 0; j < static_cast<int>(tableStackViews.size()); ++j)
            if (PokerStackView* view = at(tableStackViews, j)) view->enableSpot(j == i);
        HandType handType = HandType::HighCard;
        Card::Value highCard = Card::Value::Two;
        bestHandCards.clear();
        solver.getBestHand(*stack, handType, highCard, bestHandCards);
        // Keeps the round's best hand, by type first and high card second: a pair of queens after
        // a pair of nines raises only the high card. It serves the comparison with the optimal
        // hand further down.
        if (handType > bestTypeThisRound) {
            bestTypeThisRound = handType;
            bestHighThisRound = highCard;
        } else if (handType == bestTypeThisRound && Card::CompareValue(highCard, bestHighThisRound) > 0) {
            bestHighThisRound = highCard;
        }
        const int handIndex = static_cast<int>(handType);
        // Better hands get longer steps: type 0 takes the start of each range, and types at or
        // past handRankMax take its end.
        const float handPct = std::clamp(static_cast<float>(handIndex) / handRankMax, 0.0f, 1.0f);
        // A pair, two pair, three or four of a kind leaves room for a kicker among five cards. A
        // hand of five has no room, and a high-card hand counts none, so kickerValue stays 0 for
        // them.
        const bool hasKicker = bestHandCards.size() <= 4 && handType != HandType::HighCard;
        int kickerValue = 0;
        Card kickerCard(Card::Value::Two, Card::Suit::Clubs);
        Ref<PlayingCard> kicker;
        const float shiftTime = lerp(scoreStackCardShiftRange, handPct);
        // The stack's cards before the shared ones: between kickers of one value the stack's
        // card wins, then the earlier shared stack.
        auto mark = [&](PlayingCard* card, bool toFront) {
            if (!card || !card->model) return;
            if (holds(bestHandCards, card->model.get())) {
                card->setMoveable(true, true);
                if (toFront) card->sceneObject().setAsLastSibling();
                card->startShift(shiftTime);
                return;
            }
            // Looks only at cards outside the hand and keeps the highest. The strict comparison
            // leaves the first one found in place on a tie.
            if (hasKicker && card->model->PokerValue() > kickerValue) {
                kickerValue = card->model->PokerValue();
                kickerCard = *card->model;
                kicker = card;
            }
            card->setMoveable(false, true);
        };
        for (const auto& card : stack->cards) mark(card.get(), true);
        for (const auto& shared : sharedStacks)
            for (const auto& card : shared->cards) mark(card.get(), false);
        co_await engine::waitSeconds(0.1f);

        const int points = engine::Mathf::roundToInt(game->scoreStackClear(handType, highCard, kickerValue));
        // A tie keeps the earlier hand, and a hand of 0 points is never recorded.
        if (points > bestHandGame.score) {
            bestHandGame.cards.clear();
            // The cards are copied because bestHandCards only points at the piles' cards and is
            // refilled for the next stack.
            for (const Card* c : bestHandCards) bestHandGame.cards.push_back(*c);
            if (hasKicker && bestHandGame.cards.size() <= 4) bestHandGame.cards.push_back(kickerCard);
            bestHandGame.score = points;
            bestHandGame.type = handType;
            bestHandGame.size = static_cast<int>(bestHandGame.cards.size());
        }
        if (pokerTimerView) {
            const engine::Vec3 at = stack->getPosition();
            if (kickerValue < 1) {
                pokerTimerView->setScoreWithStackBonus(game->score, at, handIndex, i);
            } else {
                // The score already includes the kicker, so the view first gets it without and
                // then in full: with a score of 250 and a kicker of 13, it shows 237 from the
                // stack and then 250 from the kicker card.
                pokerTimerView->setScoreWithStackBonus(game->score - static_cast<float>(kickerValue), at,
                                                       handIndex, i);
                if (kicker) pokerTimerView->setScoreForKicker(game->score, kicker->getPosition());
            }
        }
        if (pokerAudioModel) {
            const auto& sounds = pokerAudioModel->clearStackSounds(handType);
            if (!sounds.empty()) pokerAudioModel->Play(sounds);
        }
        const bool reached =
            handType >= optHandType && Card::CompareValue(optHighCard, bestHighThisRound) <= 0;
        // The first stack to match the optimal hand settles the banner for the stage. A miss is
        // declared only at the last stack, since until then a later one could still match.
        if (reached && !hitOptimal_) {
            hitOptimal_ = true;
            foundation::Extensions::Activate(optimalHandHitParent.get());
            if (optimalHandText) {
                setOptimalHandColor(optimalHandColorHit, optimalHandAlpha);
                startSequence(fadeOutOptimalHand());
            }
        } else if (!reached && i == stacks - 1 && !hitOptimal_ && optimalHandText) {
            setOptimalHandColor(optimalHandColorMissed, optimalHandAlpha);
            startSequence(fadeOutOptimalHand());
        }
        co_await engine::waitSeconds(lerp(scoreStackhighlightWaitRange, handPct));
        solveStack(stack);
        co_await engine::waitSeconds(lerp(scoreStackDelayRange, handPct));
    }
    for (const auto& view : tableStackViews)
        if (view) view->enableSpot(false);
    scoringStage = false;
}

void PokerGameController::setOptimalHandColor(engine::Color color, float alpha) {
    // Stores the color without the fade's alpha, so a running fade can apply its own share of
    // optimalHandAlpha to whichever color is current.
    optimalHandShown_ = color;
    const engine::Color c = withAlpha(color, alpha);
    if (optimalHandTitle) optimalHandTitle->setColor(c);
    if (optimalHandText) optimalHandText->setColor(optimalHandTitle ? optimalHandTitle->color() : c);
}

Sequence PokerGameController::fadeOutOptimalHand() {
    co_await engine::waitSeconds(optimalHandDelay);
    co_await Anims::interp(optimalHandFadeTime, 0.0f, Modes::EaseInOut, [this](float pct) {
        // Runs the alpha backwards: at a quarter of the way, three quarters of optimalHandAlpha is
        // left.
        setOptimalHandColor(optimalHandShown_, (1.0f - pct) * optimalHandAlpha);
    });
    foundation::Extensions::Deactivate(optimalHandParent.get());
}

void PokerGameController::solveStack(CardStack* stack) {
    if (!stack || !doneStack) return;
    std::vector<PlayingCard*> thrown;
    while (PlayingCard* card = stack->topCard(true)) {
        const int n = static_cast<int>(thrown.size());
        // The cards leave one after another: the first at once, the third after two throwCardDelay
        // steps. Each sound is delayed by the same time as its card.
        const float delay = static_cast<float>(n) * throwCardDelay;
        if (audioModel && !audioModel->moveToFoundation.empty())
            audioModel->PlayDelayed(audioModel->moveToFoundation, n, delay);
        liftToPlay(card);
        doneStack->addCard(card, true, true);
        card->dropThrow(doneStack.get(), true, delay, travelLayer(), false, 1.0f);
        thrown.push_back(card);
    }
    // The first card thrown lies on top.
    for (auto it = thrown.rbegin(); it != thrown.rend(); ++it) (*it)->sceneObject().setAsLastSibling();
}

// --- time-up and the end ---

void PokerGameController::timeout() {
    // Holding only sets a flag, and moveCard reads it after scoring. At other times the base class
    // ends the game at once.
    if (holdTimeUp_ || scoringStage) {
        // The scoring ends the game once the stage's points are in.
        timeUpHeld_ = true;
        return;
    }
    GameController::timeout();
}

float PokerGameController::scoreTimeBonus(int /*reasonCode*/) {
    // The done pile holds the scored table cards and also the shared cards cleared away between
    // stages, so both count towards the time bonus.
    return game->scoreBonusTime(doneStack ? doneStack->numCards() : 0, timeNow, timeMax);
}

void PokerGameController::presentSummary(cards::ScoreSummaryView::EndGameReason reason, int finalScore,
                                         int scoreFromTime, int bonusCards, int highScore, int topToday) {
    hideTip();
    // Must come before the summary is filled, so that a record set in this game already appears as
    // today's and the all-time best.
    recordBestHands();
    if (!pokerSummaryView) {
        GameController::presentSummary(reason, finalScore, scoreFromTime, bonusCards, highScore, topToday);
        return;
    }
    pokerSummaryView->setBestHand(bestHandGame, bestHandToday, bestHandAlltime);
    pokerSummaryView->showAnimated(this, reason, finalScore, scoreFromTime, highScore, topToday, game->handScores,
                                   game->scoredHands);
}

void PokerGameController::recordBestHands() {
    if (!store) return;
    const int day = engine::WallClock::localDayOfYear();
    const int year = engine::WallClock::localYear();
    // Day and year are both checked because a day number returns every year. The default of -1
    // matches no real day, so an empty store starts with a cleared hand.
    if (store->getInt(PokerBestHandKeys::todayDay, -1) == day && store->getInt(PokerBestHandKeys::todayYear, -1) == year)
        readBestHand(*store, PokerBestHandKeys::today(), bestHandToday);
    else
        bestHandToday.clear();
    // Only a higher score replaces the record. The day and year are written together with the
    // hand, so they always describe the hand that is stored.
    if (bestHandToday.score < bestHandGame.score) {
        bestHandToday = bestHandGame;
        writeBestHand(*store, PokerBestHandKeys::today(), bestHandToday);
        store->setInt(PokerBestHandKeys::todayDay, day);
        store->setInt(PokerBestHandKeys::todayYear, year);
    }
    readBestHand(*store, PokerBestHandKeys::alltime(), bestHandAlltime);
    // The all-time record is compared on its own and not under today's branch, and it needs no
    // date.
    if (bestHandAlltime.score < bestHandGame.score) {
        bestHandAlltime = bestHandGame;
        writeBestHand(*store, PokerBestHandKeys::alltime(), bestHandAlltime);
    }
}

void PokerGameController::trackGameDone(int reasonCode, int finalScore) {
    const auto& match = app::VarnexTourneyDelegateCommon::lastMatchInfo;
    app::AnalyticsProperties props{{"multiplayer", game->multiplayer ? 1 : 0}, {"score", finalScore}};
    props.add("reason", std::string(reasonName(reasonCode)));
    props.add("isCash", app::MatchEntry::isCash(match));
    props.add("entryFee", app::MatchEntry::entryFee(match));
    app::Analytics::track("game Done Poker", props);
}

// --- card input ---

int PokerGameController::tableIndexOf(const CardStack* stack) const {
    for (size_t i = 0; stack && i < tableStacks.size(); ++i)
        if (tableStacks[i].get() == stack) return static_cast<int>(i);
    return -1;
}

PlayingCard* PokerGameController::nextPlayCard() const {
    // Takes play stacks in order, the same order in which updateTapStacks picks its arrow, so a
    // tap places the card the arrow points at. Null tells moveCard that the turn is complete.
    for (const auto& play : playStacks)
        if (play && play->numCards() > 0) return play->cards.front().get();
    return nullptr;
}

void PokerGameController::hideTip() {
    if (tipView) tipView->hide();
}

void PokerGameController::showDrawCount() {
    if (drawStackRemain && drawStack) drawStackRemain->setText(foundation::Formatter::commaSep(drawStack->numCards()));
}

void PokerGameController::tapStack(int which) {
    if (!inputOpen()) return;
    hideTip();
    registerFirstInput();
    CardStack* stack = at(tableStacks, which);
    // A table stack takes two cards, so a tap on a full one places nothing, though it still hides
    // the tip.
    if (!stack || stack->numCards() > 1) return;
    if (PlayingCard* card = nextPlayCard()) placeCard(card, which);
}

// A tap on a card lying on the table counts as a tap on its stack, and returns true even if that
// stack is full. Cards in other piles return false.
bool PokerGameController::tapCard(PlayingCard* card) {
    if (!card || !inputOpen()) return false;
    const int which = tableIndexOf(card->parentStack.get());
    if (which < 0) return false;
    tapStack(which);
    return true;
}

void PokerGameController::placeCard(PlayingCard* card, int which) {
    Ref<PokerStackView> view = at(tableStackViews, which);
    if (!view) {
        engine::Log::info("ERROR - unable to drop card to stack " + std::to_string(which));
        returnDraggedCards(card, card->parentStack.get());
        return;
    }
    if (audioModel) playSound(audioModel->placeCard);
    app::AudioModel::TriggerImpact(app::AudioModel::Impact::Light, 0.0f);
    // Must run before moveCard starts, because it notes the card's present pile and the score, and
    // both change there.
    undoTrackMoveCard(card);
    showStackHint = false;
    clearStackHints();
    clearHeldCards();
    card->childStack = nullptr;
    startSequence(moveCard(card, view));
}

bool PokerGameController::pickupCard(PlayingCard* card, bool forced) {
    if (!card) return false;
    if (!forced && (!inputOpen() || !card->moveable)) return false;
    dragVel = {};
    // Starting from the card's own position makes the first measured movement run from where it
    // was picked up, not from an older drag.
    dragPosPrev = card->getPosition();
    hideTip();
    // Only one card is held at a time; an earlier one goes back to its pile before the new one is
    // taken.
    if (PlayingCard* held = getDragCard()) dropCard(held, true);
    if (!DragGameController::pickupCard(card, forced)) return false;
    showStackHint = true;
    return true;
}

void PokerGameController::dropCard(PlayingCard* card, bool onlyToParent) {
    if (!card) return;
    showStackHint = false;
    clearStackHints();
    // A drop always comes, so that a held card never hangs; behind the shut gate it only goes back.
    CardStack* target = onlyToParent || !inputOpen() ? nullptr : bestHoverStack(card);
    CardStack* parent = card->parentStack.get();
    // Without a new target the card returns to where it came from; otherwise it goes through
    // placeCard like a tap.
    if (!target || target == parent)
        returnDraggedCards(card, parent);
    else
        moveDraggedCards(card, parent, target);
}

void PokerGameController::moveDraggedCards(PlayingCard* card, CardStack* /*source*/, CardStack* target) {
    placeCard(card, tableIndexOf(target));
}

std::vector<CardStack*> PokerGameController::dropCandidates(PlayingCard* card) {
    std::vector<CardStack*> candidates;
    // Only stacks with room for a second card qualify. The card must not be null; bestHoverStack
    // checks that.
    for (const auto& stack : tableStacks)
        if (stack && stack.get() != card->parentStack.get() && stack->numCards() <= 1)
            candidates.push_back(stack.get());
    return candidates;
}

CardStack* PokerGameController::bestHoverStack(PlayingCard* card) {
    if (!card) return nullptr;
    engine::Rect area = foundation::Extensions::worldRect(card->transform());
    // Tests the place the card would reach after one more frame at its present speed: if it moved
    // 0.3 to the right since the last frame, its rectangle is taken 0.3 further right.
    area.x += dragVel.x;
    area.y += dragVel.y;
    CardStack* best = nullptr;
    float bestDistance = 0.0f;
    for (CardStack* stack : dropCandidates(card)) {
        const float distance = foundation::Tools::RectOverlap(stack->worldRect(), area);
        // A negative result rules the stack out. Among the rest the smallest distance wins, and on
        // a tie the earlier stack stays.
        if (distance < 0.0f) continue;
        if (!best || distance < bestDistance) {
            best = stack;
            bestDistance = distance;
        }
    }
    return best;
}

void PokerGameController::enableStackHints(bool enable) {
    showStackHint = enable;
    if (!enable) clearStackHints();
}

void PokerGameController::onLateFrame() {
    DragGameController::onLateFrame();
    if (!scoringStage && showStackHint) updateStackHints();
    updateTapStacks();
}

void PokerGameController::updateStackHints() {
    PlayingCard* card = getDragCard();
    // Nothing is held any more, so the hints switch themselves off, and the speed is zeroed so
    // that it does not shift the next hover test.
    if (!card) {
        showStackHint = false;
        clearStackHints();
        dragVel = {};
        return;
    }
    const engine::Vec3 pos = card->getPosition();
    // This is movement per frame, not per second. It has to be updated before bestHoverStack is
    // called, which uses it.
    dragVel = {pos.x - dragPosPrev.x, pos.y - dragPosPrev.y, 0.0f};
    dragPosPrev = pos;
    const CardStack* hover = bestHoverStack(card);
    // Stacks and views are paired by index, so view i must belong to table stack i.
    for (size_t i = 0; i < tableStacks.size(); ++i) {
        PokerStackView* view = at(tableStackViews, static_cast<int>(i));
        if (!view) continue;
        const bool on = hover && tableStacks[i].get() == hover;
        view->enableActiveArrow(on, true);
        view->enableSpot(on);
    }
}

void PokerGameController::clearStackHints() {
    for (const auto& view : tableStackViews) {
        if (!view) continue;
        view->enableActiveArrow(false, false);
        view->enableSpot(false);
    }
}

void PokerGameController::updateTapStacks() {
    // Stays -1 while scoring or dragging, which turns every arrow off below. Otherwise the first
    // play stack with a card gets it.
    int next = -1;
    if (!scoringStage && !isDraggingCard())
        for (size_t i = 0; i < playStacks.size() && next < 0; ++i)
            if (playStacks[i] && playStacks[i]->numCards() > 0) next = static_cast<int>(i);
    for (size_t i = 0; i < playStackViews.size(); ++i)
        if (playStackViews[i]) playStackViews[i]->enableActiveArrow(static_cast<int>(i) == next, true);
}

// --- undo ---

void PokerGameController::undoTrackMoveCard(PlayingCard* card) {
    lastAction = UndoAction::MoveCard;
    // Zeroed because a placement has drawn nothing yet; undoTrackDrawCards fills these in only
    // once the turn is complete. Old counts would make an undo take back too many cards.
    undoCardsDrawn = 0;
    undoCardsFlopped = 0;
    undoCard = card;
    undoMoveFrom = card->parentStack;
    if (undoBtn) undoBtn->setInteractable(true);
    undoScore = game->score;
}

void PokerGameController::undoTrackDrawCards(int drawn, int flopped) {
    undoCardsDrawn = drawn;
    undoCardsFlopped = flopped;
}

void PokerGameController::undoTrackClear() {
    lastAction = UndoAction::None;
    if (undoBtn) undoBtn->setInteractable(false);
}

void PokerGameController::undoLastAction() {
    if (!inputOpen()) return;
    if (lastAction == UndoAction::MoveCard) {
        // The score is put back before the views are refreshed below. Clearing the step afterwards
        // means that one placement at most can be undone in a row.
        game->undoScore(undoScore);
        undoMoveCard();
    }
    if (timerView) timerView->setScore(game->score, true, "");
    showDrawCount();
    undoTrackClear();
}

void PokerGameController::undoMoveCard() {
    inputDelay(drawCardDelay);
    // The newly dealt play cards leave first, which empties the play stack that the placed card is
    // about to return to.
    if (undoCardsDrawn > 0) returnPlayCards(undoCardsDrawn);
    if (undoCardsFlopped > 0) hideSharedCard(undoCardsFlopped);
    PlayingCard* card = undoCard.get();
    CardStack* to = undoMoveFrom.get();
    if (!card || !to) return;
    if (CardStack* from = card->parentStack.get()) from->removeCard(card);
    to->addCard(card, true);
    liftToPlay(card);
    card->drop(to, true, 0.0f, travelLayer(), false, false);
    // Steps the count back so that the reveals repeat: undoing the second placement makes it 1,
    // and placing again reaches 2 and turns up the same number of shared cards. It never drops
    // below 0.
    game->cardsThisStage = std::max(0, game->cardsThisStage - 1);
}

}  // namespace poker
