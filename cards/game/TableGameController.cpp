/*
 * Carries out the card movements that table games share: dealing, drawing, undoing, recycling,
 * finishing and the closing throw. The game supplies its piles and rules through calls such as
 * layoutPiles, dealPile and cardToFinish. Most moves first put the card into its new pile, then
 * lift it to the travel layer and drop it there, so the piles are already right while the cards
 * still fly. Draws and undos space their flights by a growing delay and pass the total to
 * inputDelay.
 */
#include "cards/game/TableGameController.h"

#include <algorithm>

#include "app/services/Ads.h"
#include "app/sound/SolitaireAudioModel.h"
#include "cards/table/CardStack.h"
#include "cards/table/PlayingCard.h"
#include "cards/table/VisibleCards.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/tween/Anims.h"

namespace cards {

// Null when there is no play panel; callers pass that on to the card unchanged.
engine::Transform* TableGameController::travelLayer() const {
    return inPlayPanel ? &inPlayPanel->transform() : nullptr;
}

void TableGameController::playRandomPitch(const app::AudioModel::Source& source) {
    if (audioModel) audioModel->PlayRandomPitch(source, 0, 0.0f);
}

void TableGameController::rescaleCardStack(CardStack* stack) {
    if (!stack) return;
    for (const auto& card : stack->cards)
        if (card) card->scaleToSize({cardW, cardH});
}

void TableGameController::rescaleAllCards() {
    for (CardStack* pile : layoutPiles().scaled) rescaleCardStack(pile);
}

// The piles are asked for once, so the list and its animated flag belong to the same answer.
void TableGameController::updateCardStacks() {
    const LayoutPiles piles = layoutPiles();
    for (CardStack* pile : piles.laidOut)
        if (pile) pile->updateCards(0, piles.animated);
}

engine::Transform* TableGameController::pickupStack(CardStack* /*stack*/) { return travelLayer(); }

engine::Transform* TableGameController::dropStack(CardStack* /*stack*/) {
    if (audioModel) playRandomPitch(audioModel->dropStack);
    return travelLayer();
}

// Lowers the top edge by the banner's height and keeps the right edge: an offset of 90 gives a y
// of -90, and no banner gives 0.
void TableGameController::adjustLayoutForBanner(bool enabled) {
    auto* rect = sceneObject().rectTransform();
    if (!rect) return;
    const float offset = enabled ? app::Ads::Instance().getBannerOffset() : 0.0f;
    rect->setOffsetMax({rect->offsetMax().x, -offset});
}

// Returns null when there is no card source or it yields no usable card. The parent and the base
// size are set before the card is scaled to the table's size.
PlayingCard* TableGameController::dealCard(const Card& card) {
    if (!VisibleCards::instance) return nullptr;
    engine::SceneObject* object = VisibleCards::instance->getCard(this, card);
    if (!object) return nullptr;
    auto* playing = object->getComponent<PlayingCard>();
    if (!playing) return nullptr;
    if (inPlayPanel) object->setParent(inPlayPanel.get(), false);
    playing->setBaseSize();
    playing->scaleToSize({cardW, cardH});
    return playing;
}

// Empties the deck into the deal pile, face down and without animation, and stops early at the
// first card that cannot be made.
void TableGameController::spawnCards() {
    CardStack* pile = dealPile();
    if (!deck || !pile) return;
    while (const auto next = deck->deal()) {
        PlayingCard* card = dealCard(*next);
        if (!card) break;
        card->hideFace(false, false, false, 0.0f);
        pile->addCard(card, true);
        card->pickup(travelLayer(), 0);
        card->drop(pile, false, 0.0f, nullptr, false, false);
    }
}

// Runs until the stack is empty, so it must be given a pile other than the deal pile, to which the
// cards go.
void TableGameController::resetStackCards(CardStack* stack) {
    CardStack* pile = dealPile();
    if (!stack || !pile) return;
    while (PlayingCard* card = stack->topCard(true)) {
        // The card's own motions (a flip, a fade, a throw's tweens) end here: left running they
        // would finish on the new deal's card and leave it untouchable. A throw cut short never
        // lands, so it never takes touches back on its own either.
        card->stopAllSequences();
        card->hideFace(false, false, false, 0.0f);
        card->allowRaycasts(true);
        card->activateRaycasts(true);
        pile->addCard(card, true);
        card->pickup(travelLayer(), 0);
        card->drop(pile, false, 0.0f, nullptr, false, false);
    }
}

void TableGameController::toggleActiveCards(bool visible) {
    // Longer than the 0.1 second fade started below.
    inputDelay(0.2f);
    const float to = visible ? 1.0f : 0.0f;
    for (CardStack* pile : fadingPiles()) {
        if (!pile) continue;
        for (const auto& card : pile->cards) {
            if (!card || !card->raycastGroup()) continue;
            engine::Ref<engine::CanvasGroup> group = card->raycastGroup();
            // With to at 1 the alpha equals pct, and with to at 0 it equals 1 - pct: a quarter of
            // the way through it is 0.25 when showing and 0.75 when hiding. The fade starts from
            // the opposite end whatever the alpha was before.
            startSequence(foundation::Anims::interp(
                0.1f, 0.0f, foundation::Anims::Modes::EaseIn, [group, to](float pct) {
                    if (group) group->setAlpha(1.0f - to + (2.0f * to - 1.0f) * pct);
                }));
        }
    }
}

// Works in two passes: all cards change piles first, then their flights start. It returns the
// number really drawn, which is less than num when the stock runs out and 0 when either pile is
// missing.
int TableGameController::drawToWaste(CardStack* stock, CardStack* waste, int num) {
    if (!stock || !waste) return 0;
    std::vector<PlayingCard*> drawn;
    for (int k = 0; k < num; ++k) {
        PlayingCard* card = stock->topCard(true);
        if (!card) break;
        waste->addCard(card, true, false, true);
        card->allowRaycasts(true);
        drawn.push_back(card);
    }
    if (!drawn.empty() && audioModel) playRandomPitch(audioModel->draw3);
    // Cards of an earlier draw that are still falling are landed at once, so quick repeated draws
    // do not overlap. The cards just drawn are left out, as their own flights start below.
    for (const auto& older : waste->cards)
        if (older && older->state == PlayingCard::CardState::DroppingToStack &&
            std::find(drawn.begin(), drawn.end(), older.get()) == drawn.end())
            older->finishDrop();
    float delay = 0.0f;
    for (PlayingCard* card : drawn) {
        liftToPlay(card);
        card->dropAndFlip(waste, delay, true, false, true, false);
        // With a drawCardDelay of 0.1, three cards leave at 0, 0.1 and 0.2 seconds, and inputDelay
        // below gets 0.3.
        delay += drawCardDelay;
    }
    // While they fly, the first drawn is drawn over the later ones.
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) (*it)->sceneObject().setAsLastSibling();
    inputDelay(delay);
    waste->requestPositionUpdate();
    return static_cast<int>(drawn.size());
}

