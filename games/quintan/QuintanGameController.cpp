/*
 * Runs a five-card draw game as a chain of timed sequences steered by a state value and a play
 * lock. A deal fills the hand and opens the discard phase; a discard replaces the cards not held
 * and leads to another discard phase or to the playing phase; a tapped score row spends the hand,
 * and then either the cards are gathered for the next round or the game finishes. Input handlers
 * test both the input gate and the state, so a sequence sets its state before its first wait.
 * Points are kept by the session, while the solver judges which rows the hand satisfies.
 */
#include "games/quintan/QuintanGameController.h"

#include <algorithm>
#include <utility>

#include "app/screens/InstructionsView.h"
#include "app/screens/LoadingScreenView.h"
#include "app/sound/HapticAnim.h"
#include "cards/game/CardFit.h"
#include "cards/game/GameTimerView.h"
#include "cards/table/CardStack.h"
#include "cards/table/PlayingCard.h"
#include "cards/table/VisibleCards.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "foundation/tween/ScreenShakeUI.h"
#include "foundation/util/Extensions.h"
#include "foundation/util/Tools.h"
#include "games/quintan/QuintanAudioModel.h"
#include "games/quintan/QuintanGameSession.h"
#include "games/quintan/QuintanScoreCard.h"
#include "games/quintan/QuintanScoreSlot.h"

