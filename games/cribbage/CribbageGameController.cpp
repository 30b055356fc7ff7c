/*
 * Runs a one-player Cribbage match as a chain of coroutine sequences over shared card piles: deal,
 * discard to the crib, pegging, counting the hand, counting the crib, then the next round or the
 * end. The state field decides what a tap, a drag, Next or Undo does; the solver judges the cards
 * and the session keeps the score. A step that must not be disturbed calls holdSteps first, and
 * releaseSteps hands input back once the next state is set. Both sides' pegging points go to the
 * one session score, and reaching MaxPegScore ends the match early.
 */
#include "games/cribbage/CribbageGameController.h"

#include <algorithm>

#include "app/services/Analytics.h"
#include "app/tournament/MatchEntry.h"
#include "app/tournament/VarnexTourneyDelegateCommon.h"
#include "cards/game/CardFit.h"
#include "cards/table/CardStack.h"
#include "cards/table/PlayingCard.h"
#include "cards/table/VisibleCards.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"
#include "foundation/util/Extensions.h"
#include "foundation/util/Formatter.h"
#include "games/cribbage/CribbageAudioModel.h"
#include "games/cribbage/CribbageHandSummaryView.h"
#include "games/cribbage/CribbagePhaseTracker.h"
#include "games/cribbage/CribbageScoreSummaryView.h"
#include "games/cribbage/CribbageSolver.h"
#include "games/cribbage/CribbageStageTipView.h"
#include "games/cribbage/CribbageTimerView.h"