// The reverse of drawToWaste: cards go back from the waste's top, up to num of them, and the count
// moved is returned. The style chooses the sound's pitch, the turning direction and the sorting
// during the flight.
int TableGameController::undrawToStock(CardStack* waste, CardStack* stock, int num, UndrawStyle style) {
    if (!stock || !waste) return 0;
    std::vector<PlayingCard*> moved;
    for (int k = 0; k < num; ++k) {
        PlayingCard* card = waste->topCard(true);
        if (!card) break;
        card->clearSelected();
        stock->addCard(card);
        moved.push_back(card);
    }
    if (!moved.empty() && audioModel) {
        if (style.randomPitch)
            playRandomPitch(audioModel->draw3Undo);
        else
            playSound(audioModel->draw3Undo);
    }
    float delay = 0.0f;
    for (PlayingCard* card : moved) {
        liftToPlay(card);
        card->dropAndFlip(stock, delay, false, false, style.ccw, style.bottomSorted);
        delay += drawCardDelay;
    }
    inputDelay(delay);
    // The cards left in the waste are laid out again, now that the ones above them are gone.
    waste->updateCards(0, true);
    return static_cast<int>(moved.size());
}

// Moves the whole waste from its top down. instantFaceDown matters only without animation, since
// the animated path turns each card during its flight.
void TableGameController::recycleWaste(CardStack* waste, CardStack* stock, bool animated,
                                       bool instantFaceDown) {
    if (!stock || !waste) return;
    if (audioModel) playSound(audioModel->redrawWaste);
    std::vector<PlayingCard*> moved;
    while (PlayingCard* card = waste->topCard(true)) {
        stock->addCard(card, true);
        // Cards in the stock take no touches themselves; drawToWaste allows them again.
        card->allowRaycasts(false);
        moved.push_back(card);
    }
    float delay = 0.0f;
    for (PlayingCard* card : moved) {
        liftToPlay(card);
        if (animated) {
            card->dropAndFlip(stock, delay, false, false, true, true);
            delay += dropCardDelay;
        } else {
            if (instantFaceDown) card->hideFace(false, false, false, 0.0f);
            card->drop(stock, false, 0.0f, nullptr, false, false);
        }
    }
}