namespace quintan {

using cards::CardStack;
using cards::PlayingCard;
using Impact = app::AudioModel::Impact;

namespace {

// The upper rows' preview bar and the upper bonus's threshold.
constexpr int upperPreviewMax = 450;

// The scene references are optional: an unset one is passed over here, so callers need no check of
// their own.
void show(const engine::Ref<engine::SceneObject>& object, bool on) {
    if (object) object->setActive(on);
}

// Only x changes, so a marker keeps the height and depth the scene gave it while it follows its
// card sideways.
void moveToX(engine::SceneObject& marker, float x) {
    const engine::Vec3 at = marker.transform().position();
    marker.transform().setPosition({x, at.y, at.z});
}

}  // namespace

QuintanGameController::QuintanGameController() {
    drawCardDelay = 0.2f;
    gameEndDelay = 2.0f;
    stackWidthPct = 95.0f;
    transitionColor = foundation::Colors::green();
}

void QuintanGameController::publishInstance() { instance = this; }

// The parameters are set before the session is handed to the shared flow. `game` and the shared
// flow then refer to the same session object, so points added through `game` need no copying
// across.
void QuintanGameController::takeSession() {
    game = activeOrNewSession<QuintanGameSession>();
    game->setDefaultParams();
    useSession(game);
}

// The score card receives the addresses of the hand pile and of this controller's own solver, so
// it works on the same solver state that is refreshed here whenever the hand changes.
void QuintanGameController::makeModels() {
    solver.setup();
    if (scoreGuideView) scoreGuideView->sceneObject().setActive(false);
    if (scoreCard) scoreCard->setup(this, handStack.get(), &solver, game);
    show(playNowParent, false);
    if (discardBtn) discardBtn->sceneObject().setActive(true);
    hideCardHints();
    // A quick lift and release of a hand card holds it; the hand's cards spring hard into place.
    PlayingCard::setPickupTapTimeFast(true);
    PlayingCard::setSpringHardness(true);
}

// Both settings belong to the card class and not to this table, so they are put back before the
// base teardown; otherwise cards on another table would keep them.
void QuintanGameController::onDestroy() {
    PlayingCard::setPickupTapTimeFast(false);
    PlayingCard::setSpringHardness(false);
    DragGameController::onDestroy();
}

// The keys are a function-local static because a reference is returned and has to outlive the
// call.
const cards::GameController::RecordKeys& QuintanGameController::recordKeys() const {
    static const RecordKeys keys{"QUINTAN_FTUE_seen", "QUINTAN_TopScore", "QUINTAN_"};
    return keys;
}

void QuintanGameController::addGameParameters(const app::MultiplayerModel::MatchRules& rules) {
    game->addParams(foundation::Tools::getInt("GameMode", rules, -1));
}

// The deck is filled once and only reshuffled afterwards; filling it again would double its cards.
// In a match the forced seed is ignored and -1 is passed instead, so a seed set for solo play
// cannot change a match deal.
void QuintanGameController::prepareDeck() {
    if (!deck) {
        deck = std::make_unique<cards::CardDeck>();
        deck->addQuintanDeck();
    }
    deck->shuffle(1, app::MultiplayerModel::IsMatchInProgress() ? -1 : forcedDeckSeed);
}

// Fits one card into the world-space area, then divides by this object's scale to get the size in
// local units. With a card 1.2 wide in world space and a scale of 0.01, the piles are given a
// width of 120. Without a fill area the sizes stay as they were.
void QuintanGameController::computeCardSize() {
    if (!cardFillSpace) return;
    const engine::Rect r = foundation::Extensions::worldRect(cardFillSpace->transform());
    const engine::Vec2 card = cards::CardFit::intoSpace({r.width, r.height}, stackWidthPct / 100.0f,
                                                        stackHeightPct / 100.0f, fitCardHCount, fitCardVCount)
                                  .card();
    cardW = card.x;
    cardH = card.y;
    // The lower bound keeps the divisions below from dividing by zero when the object is scaled to
    // nothing.
    const float unit = std::max(transform().lossyScale().x, 1e-6f);
    const engine::Vec2 size{cardW / unit, cardH / unit};
    for (CardStack* pile : {handStack.get(), drawStack.get(), doneStack.get(), wasteStack.get(), discardStack.get()})
        if (pile) pile->updateCardSize(size);
    // Five cards side by side with a little felt between them, the hand read at a glance; face
    // down the same, so a card dealt face down does not move as it turns.
    if (handStack) {
        // The step is worked out from `cardOffsetUpH`, which is not written here, so repeated
        // calls do not widen the gap further. An offset of 100 with the default 12 percent gap
        // gives a step of 112.
        const float step = handStack->cardOffsetUpH * (1.0f + handGapPct / 100.0f);
        handStack->cardOffsetUpHCur = handStack->cardOffsetDownH = step;
    }
    if (dragStack)
        if (auto* rect = dragStack->sceneObject().rectTransform()) rect->setSizeDelta(size);
}

std::vector<CardStack*> QuintanGameController::fadingPiles() {
    return {handStack.get(), drawStack.get(), wasteStack.get()};
}

// Clears what the last game left on the cards: holds, highlights, forced positions and blocked
// movement. It also brings the draw pile into the deck's order, so the deck has to be shuffled
// before this runs.
void QuintanGameController::resetAllCards() {
    for (CardStack* pile : {discardStack.get(), wasteStack.get(), handStack.get(), dragStack.get(), doneStack.get()}) {
        if (!pile) continue;
        for (const auto& card : pile->cards) {
            if (!card) continue;
            card->setMoveable(true, true);
            card->clearSelected();
            card->clearSecondaryHighlight(false);
            card->clearForcedIndex();
        }
        // Cards in the drag pile get their flags cleared above, but that pile is left out of the
        // stack reset.
        if (pile != dragStack.get()) resetStackCards(pile);
    }
    // A new game starts from a blank score card.
    if (scoreCard) scoreCard->reset();
    if (!drawStack || !deck) return;
    // The shown next card goes back face down with the rest.
    for (const auto& card : drawStack->cards)
        if (card && card->faceUp) card->hideFace(false, false, false, 0.0f);
    drawStack->sortToDeck(*deck);
    drawStack->updateCards(0, false);
}

// `DrawingDeck` is a state that the card, row and button handlers all reject, so the table stays
// closed to them until `beginRound` has reached the discard phase. Clearing `finishedGameCalled`
// lets the new game finish in its turn.
void QuintanGameController::resetDealState() {
    state = State::DrawingDeck;
    discardsRemain = 0;
    finishedGameCalled = false;
    hideCardHints();
    // Nothing to press until the first hand is dealt.
    show(playNowParent, false);
    show(tapInfoParent, false);
    if (discardBtn) discardBtn->sceneObject().setActive(false);
    if (scoreCard) {
        scoreCard->showMajorHandHighlight(false);
        scoreCard->clearReadyStacks();
    }
}

engine::Sequence QuintanGameController::dealSequence() {
    if (scoreCard) {
        auto intro = scoreCard->showIntro();
        co_await std::move(intro);
    }
    // False, because no spent hand is holding play shut before the first deal.
    auto round = beginRound(false);
    co_await std::move(round);
}

// --- the rounds ---

engine::Sequence QuintanGameController::beginRound(bool afterSpentHand) {
    // No tap, lift, discard or row is accepted in this state, so the hand cannot change while it
    // is being dealt.
    state = State::DealingRound;
    // Set before the draw, which reads it to decide whether the next draw card is shown.
    discardsRemain = discardsPerHand;
    auto deal = drawToFullHand();
    co_await std::move(deal);
    beginDiscardHandState();
    updateCardsMovedDiscardingCrib();
    // The spent hand held play shut until this deal had ended; the first deal opens it through
    // the shared game start.
    if (afterSpentHand) releasePlay();
}

engine::Sequence QuintanGameController::drawToFullHand() {
    // Counted once, before cards arrive: a hand with two held cards left gives three draws. A
    // round uses at most 5 + 5 + 5 = 15 of the 22 cards with the default two discards, so the draw
    // pile does not run out.
    const int missing = handStack ? handSize - handStack->numCards() : 0;
    for (int k = 0; k < missing; ++k) {
        drawCardToStack(handStack.get());
        co_await engine::waitSeconds(drawCardDelay);
    }
    if (handStack) handStack->updateCards();
    if (drawStack) drawStack->updateCards();
    co_await engine::waitSeconds(postDrawFlip);
    auto flip = flipHandFaceUp();
    co_await std::move(flip);
    // After the last discard no further card will be drawn, so the next one stays hidden.
    if (previewNextDrawCard && discardsRemain > 0) {
        co_await engine::waitSeconds(postDrawFlip2);
        showNextDrawCard();
    }
}

// Gives false, and changes nothing, when a pile is missing or the draw pile is empty. The card
// joins its new pile before it travels, so the hand already lists it while it is still moving. It
// is not turned here: `flipHandFaceUp` does that once the whole draw is done.
bool QuintanGameController::drawCardToStack(CardStack* stack) {
    if (!drawStack || !stack) return false;
    PlayingCard* card = drawStack->topCard(true);
    if (!card) return false;
    if (audioModel) playRandomPitch(audioModel->dropCard);
    app::AudioModel::TriggerImpact(Impact::SelectionChange, 0.0f);
    stack->addCard(card, true);
    liftToPlay(card);
    card->drop(stack, true, 0.0f, travelLayer(), false, false);
    return true;
}

engine::Sequence QuintanGameController::flipHandFaceUp() {
    for (PlayingCard* card : handCards()) {
        const engine::Ref<PlayingCard> flipped(card);
        // Held cards, and the card that was previewed on the draw pile, are face up already and
        // cost no wait. Three cards drawn with the first one previewed leave two to turn, or 0.2
        // seconds at the default delay.
        if (!flipped || flipped->faceUp) continue;
        flipped->showFace(true, false, false, 0.0f);
        if (audioModel) playRandomPitch(audioModel->flipCard);
        co_await engine::waitSeconds(postDrawFlipWait);
    }
}

// Turns the top card over where it lies; it stays in the draw pile and is the first card of the
// next draw. A card already shown is left alone, without a second sound.
void QuintanGameController::showNextDrawCard() {
    PlayingCard* next = drawStack ? drawStack->topCard() : nullptr;
    if (!next || next->faceUp) return;
    next->showFace(true, false, false, 0.0f);
    if (audioModel) playSound(audioModel->flipCard);
}

void QuintanGameController::beginDiscardHandState() {
    state = State::DiscardingHand;
    if (scoreCard) scoreCard->highlightSlots();
    checkDrawMajorHand();
    // The prompts come before the markers: `showPrompts` turns the tap label on and
    // `updateCardHints` turns it off again when a card is held. In the other order the label would
    // show beside held cards.
    showPrompts(discardsRemain);
    updateCardHints();
}

// With 2 discards left both card icons on the button show, with 1 only the first, and with 0 the
// button gives way to the play prompt. The count is a parameter because `beginPlayingHand` passes
// 0 even when discards were left unused.
void QuintanGameController::showPrompts(int discardsLeft) {
    show(playNowParent, discardsLeft <= 0);
    show(tapInfoParent, discardsLeft > 0);
    if (discardsLeft > 0) show(tapCardLabel, true);
    if (discardBtn) {
        discardBtn->sceneObject().setActive(discardsLeft > 0);
        discardBtn->setInteractable(discardsLeft > 0);
    }
    show(discardBtnCard1, discardsLeft >= 1);
    show(discardBtnCard2, discardsLeft >= 2);
}

// The state test also stops a second press during the animation, since the sequence leaves
// `DiscardingHand` as it starts. The hold taken here is given back by the last line of
// `discardCardsAndDraw`.
void QuintanGameController::requestDiscard() {
    if (!inputOpen() || state != State::DiscardingHand || discardsRemain <= 0) return;
    registerFirstInput();
    // The discards and draws keep play shut; their end opens it when nothing else holds it.
    holdPlay();
    startSequence(discardCardsAndDraw());
}

engine::Sequence QuintanGameController::discardCardsAndDraw() {
    state = State::AnimatingDiscards;
    hideCardHints();
    // Works on a copy of the list, because `moveCard` takes cards out of the hand pile during the
    // loop. It runs from the last card to the first.
    const std::vector<PlayingCard*> hand = handCards();
    for (auto it = hand.rbegin(); it != hand.rend(); ++it) {
        PlayingCard* card = *it;
        // Selected means held. With all five held nothing moves and nothing is drawn, yet the
        // discard is still used up. Held cards stay selected, so they are still held if another
        // discard phase follows.
        if (card->selected) continue;
        card->clearHighlight();
        card->clearSecondaryHighlight(false);
        moveCard(card, wasteStack.get(), false, false);
        if (audioModel) playRandomPitch(audioModel->pickupCard);
        co_await engine::waitSeconds(cardReturnDelay);
    }
    // Lowered before the draw so that the preview follows the new count: going from 2 to 1 shows
    // the next card, going from 1 to 0 does not.
    --discardsRemain;
    auto draw = drawToFullHand();
    co_await std::move(draw);
    // The last discard leads straight to the playing phase without a press on Play.
    if (discardsRemain <= 0)
        beginPlayingHand();
    else
        beginDiscardHandState();
    updateCardsMovedDiscardingCrib();
    releasePlay();
}

// Takes the card out of its old pile before adding it to the new one, so it is not listed in both.
// The logical move is immediate and only the picture travels, with a turn on the way when the
// wanted face differs from the present one.
void QuintanGameController::moveCard(PlayingCard* card, CardStack* pile, bool faceUp, bool playSound) {
    if (!card || !pile) return;
    if (CardStack* from = card->parentStack.get()) from->removeCard(card);
    pile->addCard(card, true);
    // The `playSound` parameter hides the method of the same name, hence the explicit `this`.
    if (playSound && audioModel) this->playSound(audioModel->placeCard);
    liftToPlay(card);
    if (card->faceUp != faceUp)
        card->dropAndFlip(pile, 0.0f, faceUp, false, false, false);
    else
        card->drop(pile, true, 0.0f, travelLayer(), false, false);
}

// Gives up any discards that are left. `discardsRemain` keeps its value, but `requestDiscard` also
// tests the state, so those discards can no longer be used this round. No hold is needed because
// nothing here waits.
void QuintanGameController::requestPlayHand() {
    if (!inputOpen() || state != State::DiscardingHand) return;
    registerFirstInput();
    beginPlayingHand();
}

// Holding ends here: selections are cleared before the markers are redrawn, so a Joker that was
// held gets its wild marker back. Taps and lifts of cards need `DiscardingHand`, so from now on
// the hand stays as it is until a row is chosen.
void QuintanGameController::beginPlayingHand() {
    state = State::PlayingHand;
    showPrompts(0);
    if (scoreCard) scoreCard->highlightSlots();
    for (PlayingCard* card : handCards()) card->clearSelected();
    checkDrawMajorHand();
    updateCardHints();
}

// Celebrates a royal flush or a five of a kind with one effect set; the royal flush is tested
// first and rules the other out. Any other hand takes the highlight away again, which matters when
// a discard has broken up such a hand.
void QuintanGameController::checkDrawMajorHand() {
    const bool royal = solver.handContainsRoyalFlush();
    const bool five = !royal && solver.handContainsCombo(5);
    if (!royal && !five) {
        if (scoreCard) scoreCard->showMajorHandHighlight(false);
        return;
    }
    if (scoreCard) scoreCard->showMajorHandHighlight(true);
    app::AudioModel::TriggerImpact(Impact::Heavy, 0.0f);
    QuintanAudioModel* audio = sounds();
    if (royal) {
        if (hapticAnimRoyalFlush) hapticAnimRoyalFlush->play();
        foundation::ScreenShakeUI::startShake(false);
        if (audio) playSound(audio->drawHandRoyalFlush);
    } else {
        if (hapticAnim5x) hapticAnim5x->play();
        foundation::ScreenShakeUI::startShake(true);
        if (audio) playSound(audio->drawHand5x);
    }
}

// --- the markers ---

void QuintanGameController::updateCardHints() {
    // Markers are matched to cards by position, and each one shown is slid to the x of its place
    // in the hand. A held card shows the held marker, and a Joker shows the wild marker only while
    // it is not held, so the two do not overlap.
    const std::vector<PlayingCard*> hand = handCards();
    bool anyHeld = false;
    for (size_t i = 0; i < hand.size(); ++i) {
        engine::Vec3 pos;
        engine::Vec3 rot;
        if (handStack) handStack->nthPosition(static_cast<int>(i), pos, rot);
        engine::SceneObject* held = i < heldCardParents.size() ? heldCardParents[i].get() : nullptr;
        engine::SceneObject* wild = i < wildCardParents.size() ? wildCardParents[i].get() : nullptr;
        const bool isHeld = hand[i]->selected;
        anyHeld = anyHeld || isHeld;
        const bool isWild = !isHeld && hand[i]->model && hand[i]->model->val == cards::Card::Value::Joker;
        if (held) {
            held->setActive(isHeld);
            if (isHeld) moveToX(*held, pos.x);
        }
        if (wild) {
            wild->setActive(isWild);
            if (isWild) moveToX(*wild, pos.x);
        }
    }
    // Positions beyond the present hand lose their markers: with four cards and five markers,
    // index 4 is hidden.
    for (size_t i = hand.size(); i < heldCardParents.size(); ++i) show(heldCardParents[i], false);
    for (size_t i = hand.size(); i < wildCardParents.size(); ++i) show(wildCardParents[i], false);
    // The label is only switched off here. Releasing the last held card does not bring it back;
    // `showPrompts` does that when a discard phase begins.
    if (anyHeld) show(tapCardLabel, false);
}

void QuintanGameController::hideCardHints() {
    for (const auto& marker : heldCardParents) show(marker, false);
    for (const auto& marker : wildCardParents) show(marker, false);
}

void QuintanGameController::updateCardsMovedDiscardingCrib() {
    // The solver judges the cards it was last given, so it has to be reloaded whenever the hand's
    // cards or their order change.
    if (handStack) solver.setupStack(*handStack);
    updateCardHints();
}

// --- spending a hand ---

void QuintanGameController::slotTapped(QuintanScoreSlot* slot) {
    if (!slot || !inputOpen()) return;
    // A row may be chosen straight from the discard phase as well, without pressing Play first.
    if (state != State::PlayingHand && state != State::DiscardingHand) return;
    // A display row is the controller's to fill: spent on, it would burn the upper bonus.
    if (slot->isDisplayRow() || slot->slotUsed) return;
    registerFirstInput();
    // The hand is spent: nothing reaches it until the next deal has ended.
    holdPlay();
    spendHand(*slot);
    // Counted after `spendHand` has marked the row, so the last row leads to the finish. On the
    // other path the hold taken above is released at the end of `beginRound(true)`.
    if (scoreCard && scoreCard->countOpenSlots() <= 0)
        startSequence(finishGame());
    else
        startSequence(finishRound());
}

void QuintanGameController::spendHand(QuintanScoreSlot& slot) {
    hideCardHints();
    show(playNowParent, false);
    show(tapInfoParent, false);
    if (discardBtn) discardBtn->sceneObject().setActive(false);
    if (scoreCard) scoreCard->showMajorHandHighlight(false);
    // Reloaded so that the row is judged on the cards as they lie now.
    if (handStack) solver.setupStack(*handStack);
    // A hand that does not fit the row still uses it up, for no points. The early return also
    // skips the bonuses, so a five of a kind burned on the wrong row earns nothing extra.
    if (!solver.doesHandCount(slot.handType, false)) {
        if (audioModel) playSound(audioModel->bustedStack);
        app::AudioModel::TriggerImpact(Impact::Light, 0.0f);
        if (scoreCard) scoreCard->burnSlot(&slot);
        return;
    }
    playRowSound(slot.handType);
    app::AudioModel::TriggerImpact(Impact::Light, 0.0f);
    // The session scores its own list of cards, so that list is filled before `scoreHand` reads
    // it.
    if (handStack) game->setupScoreCards(*handStack);
    // Passing false makes `scoreHand` add the points to `game->score` itself; adding the returned
    // value again would count it twice. The timer display below then reads the new total.
    const float points = game->scoreHand(slot.handType, false);
    showScoreFrom(&slot);
    if (scoreCard) scoreCard->scoreSlot(&slot, engine::Mathf::roundToInt(points));
    // Comes after the row is scored, since the upper bonus is judged on the score card's upper
    // total.
    scoreBonuses(slot);
}

void QuintanGameController::scoreBonuses(QuintanScoreSlot& slot) {
    if (!scoreCard) return;
    // An extra royal flush or five of a kind once its own row is scored; the royal flush wins.
    const bool royal = slot.handType != HandType::HandRoyalFlush &&
                       scoreCard->slotAlreadyScored(HandType::HandRoyalFlush) && solver.handContainsRoyalFlush();
    const bool five = !royal && slot.handType != HandType::Hand5x &&
                      scoreCard->slotAlreadyScored(HandType::Hand5x) && solver.handContainsCombo(5);
    if (royal || five) {
        if (royal)
            game->scoreBonusRoyalFlush();
        else
            game->scoreBonus5x();
        showScoreFrom(&slot);
        // The row shows the running sum of the extra bonuses and not just the latest, so a second
        // one rewrites it with both added together. The session call above has to come first to
        // update that sum.
        scoreCard->scoreSlot(scoreCard->getSlot(HandType::BonusLower), engine::Mathf::roundToInt(game->scoreBonusLower));
        slot.addBonusMarker(royal);
        playRowSound(HandType::BonusLower);
    }
    // The used row is what records that the upper bonus was paid; without this test each later
    // scored hand would add it again.
    if (scoreCard->isSlotUsed(HandType::BonusUpper)) return;
    const float total = scoreCard->getUpperScoreTotal();
    if (QuintanGameSession::checkBonusUpper(total)) {
        const float bonus = game->scoreBonusUpper(total);
        QuintanScoreSlot* upper = scoreCard->getSlot(HandType::BonusUpper);
        showScoreFrom(upper);
        scoreCard->scoreSlot(upper, engine::Mathf::roundToInt(bonus));
        playRowSound(HandType::BonusUpper);
    } else {
        // Until the bonus is reached, its row shows the progress of the upper rows instead.
        scoreCard->previewSlotScore(HandType::BonusUpper, engine::Mathf::roundToInt(total), upperPreviewMax);
    }
}

// The score appears to fly from the given row; without a row it starts at the timer's own
// position.
void QuintanGameController::showScoreFrom(const QuintanScoreSlot* slot) {
    if (!timerView) return;
    const engine::Vec3 from = slot ? slot->transform().position() : timerView->getTimerPosition();
    timerView->setScore(game->score, true, from, "");
}

void QuintanGameController::playRowSound(HandType type) {
    // Without a Quintan audio model the row stays silent and play goes on.
    if (QuintanAudioModel* audio = sounds()) audio->Play(audio->rowSounds(type));
}

engine::Sequence QuintanGameController::finishRound() {
    if (scoreCard) scoreCard->clearReadyStacks();
    auto gather = returnCardsToDraw();
    co_await std::move(gather);
    // The next round starts as a sequence of its own and is not awaited, so this one ends instead
    // of staying open beneath every later round.
    startSequence(beginRound(true));
}

engine::Sequence QuintanGameController::returnCardsToDraw() {
    // The previewed card is turned back first, so that it does not lie face up in the gathered
    // pile.
    if (drawStack)
        for (const auto& card : drawStack->cards)
            if (card && card->faceUp) card->hideFace(false, false, false, 0.0f);
    // The piles empty one after another, as each return is awaited before the next begins.
    for (CardStack* pile : {handStack.get(), wasteStack.get(), discardStack.get()}) {
        auto back = returnStackToDraw(pile);
        co_await std::move(back);
    }
    // Gives the moving cards time to settle before they are reordered. The allowance of
    // `maxDrawWaitTime`, one second by default, shrinks by each frame's time, so a pile that does
    // not settle cannot stall the game.
    for (float allowance = maxDrawWaitTime; drawStack && !drawStack->isStable() && allowance > 0.0f;) {
        co_await engine::nextFrame();
        allowance -= frameTime();
    }
    if (!deck || !drawStack) co_return;
    // Every round plays from a fresh shuffle of all 22 cards, on the match's shared sequence.
    deck->shuffle(1, -1);
    // Shuffling changes the deck's order only; this carries that order over to the cards on the
    // table.
    drawStack->sortToDeck(*deck);
    drawStack->updateCards(0, false);
}

engine::Sequence QuintanGameController::returnStackToDraw(CardStack* stack) {
    // A missing or empty pile ends the loop at once. `moveCard` takes the top card off its pile,
    // so the next pass finds the one beneath it. Fifteen cards in hand and waste take about one
    // second at the default delay.
    while (PlayingCard* card = stack ? stack->topCard() : nullptr) {
        card->clearSelected();
        card->clearSecondaryHighlight(false);
        moveCard(card, drawStack.get(), false, false);
        if (audioModel) playRandomPitch(audioModel->pickupCard);
        co_await engine::waitSeconds(cardReturnDelay);
    }
}

// --- the end ---

engine::Sequence QuintanGameController::finishGame() {
    hideCardHints();
    // A second call must not celebrate or confirm the end again. `resetDealState` clears the flag
    // for the next game.
    if (finishedGameCalled) co_return;
    finishedGameCalled = true;
    beginFinish();
    if (audioModel) playSound(audioModel->matchSolved);
    app::AudioModel::TriggerImpact(Impact::Medium, 0.0f);
    if (timerView) timerView->spawnGameComplete(nullptr);
    co_await engine::waitSeconds(gameCompleteDelay);
    // The reason given here is the one `scoreTimeBonus` looks for when it decides whether the
    // remaining time earns points.
    confirmEndGame(endComplete);
}

void QuintanGameController::timeout() {
    app::AudioModel::TriggerImpact(Impact::Light, 0.0f);
    DragGameController::timeout();
}

// The bonus is already in `game->score` when it is returned, so it must be applied once per game
// and not added again from the result. Any other reason leaves the score alone and clears the time
// share.
float QuintanGameController::scoreTimeBonus(int reasonCode) {
    if (reasonCode != endComplete) {
        game->scoreFromTime = 0.0f;
        return 0.0f;
    }
    const float bonus = game->computeTimeBonus(timeNow, timeMax);
    game->score += bonus;
    return bonus;
}

// --- the score guide and the back key ---

void QuintanGameController::viewScoreGuide() {
    // The input gate keeps the guide from opening over a deal, a discard or a spent hand that
    // holds play shut.
    if (!scoreGuideView || !inputOpen()) return;
    stopPlay();
    toggleActiveCards(false);
    app::LoadingScreenView::Hide(true);
    scoreGuideView->showInstructions(this);
}

void QuintanGameController::hideScoreGuide(bool /*animated*/) {
    if (scoreGuideView) scoreGuideView->hideInstructions();
}

bool QuintanGameController::dialogOverTable() const { return scoreGuideView && scoreGuideView->isVisible(); }

// Closes one layer at a time: the help first, then the score guide, and only with neither open
// does the key reach the shared handling.
void QuintanGameController::handleBackKey() {
    if (helpView && helpView->isVisible())
        hideHelp(false);
    else if (dialogOverTable())
        hideScoreGuide(false);
    else
        DragGameController::handleBackKey();
}

// --- card input ---

std::vector<PlayingCard*> QuintanGameController::handCards() const {
    // Builds a new list, so callers may move cards between piles while they walk through it.
    std::vector<PlayingCard*> out;
    if (!handStack) return out;
    for (const auto& card : handStack->cards)
        if (card) out.push_back(card.get());
    return out;
}

QuintanAudioModel* QuintanGameController::sounds() const {
    return dynamic_cast<QuintanAudioModel*>(audioModel.get());
}

// Needs both the card's own parent and the pile's list to agree, so a card listed in one but not
// the other does not count.
bool QuintanGameController::inHand(const PlayingCard* card) const {
    return card && handStack && card->parentStack.get() == handStack.get() && handStack->getIndex(card) >= 0;
}

// Toggles the hold on a card. The card is first dropped back onto the hand, since a touch may have
// lifted it. False means that the tap was not taken.
bool QuintanGameController::tapCard(PlayingCard* card) {
    if (!inputOpen() || state != State::DiscardingHand || !inHand(card)) return false;
    registerFirstInput();
    card->drop(handStack.get(), true, 0.0f, travelLayer(), false, false);
    const bool hold = !card->selected;
    if (hold)
        card->setSelected();
    else
        card->clearSelected();
    if (QuintanAudioModel* audio = sounds()) audio->PlayRandomPitch(hold ? audio->tapUnHoldCard : audio->tapHoldCard, 0, 0.0f);
    updateCardsMovedDiscardingCrib();
    return true;
}

// A forced pickup skips the input gate and the moveable test, but it still needs the discard phase
// and a card of the hand. The markers are hidden only after the base has accepted the lift, and
// `afterDrop` brings them back.
bool QuintanGameController::pickupCard(PlayingCard* card, bool forced) {
    if (!card || !(forced || (inputOpen() && card->moveable))) return false;
    if (state != State::DiscardingHand || !inHand(card)) return false;
    if (!DragGameController::pickupCard(card, forced)) return false;
    hideCardHints();
    return true;
}

void QuintanGameController::dragCard(PlayingCard* card) {
    // The base moves the card first, so the reordering below measures from its new position.
    DragGameController::dragCard(card);
    shiftHandStack(card);
}

// Finds the hand place nearest to the dragged card and swaps the card with whatever lies there.
// With places at x 0, 112 and 224, the first card dragged to 130 has squared distances 16900, 324
// and 8836, so it changes places with the second.
void QuintanGameController::shiftHandStack(PlayingCard* card) {
    if (!inHand(card)) return;
    const engine::Vec3 at = card->getPosition();
    const int count = handStack->numCards();
    int nearest = 0;
    float best = 0.0f;
    for (int i = 0; i < count; ++i) {
        engine::Vec3 pos;
        engine::Vec3 rot;
        handStack->nthPosition(i, pos, rot);
        const float d = (pos - at).sqrMagnitude();
        // Strictly nearer to move on: the first slot wins a tie.
        if (i == 0 || d < best) {
            nearest = i;
            best = d;
        }
    }
    const int index = handStack->getIndex(card);
    if (index < 0 || nearest == index) return;
    // This is a swap and not an insertion: a jump from the first place to the third turns A, B, C
    // into C, B, A.
    std::swap(handStack->cards[static_cast<size_t>(index)], handStack->cards[static_cast<size_t>(nearest)]);
    handStack->updateCards(0, true, card);
    handStack->requestReorder(0);
}

std::vector<CardStack*> QuintanGameController::dropCandidates(PlayingCard* /*card*/) {
    // A lifted card only ever goes back into the hand, at the place the drag gave it.
    return {};
}

// A drag does not move cards between piles, so the drop is handled as a return and the source is
// not needed.
void QuintanGameController::moveDraggedCards(PlayingCard* card, CardStack* /*source*/, CardStack* target) {
    returnDraggedCards(card, target);
}

void QuintanGameController::afterDrop() {
    // Refreshes the solver for the new order and shows the markers hidden at pickup. In any other
    // phase they stay as that phase left them.
    if (state == State::DiscardingHand) updateCardsMovedDiscardingCrib();
}

}  // namespace quintan