namespace cribbage {

using cards::CardStack;
using cards::PlayingCard;
using engine::Vec3;
using foundation::Anims;
using foundation::Extensions;
using Phase = CribbagePhaseTracker::Phase;
using PlayResult = CribbageGameSession::PlayResult;
using PlayScoreType = CribbageGameSession::PlayScoreType;
using Impact = app::AudioModel::Impact;

namespace {

void lightHaptic() { app::AudioModel::TriggerImpact(Impact::Light, 0.0f); }
void mediumHaptic() { app::AudioModel::TriggerImpact(Impact::Medium, 0.0f); }

bool holds(const CardStack* pile, const PlayingCard* card) { return pile && pile->getIndex(card) >= 0; }

float squaredDistance(Vec3 a, Vec3 b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }

}  // namespace

CribbageGameController::CribbageGameController() {
    drawCardDelay = 0.2f;
    stackWidthPct = 95.0f;
    transitionColor = engine::Color{32.0f / 255.0f, 181.0f / 255.0f, 115.0f / 255.0f, 1.0f};
}

CribbageGameController::~CribbageGameController() = default;

CribbageAudioModel* CribbageGameController::sounds() const { return cribbageAudio.get(); }

// ------------------------------------------------------------------ creation and first frame

void CribbageGameController::publishInstance() { instance = this; }

// The session gets its defaults before useSession hands it on. makeModels gives the same object to
// the solver, so this has to run before it.
void CribbageGameController::takeSession() {
    game = activeOrNewSession<CribbageGameSession>();
    game->setDefaultParams();
    useSession(game);
}

// Binds a new solver to the session and leaves labels, turn indicators, phase tracker and round
// banner blank or hidden, without fades, until a deal brings them up.
void CribbageGameController::makeModels() {
    if (cribbageAudio) cribbageAudio->ResumeListener();
    solver = std::make_unique<CribbageSolver>();
    solver->setupStacks(game);
    PlayingCard::setPickupTapTimeFast(true);
    PlayingCard::setSpringHardness(true);
    for (engine::TextLabel* label : {labelInfoTop.get(), labelInfoSide.get()})
        if (label) label->setText("");
    hideTurnIndicators(false);
    if (phaseTracker) phaseTracker->hide(false);
    Extensions::Deactivate(roundParent.get());
}

const cards::GameController::RecordKeys& CribbageGameController::recordKeys() const {
    static const RecordKeys keys{"FTUE_seen_Cribbage", "CRIBBAGE_71_TopScore", "CRIBBAGE_71_"};
    return keys;
}

void CribbageGameController::addGameParameters(const app::MultiplayerModel::MatchRules& rules) {
    game->addParams(rules);
}

void CribbageGameController::getGameParameters() {
    GameController::getGameParameters();
    // The help opens only from its button.
    showInstructions = false;
}

// Fits the card to the world size of cardFillSpace, then converts to the piles' local units by
// dividing by the controller's scale: a card 2 world units wide under a scale of 0.01 is 200 wide
// for the piles. cardW and cardH keep the world size.
void CribbageGameController::computeCardSize() {
    if (!cardFillSpace) return;
    const engine::Rect r = Extensions::worldRect(cardFillSpace->transform());
    const engine::Vec2 card =
        cards::CardFit::intoSpace({r.width, r.height}, stackWidthPct / 100.0f, stackHeightPct / 100.0f,
                                  fitCardHCount, fitCardVCount, cardAspect)
            .card();
    cardW = card.x;
    cardH = card.y;
    const float unit = std::max(transform().lossyScale().x, 1e-6f);
    const engine::Vec2 size{cardW / unit, cardH / unit};
    for (CardStack* pile :
         {handStack.get(), cpuStack.get(), playStackPlayer.get(), playStackCPU.get(), flopStack.get(),
          drawStack.get(), doneStack.get(), dealStack.get(), dragStack.get()})
        if (pile) pile->updateCardSize(size);
}

std::vector<CardStack*> CribbageGameController::fadingPiles() {
    return {handStack.get(), cpuStack.get(), playStackPlayer.get(), playStackCPU.get(), flopStack.get()};
}

// ------------------------------------------------------------------ states and prompts

void CribbageGameController::showPrompt(engine::TextLabel* label, const std::string& text) {
    if (label) label->setText(text);
}

// Sets the prompts on every call but restarts the fade only on a real change, so a recount that
// enters CountingHand again leaves the fade as it stands. The pegging states leave labelInfoSide
// alone because showCount keeps the running count there.
void CribbageGameController::setState(State newState) {
    switch (newState) {
        case State::DiscardingCrib:
            showPrompt(labelInfoTop.get(), "<size=80%>Pick 2 cards for\n</size>YOUR CRIB");
            showPrompt(labelInfoSide.get(), "");
            enableNextBtn(false);
            break;
        case State::PlayingCardsPlayer:
            showPrompt(labelInfoTop.get(), "<size=80%>Tap any card\n</size>to PLAY");
            break;
        case State::PlayingCardsCPU:
            showPrompt(labelInfoTop.get(), "");
            break;
        case State::MugginsHand:
        case State::MugginsCrib:
            showPrompt(labelInfoTop.get(), "You missed something");
            showPrompt(labelInfoSide.get(), "");
            break;
        default:
            showPrompt(labelInfoTop.get(), "");
            showPrompt(labelInfoSide.get(), "");
            break;
    }
    if (newState != state) resetState();
    state = newState;
    if (tipView) tipView->showState(newState);
}

// Puts the prompt at the start of its entrance, invisible and at the first scale of
// stageInfoScaleRange. updateState then brings it in frame by frame from stateTime.
void CribbageGameController::resetState() {
    stateTime = 0.0f;
    if (!labelInfoTop) return;
    engine::Color c = labelInfoTop->color();
    c.a = 0.0f;
    labelInfoTop->setColor(c);
    const float s = stageInfoScaleRange.x;
    labelInfoTop->transform().setLocalScale({s, s, s});
}

// Fade and scale have their own delays and durations but share one clock. The scale moves along
// its range by p: from 0.8 to 1.0 with p at 0.5 gives 0.9.
void CribbageGameController::updateState() {
    stateTime += frameTime();
    if (!labelInfoTop) return;
    engine::Color c = labelInfoTop->color();
    c.a = Anims::getPct(stateTime - stageInfoDelay, stageInfoFadeTime, stageInfoFadeMode);
    labelInfoTop->setColor(c);
    const float p = Anims::getPct(stateTime - stageInfoScaleDelay, stageInfoScaleTime, stageInfoScaleMode);
    const float s = stageInfoScaleRange.x + (stageInfoScaleRange.y - stageInfoScaleRange.x) * p;
    labelInfoTop->transform().setLocalScale({s, s, s});
}

void CribbageGameController::onFrame() {
    GameController::onFrame();
    // The prompt's fade stands still while the clock does.
    if (timeFlowing) updateState();
}

void CribbageGameController::enableNextBtn(bool en) {
    if (nextBtn) nextBtn->setInteractable(en);
    for (engine::Graphic* g : {nextBtnLabel.get(), nextBtnIcon.get()})
        if (g) g->setColor(en ? nextBtnColorOn : nextBtnColorOff);
}

// Pauses input on each call but takes the hold on play only once, so steps that call one another
// can each ask for it. finishRound holds, then drawToHands holds again, and the single
// releaseSteps at the end of drawToHands matches the one holdPlay.
void CribbageGameController::holdSteps() {
    inputPause();
    if (stepsHeld_) return;
    stepsHeld_ = true;
    holdPlay();
}

// Gives back the one hold that holdSteps took. With none taken it only opens play, so releasePlay
// is not called without its holdPlay.
void CribbageGameController::releaseSteps() {
    if (!stepsHeld_) {
        openPlay();
        return;
    }
    stepsHeld_ = false;
    releasePlay();
}

// Cross-fades the two indicators to match the state, so setState has to come first. An indicator
// already in the wanted condition is skipped, which keeps a repeated call from restarting a
// fade-in. In states outside pegging both go.
void CribbageGameController::showTurnIndicators() {
    auto fade = [this](engine::SceneObject* shown, engine::SceneObject* hidden) {
        if (shown && !shown->activeSelf()) {
            shown->setActive(true);
            startSequence(Anims::fadeIn(shown, turnIndicatorFadeTime, 0.0f, Anims::Modes::EaseInOut));
        }
        if (hidden && hidden->activeSelf()) {
            engine::Ref<engine::SceneObject> gone(hidden);
            startSequence(
                Anims::fadeOut(hidden, turnIndicatorFadeTime, 0.0f, Anims::Modes::EaseInOut, [gone] {
                    if (gone) gone->setActive(false);
                }));
        }
    };
    if (state == State::PlayingCardsCPU)
        fade(parentTurnCPU.get(), parentTurnPlayer.get());
    else if (state == State::PlayingCardsPlayer)
        fade(parentTurnPlayer.get(), parentTurnCPU.get());
    else
        hideTurnIndicators(true);
}

void CribbageGameController::hideTurnIndicators(bool animated) {
    for (engine::SceneObject* indicator : {parentTurnPlayer.get(), parentTurnCPU.get()}) {
        if (!indicator || !indicator->activeSelf()) continue;
        if (!animated) {
            indicator->setActive(false);
            continue;
        }
        engine::Ref<engine::SceneObject> gone(indicator);
        startSequence(Anims::fadeOut(indicator, turnIndicatorFadeTime, 0.0f, Anims::Modes::EaseInOut, [gone] {
            if (gone) gone->setActive(false);
        }));
    }
}

// Plays entry index, or the last entry when the index is past the end: with 6 entries, index 9
// plays entry 5. Only the upper end is clamped, so callers pass counts and loop positions that
// start at 0.
void CribbageGameController::playAt(const std::vector<engine::Ref<engine::AudioSource>>& list, int index) {
    if (!sounds() || list.empty()) return;
    sounds()->Play(list, std::min(index, static_cast<int>(list.size()) - 1), 0.0f);
}

Vec3 CribbageGameController::positionOf(const engine::SceneObject* object) const {
    return object ? object->transform().position() : Vec3::zero();
}

Vec3 CribbageGameController::positionOf(const CardStack* stack) const {
    return stack ? stack->getPosition() : Vec3::zero();
}

// ------------------------------------------------------------------ cards on the table

void CribbageGameController::moveCard(PlayingCard* cardToMove, CardStack* stack, bool faceUp,
                                      bool playSound) {
    if (!cardToMove || !stack) return;
    // Taken out of the old pile before it joins the new one. Loops that empty a pile through this
    // method therefore run from its last card down.
    if (CardStack* from = cardToMove->parentStack.get()) from->removeCard(cardToMove);
    stack->addCard(cardToMove, true);
    if (playSound && sounds()) this->playSound(sounds()->placeCard);
    adjustStack(stack, cardToMove, faceUp);
}

// Sends the whole pile to its places again after a change. Only cardToMove gets the travel layer,
// and a flip when its face differs from faceUp; with a null cardToMove, faceUp has no effect and
// the call merely re-seats the cards.
void CribbageGameController::adjustStack(CardStack* stack, PlayingCard* cardToMove, bool faceUp) {
    if (!stack) return;
    for (const auto& held : stack->cards) {
        PlayingCard* card = held.get();
        if (!card) continue;
        // A card still on its way into another pile is left to that flight; the card being
        // moved here goes wherever it was.
        if (card != cardToMove && card->state == PlayingCard::CardState::DroppingToStack &&
            card->parentStack.get() != stack)
            continue;
        if (card == cardToMove) {
            liftToPlay(card);
            if (card->faceUp != faceUp)
                card->dropAndFlip(stack, 0.0f, faceUp, false, false, false);
            else
                card->drop(stack, true, 0.0f, travelLayer(), false, false);
        } else {
            card->pickup(nullptr, 0);
            card->drop(stack, true, 0.0f, nullptr, false, false);
        }
    }
}

bool CribbageGameController::checkPlayableCards(const CardStack* stack) const {
    if (!stack || !solver) return false;
    return std::ranges::any_of(stack->cards,
                               [this](const auto& card) { return card && solver->canPlay(*card); });
}

bool CribbageGameController::isDroppingToPlayArea(const PlayingCard* card) const {
    if (!card || !playArea) return false;
    return card->getPosition().y >= playArea->transform().position().y;
}

// ------------------------------------------------------------------ card input

bool CribbageGameController::dragAllowed() const {
    // Counting allows a drag only to reorder the hand, since bestDropStack names no pile in those
    // states.
    return state == State::DiscardingCrib || state == State::PlayingCardsPlayer ||
           state == State::CountingHand || state == State::CountingCrib;
}

bool CribbageGameController::tapCard(PlayingCard* card) {
    if (!card || !inputOpen()) return false;
    registerFirstInput();
    if (tipView) tipView->hide();
    switch (state) {
        case State::DiscardingCrib:
            return tapCardDiscardingCrib(card);
        case State::PlayingCardsPlayer:
            return tapCardPlayingCard(card);
        case State::CountingHand:
        case State::CountingCrib:
            return tapCardCountingHand(card);
        default:
            return false;
    }
}

// A forced pickup skips the checks on input, state and pile. An ordinary one takes hand cards, and
// during the discard also the cards already picked for the crib, so that they can be dragged back.
bool CribbageGameController::pickupCard(PlayingCard* card, bool forced) {
    if (!card) return false;
    if (!forced) {
        if (!inputOpen() || !card->moveable || !dragAllowed()) return false;
        const bool inHand = holds(handStack.get(), card);
        const bool picked = state == State::DiscardingCrib && holds(playStackPlayer.get(), card);
        if (!inHand && !picked) return false;
    }
    if (tipView) tipView->hide();
    return DragGameController::pickupCard(card, forced);
}

// Reorders the hand while one of its cards is dragged. The card in the nearest slot trades places
// with the dragged one: A B C D with A nearest to the third slot becomes C B A D. On equal
// distances the lower slot wins.
void CribbageGameController::dragCard(PlayingCard* card) {
    DragGameController::dragCard(card);
    if (!card || !handStack || !holds(handStack.get(), card)) return;
    const Vec3 at = card->getPosition();
    int nearest = -1;
    float best = 0.0f;
    for (int i = 0; i < handStack->numCards(); ++i) {
        Vec3 pos;
        Vec3 rot;
        handStack->nthPosition(i, pos, rot);
        const float d = squaredDistance(pos, at);
        if (nearest < 0 || d < best) {
            nearest = i;
            best = d;
        }
    }
    const int index = handStack->getIndex(card);
    if (nearest < 0 || nearest == index) return;
    std::swap(handStack->cards[static_cast<std::size_t>(nearest)],
              handStack->cards[static_cast<std::size_t>(index)]);
    handStack->updateCards(0, true, card);
}

// Chooses the pile by height and state. In the discard a drop over the play area picks the card
// and one below returns it, with null when it is already in that pile. In pegging only a playable
// hand card over the play area gets a pile.
CardStack* CribbageGameController::bestDropStack(PlayingCard* card) {
    if (!card) return nullptr;
    CardStack* parent = card->parentStack.get();
    const bool above = isDroppingToPlayArea(card);
    if (state == State::DiscardingCrib) {
        if (above) return parent == playStackPlayer.get() ? nullptr : playStackPlayer.get();
        return parent == handStack.get() ? nullptr : handStack.get();
    }
    if (state == State::PlayingCardsPlayer && above && solver && solver->canPlay(*card) &&
        parent == handStack.get())
        return playStackPlayer.get();
    return nullptr;
}

// A drop here goes by its height over the play area, never by the piles it overlaps: bestDropStack
// decides alone.
std::vector<CardStack*> CribbageGameController::dropCandidates(PlayingCard* /*card*/) { return {}; }

void CribbageGameController::moveDraggedCards(PlayingCard* card, CardStack* /*source*/, CardStack* target) {
    if (dragStack) dragStack->removeAll();
    card->childStack = nullptr;
    // In pegging playerPlays does the move itself, because the gaps in the rows must be set before
    // the card lands.
    if (state == State::PlayingCardsPlayer) {
        playerPlays(card);
        return;
    }
    // Keeps the crib pick at two. The dragged card is not in the pile yet, as bestDropStack
    // returns playStackPlayer only for cards from elsewhere; so two picked cards become one here
    // and two again after the drop. A tap sends back the second card of the pick instead.
    if (target == playStackPlayer.get() && playStackPlayer->numCards() >= 2) {
        // The picked card nearer to the drop makes way; the first on a tie.
        PlayingCard* nearer = nullptr;
        float best = 0.0f;
        const Vec3 at = card->getPosition();
        for (const auto& picked : playStackPlayer->cards) {
            if (!picked) continue;
            const float d = squaredDistance(picked->getPosition(), at);
            if (!nearer || d < best) {
                nearer = picked.get();
                best = d;
            }
        }
        if (nearer) moveCard(nearer, handStack.get(), true, true);
    }
    if (CardStack* from = card->parentStack.get()) from->removeCard(card);
    target->addCard(card, true);
    card->drop(target, true, 0.0f, travelLayer(), false, false);
    if (sounds()) playSound(sounds()->placeCard);
}

void CribbageGameController::afterDrop() {
    if (state == State::DiscardingCrib) updateCardsMovedDiscardingCrib();
}

// ------------------------------------------------------------------ the Next and Undo controls

void CribbageGameController::requestNext() {
    if (!inputOpen()) return;
    switch (state) {
        case State::DiscardingCrib:
            startSequence(requestNextDiscardingCrib());
            break;
        case State::CountingHand:
        case State::CountingCrib:
            requestNextCountingCrib();
            break;
        case State::MugginsHand:
        case State::MugginsCrib:
            requestNextMuggins();
            break;
        default:
            break;
    }
}

void CribbageGameController::requestUndo() {
    if (!inputOpen()) return;
    switch (state) {
        case State::CountingHand:
        case State::CountingCrib: {
            // A recount starts from the score the count began with: points taken once are not
            // there to be taken again.
            game->score = countScore_;
            game->scoreBase = countBase_;
            game->scoreHands = countHands_;
            clearSelectedCards(true, true);
            if (cribbageTimerView) cribbageTimerView->showPreviewScore(0.0f);
            if (state == State::CountingHand) {
                // The play rows are already empty, so beginCountingHand moves no card here and
                // goes on to count the same hand afresh.
                startSequence(beginCountingHand());
            } else {
                // beginCountingCrib throws the hand pile away and then brings the crib over from
                // cpuStack. At this point the crib lies in the hand pile, so it goes back first,
                // or it would end in doneStack.
                for (int i = handStack->numCards() - 1; i >= 0; --i)
                    moveCard(handStack->cards[static_cast<std::size_t>(i)].get(), cpuStack.get(), false,
                             true);
                startSequence(beginCountingCrib());
            }
            break;
        }
        // Undo during the discard gives up the round: the hand is discarded unscored, and the
        // match ends if the draw pile is empty.
        case State::DiscardingCrib:
            holdSteps();
            enableNextBtn(false);
            if (drawPileEmpty())
                startSequence(finishGame(true));
            else
                startSequence(finishRound());
            break;
        default:
            break;
    }
}

// ------------------------------------------------------------------ the deal

void CribbageGameController::resetAllCards() {
    for (CardStack* pile : {handStack.get(), cpuStack.get(), playStackPlayer.get(), playStackCPU.get(),
                            dragStack.get(), drawStack.get(), doneStack.get(), flopStack.get()}) {
        if (!pile) continue;
        for (const auto& card : pile->cards) {
            if (!card) continue;
            // Forced indexes, selections and highlights from pegging and counting would otherwise
            // follow the cards into the next deal.
            card->clearForcedIndex();
            card->clearSelected();
            card->clearSecondaryHighlight(false);
            card->setMoveable(true, true);
        }
        resetStackCards(pile);
    }
    if (dealStack && deck) dealStack->sortToDeck(*deck);
}

// Brings the flags, the count and the table displays back to the start of a match.
// finishedGameCalled must be cleared here, or finishGame would return at once in the next match.
void CribbageGameController::resetDealState() {
    stepsHeld_ = false;
    finishedGameCalled = false;
    setState(State::DrawingDeck);
    game->playedCards.clear();
    game->playedCardValue = 0;
    clearSharedStackGaps();
    if (cribbageTimerView) {
        cribbageTimerView->setScoreAndUpdatePegs(game->score, false, Vec3::zero());
        cribbageTimerView->setMaxStrikes(maxStrikes);
        cribbageTimerView->setStrikes(0);
    }
    if (handSummaryView && handSummaryView->sceneObject().activeSelf()) handSummaryView->hide();
    if (drawStackRemain) drawStackRemain->setText("");
    hideTurnIndicators(false);
    enableNextBtn(false);
}

engine::Sequence CribbageGameController::dealSequence() {
    auto toDraw = dealToDrawStack();
    co_await std::move(toDraw);
    auto round = drawToHands();
    co_await std::move(round);
}

engine::Sequence CribbageGameController::dealToDrawStack() {
    if (sounds()) playSound(sounds()->deckDealt);
    if (!dealStack || !drawStack) co_return;
    while (PlayingCard* card = dealStack->topCard(true)) {
        card->hideFace(false, false, false, 0.0f);
        drawStack->addCard(card, true);
        liftToPlay(card);
        card->drop(drawStack.get(), true, 0.0f, travelLayer(), false, false);
        co_await engine::waitSeconds(dealCardDelay);
    }
}

// A starter kept by reuseFlopCard is drawn first and so opens the new hand; otherwise discardHand
// has emptied flopStack and the draw pile serves. Discarded cards come back only when both have
// run out.
PlayingCard* CribbageGameController::takeDrawSource() {
    for (CardStack* source : {flopStack.get(), drawStack.get(), doneStack.get()})
        if (source && source->numCards() > 0) return source->topCard(true);
    return nullptr;
}

bool CribbageGameController::drawCardToStack(CardStack* stack) { return drawCard(stack, false); }

bool CribbageGameController::burnDrawCard(CardStack* stack) { return drawCard(stack, true); }

bool CribbageGameController::drawCard(CardStack* stack, bool faceDown) {
    PlayingCard* card = takeDrawSource();
    if (!card || !stack) return false;
    if (sounds()) playRandomPitch(sounds()->dropCard);
    lightHaptic();
    // A drawn card keeps the face it had (the kept starter stays up); a burned one is hidden.
    if (faceDown) card->hideFace(false, false, false, 0.0f);
    stack->addCard(card, true);
    liftToPlay(card);
    card->drop(stack, true, 0.0f, travelLayer(), false, false);
    if (drawStackRemain && drawStack)
        drawStackRemain->setText(foundation::Formatter::commaSep(drawStack->numCards()));
    return true;
}

// Deals one round and shows its banner meanwhile. Input stays held until the hand is face up and
// the state is DiscardingCrib, so that no card can be picked during the deal.
engine::Sequence CribbageGameController::drawToHands() {
    holdSteps();
    setState(State::DealingRound);
    if (phaseTracker) {
        phaseTracker->show();
        phaseTracker->setPhase(Phase::Drawing);
    }
    showNextRound();
    // Three to the hand, two to the computer, three to the hand, four burned, the starter.
    struct Draw {
        CardStack* to;
        int count;
        bool burn;
    };
    // These are 13 cards a round, so 52 cards last four rounds when the starter is not reused. The
    // hand gets 6 and cpuStack 2; the player's two crib cards even this out to 4 and 4. cpuStack
    // serves twice, as the computer's cards in pegging and afterwards as the crib.
    const Draw draws[] = {{handStack.get(), 3, false},
                          {cpuStack.get(), 2, false},
                          {handStack.get(), 3, false},
                          {doneStack.get(), 4, true},
                          {flopStack.get(), 1, false}};
    for (const Draw& d : draws) {
        for (int k = 0; k < d.count; ++k) {
            drawCard(d.to, d.burn);
            co_await engine::waitSeconds(drawCardDelay);
        }
    }
    // A null card re-seats the piles without turning anything; the hand is turned card by card in
    // the loop below.
    adjustStack(handStack.get(), nullptr, true);
    adjustStack(cpuStack.get(), nullptr, false);
    co_await engine::waitSeconds(postDrawFlip);
    for (const auto& card : handStack->cards) {
        if (!card) continue;
        if (!card->faceUp) {
            card->showFace(true, false, false, 0.0f);
            if (sounds()) playRandomPitch(sounds()->flipCard);
        }
        co_await engine::waitSeconds(postDrawFlipWait);
    }
    hideNextRound();
    setState(State::DiscardingCrib);
    if (phaseTracker) phaseTracker->setPhase(Phase::Discard);
    releaseSteps();
}

void CribbageGameController::showNextRound() {
    game->nextStage();
    if (roundLabel) {
        // With stageMax at 4, stage 3 reads ROUND 3 and stage 4 reads FINAL ROUND.
        roundLabel->setText(game->stage < game->stageMax ? "ROUND " + std::to_string(game->stage)
                                                         : std::string("FINAL\nROUND"));
    }
    for (std::size_t i = 0; i < roundMarkers.size(); ++i) {
        engine::SceneObject* marker = roundMarkers[i].get();
        if (!marker) continue;
        // At stage 2 markers 0 and 1 show, the second starting one roundMarkerDelay after the
        // first. Markers from earlier rounds spring in again.
        const bool shown = static_cast<int>(i) < game->stage;
        marker->setActive(shown);
        if (shown)
            startSequence(Anims::scale(&marker->transform(), 0.0f, 1.0f, 1.0f,
                                       roundMarkerDelay * static_cast<float>(i), Anims::Modes::SpringLoose));
    }
    if (!roundParent) return;
    roundParent->setActive(true);
    // hideNextRound leaves the banner scaled down, so its full size is restored before the fade.
    roundParent->transform().setLocalScale(Vec3::one());
    startSequence(Anims::fadeIn(roundParent.get(), roundLabelFadeTime, 0.0f, Anims::Modes::EaseInOut));
}

void CribbageGameController::hideNextRound() {
    if (!roundParent) return;
    engine::Ref<engine::SceneObject> banner = roundParent;
    startSequence(Anims::fadeOut(roundParent.get(), roundLabelFadeOutTime, 0.0f, Anims::Modes::EaseInOut));
    startSequence(Anims::scale(&roundParent->transform(), 1.0f, roundLabelScaleOutMin, roundLabelScaleOutTime,
                               0.0f, roundLabelScaleOutMode, [banner] {
                                   if (banner) banner->setActive(false);
                               }));
}

// ------------------------------------------------------------------ the discard

bool CribbageGameController::tapCardDiscardingCrib(PlayingCard* card) {
    // A tap moves a card between the hand and the crib pick. With two already picked, the second
    // one returns first, so the pick does not exceed two.
    if (holds(handStack.get(), card)) {
        if (playStackPlayer->numCards() >= 2)
            moveCard(playStackPlayer->cards[1].get(), handStack.get(), true, true);
        moveCard(card, playStackPlayer.get(), true, true);
    } else if (holds(playStackPlayer.get(), card)) {
        moveCard(card, handStack.get(), true, true);
    }
    updateCardsMovedDiscardingCrib();
    return true;
}

void CribbageGameController::updateCardsMovedDiscardingCrib() {
    enableNextBtn(playStackPlayer && playStackPlayer->numCards() == 2);
}

// Sends the pick to cpuStack, where it joins the computer's two cards, then shows the starter and
// opens pegging. Steps are held before the first wait so that a second press cannot send cards
// twice.
engine::Sequence CribbageGameController::requestNextDiscardingCrib() {
    if (!playStackPlayer || playStackPlayer->numCards() != 2) co_return;
    holdSteps();
    enableNextBtn(false);
    moveCard(playStackPlayer->cards[1].get(), cpuStack.get(), true, true);
    co_await engine::waitSeconds(drawCardDelay);
    if (PlayingCard* first = playStackPlayer->topCard()) moveCard(first, cpuStack.get(), true, true);
    co_await engine::waitSeconds(drawCardDelay);
    if (PlayingCard* starter = flopStack ? flopStack->topCard() : nullptr) {
        if (!starter->faceUp) starter->showFace(true, false, false, 0.0f);
        if (sounds()) playRandomPitch(sounds()->pickupCard);
    }
    co_await engine::waitSeconds(drawCardDelay);
    beginPlayingCards(true);
}

// ------------------------------------------------------------------ the round end

engine::Sequence CribbageGameController::finishRound() {
    holdSteps();
    auto discard = discardHand();
    co_await std::move(discard);
    auto next = drawToHands();
    co_await std::move(next);
}

// Walks from the last card down because moveCard takes each one out of this pile, and the
// positions below it stay valid.
engine::Sequence CribbageGameController::discardPile(CardStack* pile) {
    if (!pile) co_return;
    for (int i = pile->numCards() - 1; i >= 0; --i) {
        PlayingCard* card = pile->cards[static_cast<std::size_t>(i)].get();
        if (!card) continue;
        card->clearSecondaryHighlight(false);
        card->clearSelected();
        moveCard(card, doneStack.get(), false, false);
        if (sounds()) playRandomPitch(sounds()->pickupCard);
        co_await engine::waitSeconds(cardReturnDelay);
    }
}

engine::Sequence CribbageGameController::discardHand() {
    // Cards still picked for the crib (a round given up during the discard) go with the rest, or
    // the next round would count them as its own.
    for (CardStack* pile : {handStack.get(), cpuStack.get(), playStackPlayer.get()}) {
        auto discard = discardPile(pile);
        co_await std::move(discard);
    }
    // A starter to be reused stays in flopStack, where takeDrawSource looks first.
    if (!reuseFlopCard) {
        auto starter = discardPile(flopStack.get());
        co_await std::move(starter);
    }
}

// ------------------------------------------------------------------ pegging

void CribbageGameController::beginPlayingCards(bool resetScore) {
    // Only a new round clears the count here. Within a round either turnOverRoundCards has cleared
    // it already, or the count is still running and must go on.
    if (resetScore) {
        game->playedCards.clear();
        game->playedCardValue = 0;
        clearSharedStackGaps();
    }
    setState(State::PlayingCardsPlayer);
    if (phaseTracker) phaseTracker->setPhase(Phase::Playing);
    showTurnIndicators();
    releaseSteps();
}

bool CribbageGameController::tapCardPlayingCard(PlayingCard* card) {
    if (!holds(handStack.get(), card) || !solver->canPlay(*card)) return false;
    playerPlays(card);
    return true;
}

// The order matters: gaps are laid out while the card is still outside playedCards, the other row
// is re-seated around its new gap, and scoring follows the move. The score is checked before the
// turn advances, so a winning peg ends the match without another turn.
void CribbageGameController::playerPlays(PlayingCard* card) {
    updateSharedStackGaps(true, card);
    moveCard(card, playStackPlayer.get(), true, true);
    adjustStack(playStackCPU.get(), nullptr, true);
    playPlayerCard(card);
    if (game->score >= CribbageGameSession::MaxPegScore)
        startSequence(finishGame(false));
    else
        startSequence(animateAdvanceTurnPlaying(true));
}

void CribbageGameController::showCount() {
    if (labelInfoSide) labelInfoSide->setText(foundation::Formatter::commaSep(game->playedCardValue));
}

// Adds the points, plays the sound and flashes the cards that made them. A 15 flashes the whole
// count, as all its cards make up the sum; a 31 flashes only the last card; pairs and runs flash
// as many cards as they contain. Other types return without effect, and the last card is scored in
// animateAdvanceTurnPlaying.
void CribbageGameController::scorePlayResult(const PlayResult& result) {
    CribbageAudioModel* audio = sounds();
    int flashed = 0;
    switch (result.type) {
        case PlayScoreType::Play15:
            game->score15(true, false);
            if (audio) audio->Play(audio->score15);
            flashed = static_cast<int>(game->playedCards.size());
            break;
        case PlayScoreType::Play31:
            game->score31(true, false);
            if (audio) audio->Play(audio->score31);
            flashed = 1;
            break;
        case PlayScoreType::PlayPair:
            if (result.count >= 4) {
                game->scoreQuad(true, false);
                if (audio) audio->Play(audio->scoreQuad);
            } else if (result.count == 3) {
                game->scoreTriple(true, false);
                if (audio) audio->Play(audio->scoreTriple);
            } else {
                game->scorePair(true, false);
                if (audio) audio->Play(audio->scorePair);
            }
            flashed = result.count;
            break;
        case PlayScoreType::PlayRun:
            game->scoreRun(true, false, result.count);
            if (audio) playAt(audio->scoreRun, result.count);
            flashed = result.count;
            break;
        default:
            return;
    }
    lightHaptic();
    startSequence(showPlayScoreCards(flashed));
    if (cribbageTimerView)
        cribbageTimerView->setScoreWithPlayBonus(
            game->score, positionOf(labelInfoSide ? &labelInfoSide->sceneObject() : nullptr), result);
}

// Serves the player's and the computer's cards alike, so both add to the same score. The solver
// may report several results for one card, and each is scored in turn. The count is shown
// afterwards even when nothing scored.
void CribbageGameController::playPlayerCard(PlayingCard* card) {
    if (solver->playCard(*card)) {
        const std::vector<PlayResult> results = solver->playResults;
        for (const PlayResult& result : results) scorePlayResult(result);
    }
    showCount();
}

// The computer plays the first card in pile order that solver->canPlay accepts, with no weighing
// of points. With none it moves nothing and lets the turn advance.
engine::Sequence CribbageGameController::playCPUCard() {
    holdSteps();
    setState(State::PlayingCardsCPU);
    showTurnIndicators();
    co_await engine::waitSeconds(cpuTurnDelay);
    PlayingCard* chosen = nullptr;
    for (const auto& card : cpuStack->cards) {
        if (card && solver->canPlay(*card)) {
            chosen = card.get();
            break;
        }
    }
    if (chosen) {
        updateSharedStackGaps(false, chosen);
        moveCard(chosen, playStackCPU.get(), true, true);
        adjustStack(playStackPlayer.get(), nullptr, true);
        playPlayerCard(chosen);
        co_await engine::waitSeconds(cpuTurnDelay);
    }
    if (game->score >= CribbageGameSession::MaxPegScore) {
        auto end = finishGame(false);
        co_await std::move(end);
        co_return;
    }
    auto advance = animateAdvanceTurnPlaying(false);
    co_await std::move(advance);
}

// Shows and sounds the go but adds no points. moveUp is true when the computer goes on because the
// player cannot play, false in the opposite case.
void CribbageGameController::spawnGo(bool moveUp) {
    if (cribbageTimerView) cribbageTimerView->spawnGo(positionOf(flopStack.get()), moveUp);
    if (sounds()) playSound(sounds()->scoreGo);
    lightHaptic();
}

// Decides who plays next. A count of 31 is turned over without extra points for the last card.
// Otherwise the other side plays if it can, else the same side goes on after a go; when neither
// can, the count is turned over and leadNextCount picks the leader.
engine::Sequence CribbageGameController::animateAdvanceTurnPlaying(bool playerPlayedLast) {
    if (game->playedCardValue >= 31) {
        holdSteps();
        co_await engine::waitSeconds(roundDoneDelay);
        auto turnOver = turnOverRoundCards();
        co_await std::move(turnOver);
        co_await engine::waitSeconds(roundDoneDelay);
        auto lead = leadNextCount(playerPlayedLast);
        co_await std::move(lead);
        co_return;
    }
    const bool cpuCan = checkPlayableCards(cpuStack.get());
    const bool playerCan = checkPlayableCards(handStack.get());
    if (playerPlayedLast) {
        if (cpuCan) {
            startSequence(playCPUCard());
            co_return;
        }
        if (playerCan) {
            // The state is still PlayingCardsPlayer, so the player simply taps another card to go
            // on.
            spawnGo(false);
            co_return;
        }
        holdSteps();
        // Last-card points are given only when the player played last; the computer's branch turns
        // the count over without scoring.
        game->scoreLastCard(true, false);
        if (sounds()) playSound(sounds()->scoreLastCard);
        lightHaptic();
        startSequence(showPlayScoreCards(1));
        if (cribbageTimerView) {
            cribbageTimerView->setScoreWithPlayBonus(
                game->score, positionOf(labelInfoSide ? &labelInfoSide->sceneObject() : nullptr),
                PlayResult(PlayScoreType::PlayLastCard, 0));
        }
        if (game->score >= CribbageGameSession::MaxPegScore) {
            startSequence(finishGame(false));
            co_return;
        }
    } else {
        if (playerCan) {
            beginPlayingCards(false);
            co_return;
        }
        if (cpuCan) {
            spawnGo(true);
            startSequence(playCPUCard());
            co_return;
        }
        holdSteps();
    }
    co_await engine::waitSeconds(roundDoneDelay);
    auto turnOver = turnOverRoundCards();
    co_await std::move(turnOver);
    auto lead = leadNextCount(playerPlayedLast);
    co_await std::move(lead);
}

// Runs after the count has been turned over. If the player played last, the computer leads while
// it has cards; if the computer played last, it leads again only when the hand is empty. With both
// sides out of cards the round moves to counting.
engine::Sequence CribbageGameController::leadNextCount(bool playerPlayedLast) {
    const bool cpuHas = cpuStack->numCards() > 0;
    const bool playerHas = handStack->numCards() > 0;
    if (!cpuHas && !playerHas) {
        co_await engine::waitSeconds(handDoneDelay);
        startSequence(beginCountingHand());
        co_return;
    }
    // The side that did not play last leads; a side with no cards passes the lead on.
    const bool cpuLeads = playerPlayedLast ? cpuHas : !playerHas;
    // One gap in each row sets the next count apart from the cards turned over.
    for (CardStack* row : {playStackPlayer.get(), playStackCPU.get()})
        if (row) row->addGap(-1);
    if (cpuLeads)
        startSequence(playCPUCard());
    else
        beginPlayingCards(false);
}

// Lays both rows out as one shared sequence: the side that does not play gets a gap beside the new
// card. From empty rows, after player, computer, player, the player's row is card, gap, card and
// the computer's is gap, card, gap. Runs before the card moves, so that it lands by the new
// layout.
void CribbageGameController::updateSharedStackGaps(bool addGapToCPU, PlayingCard* card) {
    CardStack* other = addGapToCPU ? playStackCPU.get() : playStackPlayer.get();
    if (other) other->addGap(-1);
    if (card && playStackCPU) {
        const engine::Transform* layer =
            playStackCPU->cardTransform ? playStackCPU->cardTransform : &playStackCPU->transform();
        // The computer row's layer is used for cards of both rows, and the card gets the index
        // after the children now there.
        if (layer->sceneObject())
            card->forceParentIndex(static_cast<int>(layer->sceneObject()->childCount()));
    }
    // The card in play is not in playedCards yet, hence the extra slot: with two cards down there
    // are three slots.
    const int slots = static_cast<int>(game->playedCards.size()) + 1;
    for (CardStack* row : {playStackPlayer.get(), playStackCPU.get()})
        if (row) row->forceStackOffsets(slots);
}

void CribbageGameController::clearSharedStackGaps() {
    for (CardStack* row : {playStackPlayer.get(), playStackCPU.get()}) {
        if (!row) continue;
        row->clearGaps();
        row->updateStackOffsets();
    }
}

// Turns the count's cards face down where they lie; they stay in their rows until counting takes
// them back. The list is copied because the loop waits between cards, and the session's list and
// count are cleared only after the last flip.
engine::Sequence CribbageGameController::turnOverRoundCards() {
    clearSharedStackGaps();
    const std::vector<engine::Ref<PlayingCard>> played = game->playedCards;
    for (const auto& card : played) {
        if (!card) continue;
        card->clearSecondaryHighlight(false);
        card->dropAndFlip(card->parentStack.get(), 0.0f, false, false, false, false);
        if (sounds()) playRandomPitch(sounds()->pickupCard);
        co_await engine::waitSeconds(playedCardFlipDelay);
    }
    game->playedCards.clear();
    game->playedCardValue = 0;
}

// Flashes the last num cards of the count: with 5 played and num 3, indexes 2, 3 and 4. A num
// above the number played starts at 0. The list is read after the first delay and kept as a copy,
// so later waits do not disturb the indexes.
engine::Sequence CribbageGameController::showPlayScoreCards(int num) {
    co_await engine::waitSeconds(showPlayCardEffectDelay);
    const std::vector<engine::Ref<PlayingCard>> played = game->playedCards;
    const int n = static_cast<int>(played.size());
    for (int i = std::max(0, n - num); i < n; ++i) {
        // A count turned over meanwhile has nothing left to flash.
        if (static_cast<int>(game->playedCards.size()) < n) co_return;
        const auto& card = played[static_cast<std::size_t>(i)];
        if (!card) continue;
        card->clearSelected();
        card->setSecondaryHighlight(false);
        if (cards::VisibleCards::instance)
            cards::VisibleCards::instance->spawnCardScored(card->getPosition());
        co_await engine::waitSeconds(showPlayCardEffectStepDelay);
    }
}

// ------------------------------------------------------------------ counting

engine::Sequence CribbageGameController::beginCountingHand() {
    holdSteps();
    setState(State::CountingHand);
    if (phaseTracker) phaseTracker->setPhase(Phase::CountHand);
    hideTurnIndicators(true);
    clearSharedStackGaps();
    // Each side's cards go back to the pile they were played from. In cpuStack these are the
    // computer's two and the player's two discards, so that pile is now the crib and stays face
    // down.
    for (auto [from, to, faceUp] : {std::tuple{playStackCPU.get(), cpuStack.get(), false},
                                    std::tuple{playStackPlayer.get(), handStack.get(), true}}) {
        if (!from) continue;
        for (int i = from->numCards() - 1; i >= 0; --i) {
            PlayingCard* card = from->cards[static_cast<std::size_t>(i)].get();
            if (!card) continue;
            card->clearForcedIndex();
            card->clearSecondaryHighlight(false);
            moveCard(card, to, faceUp, false);
            if (sounds()) playRandomPitch(sounds()->pickupCard);
            co_await engine::waitSeconds(cardReturnDelay);
        }
    }
    prepareCount(false);
}

// Brings the crib into the hand pile, so that taps, the solver and the summary work on it just as
// they did on the hand.
engine::Sequence CribbageGameController::beginCountingCrib() {
    holdSteps();
    enableNextBtn(false);
    setState(State::CountingCrib);
    if (phaseTracker) phaseTracker->setPhase(Phase::CountCrib);
    // The hand must leave first; the other way round, the crib would be thrown away with it.
    for (auto [from, to, faceUp] : {std::tuple{handStack.get(), doneStack.get(), false},
                                    std::tuple{cpuStack.get(), handStack.get(), true}}) {
        for (int i = from->numCards() - 1; i >= 0; --i) {
            PlayingCard* card = from->cards[static_cast<std::size_t>(i)].get();
            if (!card) continue;
            card->clearSelected();
            card->clearSecondaryHighlight(false);
            moveCard(card, to, faceUp, false);
            if (sounds()) playRandomPitch(sounds()->pickupCard);
            co_await engine::waitSeconds(cardReturnDelay);
        }
    }
    prepareCount(true);
}

// Opens a count for the cards now in handStack. The three saved figures are what requestUndo
// restores, so they are taken before any set of this count has scored. Without a starter the
// solver is not prepared. Input and Next open last.
void CribbageGameController::prepareCount(bool crib) {
    if (PlayingCard* starter = flopStack ? flopStack->topCard() : nullptr)
        solver->prepareHandCounting(*handStack, *starter, crib);
    countScore_ = game->score;
    countBase_ = game->scoreBase;
    countHands_ = game->scoreHands;
    if (handSummaryView) {
        handSummaryView->sceneObject().setActive(true);
        handSummaryView->reset();
        if (crib)
            handSummaryView->setModeScoringCrib();
        else
            handSummaryView->setModeScoringHand();
    }
    releaseSteps();
    enableNextBtn(true);
}

bool CribbageGameController::tapCardCountingHand(PlayingCard* card) {
    // The starter lies in flopStack but counts with the hand, so it can be tapped too.
    const bool starter = flopStack && flopStack->topCard() == card;
    if (!starter && !holds(handStack.get(), card)) return false;
    card->drop(card->parentStack.get(), true, 0.0f, nullptr, false, false);
    if (card->selected)
        card->clearSelected();
    else
        card->setSelected();
    // Checked after each tap, so a set scores as soon as the selection matches and needs no
    // confirming.
    solver->checkSelectedSet(*handStack);
    if (!solver->cribResults.empty()) {
        holdSteps();
        startSequence(scoreCribResults());
    }
    return true;
}

// Ends the selection of a scored set but leaves its cards marked for a while. Clearing the
// selection lets the next set start from nothing.
void CribbageGameController::switchToSecondaryHighlights() {
    for (CardStack* pile : {handStack.get(), cpuStack.get(), flopStack.get()}) {
        if (!pile) continue;
        for (const auto& card : pile->cards) {
            if (!card || !card->selected) continue;
            card->clearSelected();
            card->setSecondaryHighlight(false);
            if (cards::VisibleCards::instance)
                cards::VisibleCards::instance->spawnCardScored(card->getPosition());
        }
    }
}

// Primary is the player's selection, secondary the mark of a scored or missed set. They are
// cleared separately so that a selection begun during the wait in scoreCribResults survives the
// end of that wait.
void CribbageGameController::clearSelectedCards(bool clearPrimary, bool clearSecondary) {
    for (CardStack* pile : {handStack.get(), cpuStack.get(), flopStack.get()}) {
        if (!pile) continue;
        for (const auto& card : pile->cards) {
            if (!card) continue;
            if (clearPrimary) card->clearSelected();
            if (clearSecondary) card->clearSecondaryHighlight(true);
        }
    }
}

// Scores the set just completed. Points go to the session at once, while the pegs wait for Next
// and only a preview of the running sum is shown.
engine::Sequence CribbageGameController::scoreCribResults() {
    if (handSummaryView) handSummaryView->sceneObject().setActive(true);
    switchToSecondaryHighlights();
    const auto results = solver->cribResults;
    for (const auto& entry : results) {
        const float points = game->scoreCribResult(entry, false);
        if (handSummaryView) handSummaryView->addScoreToSum(engine::Mathf::roundToInt(points), entry, false);
    }
    if (CribbageAudioModel* audio = sounds()) {
        const int count = handSummaryView ? handSummaryView->getScoringCount() : 0;
        playAt(state == State::CountingHand ? audio->scoreScaleHand : audio->scoreScaleCrib, count);
    }
    lightHaptic();
    if (cribbageTimerView && handSummaryView)
        cribbageTimerView->showPreviewScore(static_cast<float>(handSummaryView->runningScore));
    // Released before the wait, so the player can pick the next set while the marks are still
    // showing.
    releaseSteps();
    co_await engine::waitSeconds(postCountingScoreDelay);
    clearSelectedCards(false, true);
}

// Closes the count of the hand or the crib. MaxPegScore is looked at first, so a winning score
// ends the match even with sets missed. Otherwise a missed set leads to muggins, a finished hand
// to the crib, and a finished crib to the next round or the end.
void CribbageGameController::requestNextCountingCrib() {
    holdSteps();
    enableNextBtn(false);
    clearSelectedCards(true, true);
    if (game->score >= CribbageGameSession::MaxPegScore) {
        game->clampScoreToMaxPeg();
        if (cribbageTimerView)
            cribbageTimerView->setScoreAndUpdatePegs(game->score, true, positionOf(handStack.get()));
        startSequence(finishGame(false));
        return;
    }
    if (cribbageTimerView)
        cribbageTimerView->setScoreAndUpdatePegs(game->score, true, positionOf(handStack.get()));
    // The missed sets are read from solver->cribResults in beginMuggins, so this check has to run
    // before it.
    const bool missed = solver->checkMissed();
    if (missed) {
        startSequence(beginMuggins(state == State::CountingCrib));
    } else if (state == State::CountingHand) {
        startSequence(beginCountingCrib());
    } else {
        endCrib();
    }
}

// An empty draw pile ends the match here, although takeDrawSource could still deal from the
// discards.
void CribbageGameController::endCrib() {
    if (handSummaryView) handSummaryView->hide();
    if (drawPileEmpty())
        startSequence(finishGame(true));
    else
        startSequence(finishRound());
}

// Costs one strike for the whole count, however many sets were missed, then shows the sets one
// after another. The caller passes crib because state is overwritten on the first line. The
// summary is reset so that its sum covers the missed sets alone.
engine::Sequence CribbageGameController::beginMuggins(bool crib) {
    setState(crib ? State::MugginsCrib : State::MugginsHand);
    holdSteps();
    enableNextBtn(false);
    game->scoreStrike();
    if (cribbageTimerView) cribbageTimerView->setStrikes(game->strikes);
    if (handSummaryView) {
        handSummaryView->reset();
        if (crib)
            handSummaryView->setModeMugginsCrib();
        else
            handSummaryView->setModeMugginsHand();
    }
    const auto cribCards = solver->getCribCards();
    const auto missed = solver->cribResults;
    for (std::size_t i = 0; i < missed.size(); ++i) {
        const auto& entry = missed[i];
        std::vector<engine::Ref<PlayingCard>> shown;
        for (int index : entry.cardIndices()) {
            // The indexes point into cribCards; one out of range is passed over, and the other
            // cards of the set still show.
            if (index < 0 || index >= static_cast<int>(cribCards.size())) continue;
            const auto& card = cribCards[static_cast<std::size_t>(index)];
            if (!card) continue;
            card->setSecondaryHighlight(true);
            if (cards::VisibleCards::instance)
                cards::VisibleCards::instance->spawnCardMuggins(card->getPosition());
            shown.push_back(card);
        }
        const float points = game->scoreCribResult(entry, true);
        if (handSummaryView) handSummaryView->addScoreToSum(engine::Mathf::roundToInt(points), entry, true);
        if (CribbageAudioModel* audio = sounds())
            playAt(crib ? audio->scoreMugginsCrib : audio->scoreMugginsHand, static_cast<int>(i));
        lightHaptic();
        co_await engine::waitSeconds(mugginsShowDelay);
        // Cleared before the next set, which may share cards with this one.
        for (const auto& card : shown)
            if (card) card->clearSecondaryHighlight(true);
        co_await engine::waitSeconds(mugginsFadeDelay);
    }
    co_await engine::waitSeconds(mugginsDoneDelay);
    // Judged after the missed sets were shown. Below the limit the flow goes on by itself, without
    // a press on Next.
    if (game->strikes >= maxStrikes)
        strikeout();
    else
        requestNextMuggins();
}

void CribbageGameController::requestNextMuggins() {
    holdSteps();
    enableNextBtn(false);
    if (state == State::MugginsHand)
        startSequence(beginCountingCrib());
    else
        endCrib();
}

// Ends the match by strikes. It does not go through finishGame, so no cards are discarded and no
// bonus is added; play stops at once and the summary follows after gameEndDelay.
void CribbageGameController::strikeout() {
    gameDone = true;
    stopPlay();
    if (sounds()) playSound(sounds()->outOfMoves);
    mediumHaptic();
    if (timerView) timerView->spawnOutOfMoves(nullptr);
    startSequence(strikeoutSequence());
}

engine::Sequence CribbageGameController::strikeoutSequence() {
    co_await engine::waitSeconds(gameEndDelay);
    // The summary opens once a game: a time-up meanwhile has opened it already.
    showGameSummary(endNoMoves);
}

// ------------------------------------------------------------------ the end

bool CribbageGameController::drawPileEmpty() const { return !drawStack || drawStack->numCards() == 0; }

// Several steps can reach the end, so the flag lets only the first through. Whether the match is
// complete is read from the score, not from the caller; shouldDiscardHand says only whether the
// table is cleared first.
engine::Sequence CribbageGameController::finishGame(bool shouldDiscardHand) {
    if (finishedGameCalled) co_return;
    finishedGameCalled = true;
    beginFinish();
    enableNextBtn(false);
    // Read before the bonus is added, so the bonus cannot make an unfinished match count as
    // complete.
    const bool complete = game->score >= CribbageGameSession::MaxPegScore;
    float wait = gameEndDelay;
    int code = endOutOfCards;
    if (complete) {
        if (sounds()) playSound(sounds()->matchSolved);
        mediumHaptic();
        if (timerView) timerView->spawnGameComplete(nullptr);
        wait = gameCompleteDelay;
        code = endComplete;
    } else {
        if (sounds()) playSound(sounds()->outOfCards);
        mediumHaptic();
        if (cribbageTimerView) cribbageTimerView->spawnOutOfCards(nullptr);
    }
    if (game->strikes == 0) {
        if (complete)
            game->scorePerfectGame();
        else
            game->scoreNoBustGame();
        if (cribbageTimerView)
            cribbageTimerView->setScoreWithEndGameBonus(game->score, positionOf(playStackPlayer.get()),
                                                        complete);
    }
    if (shouldDiscardHand) {
        // Discarded separately because discardHand leaves the starter when reuseFlopCard is set.
        // The cards go to doneStack before the match is closed, since scoreTimeBonus may count
        // that pile.
        auto starter = discardPile(flopStack.get());
        co_await std::move(starter);
        auto discard = discardHand();
        co_await std::move(discard);
    }
    co_await engine::waitSeconds(wait);
    // Comes last, because confirmEndGame stops all sequences, this one among them.
    confirmEndGame(code);
}

void CribbageGameController::timeout() {
    // Time-up decides the game: no step of the round goes on to score or to end it otherwise.
    stopAllSequences();
    GameController::timeout();
}

void CribbageGameController::confirmEndGame(int reasonCode) {
    // Whatever ends the game (the end dialog, the time-up's wait, the end sequence) ends every
    // step of the round with it, so nothing scores after the summary has its figures.
    stopAllSequences();
    GameController::confirmEndGame(reasonCode);
}

// Changes the session as well as returning the bonus: multiplyBaseScore runs on each call, so a
// second call would apply it twice. A complete match counts as deckCards solved, whatever still
// lies on the table; an incomplete one, or any match under the legacy rule, counts the cards in
// doneStack.
float CribbageGameController::scoreTimeBonus(int reasonCode) {
    game->multiplyBaseScore();
    const int solved = reasonCode == endComplete && !game->useLegacyTimeBonus
                           ? CribbageGameSession::deckCards
                           : (doneStack ? doneStack->numCards() : 0);
    return game->scoreBonusTime(solved, timeNow, timeMax);
}

void CribbageGameController::presentSummary(cards::ScoreSummaryView::EndGameReason reason, int finalScore,
                                            int scoreFromTime, int /*bonusCards*/, int highScore,
                                            int topToday) {
    // Without the Cribbage view the base summary is used, with 0 for its bonus cards, as that
    // figure is ignored here.
    if (cribbageSummaryView)
        cribbageSummaryView->showAnimated(this, reason, *game, finalScore, scoreFromTime, highScore,
                                          topToday);
    else
        GameController::presentSummary(reason, finalScore, scoreFromTime, 0, highScore, topToday);
}

void CribbageGameController::playEndSound(int reasonCode) {
    if (reasonCode == endOutOfCards && sounds()) {
        playSound(sounds()->gameDoneOutOfCards);
        return;
    }
    GameController::playEndSound(reasonCode);
}

void CribbageGameController::trackGameDone(int reasonCode, int finalScore) {
    const auto& match = app::VarnexTourneyDelegateCommon::lastMatchInfo;
    app::AnalyticsProperties props{{"multiplayer", game->multiplayer ? 1 : 0}, {"score", finalScore}};
    props.add("reason", std::string(reasonName(reasonCode)));
    props.add("isCash", app::MatchEntry::isCash(match));
    props.add("entryFee", app::MatchEntry::entryFee(match));
    app::Analytics::track("game Done Cribbage", props);
}

// Forgets the best score and today's. The day's keys are built from todayPrefix:
// CRIBBAGE_71_TopScoreToday, then the same with Day and Year at the end. The old values are logged
// first, while they can still be read.
void CribbageGameController::clearHighScore() {
    if (!store) return;
    const RecordKeys& keys = recordKeys();
    const std::string today = keys.todayPrefix + "TopScoreToday";
    engine::Log::info("Deleting High score " + std::to_string(store->getInt(keys.highScore, 0)) +
                      " and Today " + std::to_string(store->getInt(today, 0)));
    for (const std::string& key : {keys.highScore, today, today + "Day", today + "Year"})
        store->deleteKey(key);
}

}  // namespace cribbage