// Goes up rank by rank and finishes every waiting card of one rank before the next. Suits for
// which cardToFinish gives null are left out.
engine::Sequence TableGameController::sendAllHome(float cardDelay) {
    std::vector<PlayingCard*> waiting;
    for (int v = static_cast<int>(Card::Value::Ace); v <= static_cast<int>(Card::Value::King); ++v) {
        waiting.clear();
        for (Card::Suit suit : suitOrder)
            if (PlayingCard* card = cardToFinish(suit, static_cast<Card::Value>(v))) waiting.push_back(card);
        while (!waiting.empty()) {
            // Only a card on top of its pile can go, and each one sent may uncover another. If the
            // five of hearts lies under the five of clubs, the clubs go first and the next search
            // finds the hearts.
            auto sent = std::find_if(waiting.begin(), waiting.end(), [this](PlayingCard* card) {
                CardStack* pile = card->parentStack.get();
                return pile && pile->isTop(card) && sendHome(card);
            });
            if (sent == waiting.end()) {
                // Cannot happen once the completion test has passed; should it, the game still
                // ends as the completion it is rather than leaving the player with neither
                // input nor clock.
                startSequence(throwCardCelebration());
                confirmEndGame(endComplete);
                co_return;
            }
            waiting.erase(sent);
            co_await engine::waitSeconds(cardDelay);
        }
    }
    // The celebration is started but not awaited, so the end of the game is confirmed while cards
    // are still being thrown.
    startSequence(throwCardCelebration());
    confirmEndGame(endComplete);
}

// Throws one card from each pile per round and ends after a round that finds none. Piles of three
// and one give rounds of two, one and one throws, then an empty round. The piles are fetched anew
// each round and held by reference, because they may be destroyed during a wait.
engine::Sequence TableGameController::throwCardCelebration() {
    for (bool thrown = true; thrown;) {
        thrown = false;
        const std::vector<engine::Ref<CardStack>> piles = celebrationPiles();
        for (const auto& pile : piles) {
            PlayingCard* card = pile ? pile->topCard(!throwFromPile_) : nullptr;
            if (!card) continue;
            thrown = true;
            throwCardToDoneStack(card);
            co_await engine::waitSeconds(celebrationDelay);
        }
    }
}

void TableGameController::throwCardToDoneStack(PlayingCard* card) {
    if (audioModel) playRandomPitch(audioModel->throwCard);
    // Read before the lift, so the pile the card came from is known whatever the lift changes.
    CardStack* pile = card->parentStack.get();
    liftForThrow(card);
    // In this mode the card is taken out of its old pile explicitly before the done pile receives
    // it.
    if (throwFromPile_ && pile) pile->removeCard(card);
    CardStack* done = donePile();
    if (!done) return;
    done->addCard(card, true, true);
    card->dropThrow(done, true, 0.0f, travelLayer(), true, 1.0f);
    afterThrow(card);
}

void TableGameController::liftForThrow(PlayingCard* card) { liftToPlay(card); }

// Accepts null, and lifts every card into the same layer, from which the following drop or flip
// starts.
void TableGameController::liftToPlay(PlayingCard* card) {
    if (card) card->pickup(travelLayer(), 0);
}

}  // namespace cards
