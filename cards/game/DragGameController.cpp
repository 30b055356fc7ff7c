#include "cards/game/DragGameController.h"

#include <algorithm>

#include "app/sound/SolitaireAudioModel.h"
#include "cards/table/CardStack.h"
#include "cards/table/PlayingCard.h"
#include "cards/table/VisibleCards.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/tween/Anims.h"
#include "foundation/util/Extensions.h"
#include "foundation/util/Tools.h"

namespace cards {

engine::Transform* DragGameController::travelLayer() const {
    return inPlayPanel ? &inPlayPanel->transform() : nullptr;
}

void DragGameController::playRandomPitch(const app::AudioModel::Source& source) {
    if (audioModel) audioModel->PlayRandomPitch(source, 0, 0.0f);
}

bool DragGameController::isDraggingCard() { return dragStack && dragStack->numCards() > 0; }

PlayingCard* DragGameController::getDragCard() {
    if (!dragStack || dragStack->numCards() == 0) return nullptr;
    return dragStack->cards.front().get();
}

bool DragGameController::pickupCard(PlayingCard* card, bool forced) {
    if (!card || (!isInputActive() && !forced)) return false;
    registerFirstInput();
    if (isDraggingCard()) {
        engine::Log::info("Dropping drag stack to pickup a new one");
        dropCard(getDragCard(), false);
    }
    if (audioModel) playRandomPitch(audioModel->pickupCard);
    CardStack* parent = card->parentStack.get();
    if (!parent || !dragStack) {
        card->childStack = nullptr;
        card->pickup(travelLayer(), 0);
        return true;
    }
    if (card->transform().parent() != &dragStack->transform()) {
        dragStack->copyStackOffsets(*parent);
        const engine::Vec3 at = card->getPosition();
        dragStack->transform().setPosition({at.x, at.y, 0.0f});
    }
    parent->liftInto(card, dragStack.get());
    card->childStack = dragStack;
    for (const auto& lifted : dragStack->cards)
        if (lifted) lifted->pickup(&dragStack->transform(), 1);
    dragStack->requestReorder(2);
    dragStack->updateCards();
    return true;
}

void DragGameController::dragCard(PlayingCard* card) {
    if (!card) return;
    card->drag();
    if (dragStack && dragStack->stackShadow) dragStack->updateShadow();
}

engine::Rect DragGameController::draggedArea(PlayingCard* card) const {
    if (card->childStack && dragStack && dragStack->numCards() > 0) return dragStack->worldRect();
    return foundation::Extensions::worldRect(card->transform());
}

CardStack* DragGameController::bestDropStack(PlayingCard* card) {
    if (!card) return nullptr;
    const engine::Rect area = draggedArea(card);
    const engine::Vec2 centre = area.center();
    CardStack* best = nullptr;
    float bestDistance = 0.0f;
    for (CardStack* pile : dropCandidates(card)) {
        if (!pile || !pile->canAdd(card)) continue;
        const engine::Rect rect = pile->worldRect();
        if (foundation::Tools::RectOverlap(rect, area) < 0.0f) continue;
        const engine::Vec2 d = rect.center() - centre;
        const float distance = d.x * d.x + d.y * d.y;
        if (!best || distance < bestDistance) {
            best = pile;
            bestDistance = distance;
        }
    }
    return best;
}

void DragGameController::dropCard(PlayingCard* card, bool onlyToParent) {
    if (!card) return;
    CardStack* target = onlyToParent ? nullptr : bestDropStack(card);
    CardStack* parent = card->parentStack.get();
    if (target && target != parent)
        moveDraggedCards(card, parent, target);
    else
        returnDraggedCards(card, parent);
    afterDrop();
}

void DragGameController::returnDraggedCards(PlayingCard* card, CardStack* parent) {
    const bool run = dragStack && dragStack->numCards() > 1;
    if (audioModel) playRandomPitch(run ? audioModel->dropStack : audioModel->dropCard);
    if (parent && dragStack && dragStack->numCards() > 0) parent->addStack(dragStack.get(), false);
    if (dragStack && dragStack->numCards() > 0) {
        float delay = 0.0f;
        for (const auto& returning : dragStack->cards) {
            if (!returning) continue;
            returning->drop(parent, true, delay, travelLayer(), false, true);
            delay += dropCardDelay;
        }
        dragStack->removeAll();
    } else if (card->state == PlayingCard::CardState::Dragging) {
        card->drop(parent, true, 0.0f, travelLayer(), false, true);
    }
    card->childStack = nullptr;
}

PlayingCard* DragGameController::dealCard(const Card& card) {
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

void DragGameController::spawnCards() {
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

void DragGameController::resetStackCards(CardStack* stack) {
    CardStack* pile = dealPile();
    if (!stack || !pile) return;
    while (PlayingCard* card = stack->topCard(true)) {
        card->hideFace(false, false, false, 0.0f);
        card->allowRaycasts(true);
        pile->addCard(card, true);
        card->pickup(travelLayer(), 0);
        card->drop(pile, false, 0.0f, nullptr, false, false);
    }
}

void DragGameController::toggleActiveCards(bool visible) {
    inputDelay(0.2f);
    const float to = visible ? 1.0f : 0.0f;
    for (CardStack* pile : fadingPiles()) {
        if (!pile) continue;
        for (const auto& card : pile->cards) {
            if (!card || !card->raycastGroup()) continue;
            engine::Ref<engine::CanvasGroup> group = card->raycastGroup();
            startSequence(foundation::Anims::interp(
                0.1f, 0.0f, foundation::Anims::Modes::EaseIn, [group, to](float pct) {
                    if (group) group->setAlpha(1.0f - to + (2.0f * to - 1.0f) * pct);
                }));
        }
    }
}

int DragGameController::drawToWaste(CardStack* stock, CardStack* waste, int num) {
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
    for (const auto& older : waste->cards)
        if (older && older->state == PlayingCard::CardState::DroppingToStack &&
            std::find(drawn.begin(), drawn.end(), older.get()) == drawn.end())
            older->finishDrop();
    float delay = 0.0f;
    for (PlayingCard* card : drawn) {
        liftToPlay(card);
        card->dropAndFlip(waste, delay, true, false, true, false);
        delay += drawCardDelay;
    }
    // While they fly, the first drawn is drawn over the later ones.
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) (*it)->sceneObject().setAsLastSibling();
    inputDelay(delay);
    waste->requestPositionUpdate();
    return static_cast<int>(drawn.size());
}

int DragGameController::undrawToStock(CardStack* waste, CardStack* stock, int num, UndrawStyle style) {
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
    waste->updateCards(0, true);
    return static_cast<int>(moved.size());
}

void DragGameController::recycleWaste(CardStack* waste, CardStack* stock, bool animated,
                                      bool instantFaceDown) {
    if (!stock || !waste) return;
    if (audioModel) playSound(audioModel->redrawWaste);
    std::vector<PlayingCard*> moved;
    while (PlayingCard* card = waste->topCard(true)) {
        stock->addCard(card, true);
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

engine::Sequence DragGameController::sendAllHome(float cardDelay) {
    std::vector<PlayingCard*> waiting;
    for (int v = static_cast<int>(Card::Value::Ace); v <= static_cast<int>(Card::Value::King); ++v) {
        waiting.clear();
        for (Card::Suit suit : suitOrder)
            if (PlayingCard* card = cardToFinish(suit, static_cast<Card::Value>(v))) waiting.push_back(card);
        while (!waiting.empty()) {
            auto sent = std::find_if(waiting.begin(), waiting.end(), [this](PlayingCard* card) {
                CardStack* pile = card->parentStack.get();
                return pile && pile->isTop(card) && sendHome(card);
            });
            if (sent == waiting.end()) {
                // Cannot happen once the completion test has passed; should it, the game ends
                // all the same rather than leaving the player with neither input nor clock.
                confirmEndGame(endManual);
                co_return;
            }
            waiting.erase(sent);
            co_await engine::waitSeconds(cardDelay);
        }
    }
    startSequence(throwCardCelebration());
    confirmEndGame(endComplete);
}

engine::Sequence DragGameController::throwCardCelebration() {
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

void DragGameController::throwCardToDoneStack(PlayingCard* card) {
    if (audioModel) playRandomPitch(audioModel->throwCard);
    CardStack* pile = card->parentStack.get();
    pickupCard(card, true);
    if (throwFromPile_ && pile) pile->removeCard(card);
    CardStack* done = donePile();
    if (!done) return;
    done->addCard(card, true, true);
    card->dropThrow(done, true, 0.0f, travelLayer(), true, 1.0f);
    if (dragStack) dragStack->removeAll();
    card->childStack = nullptr;
}

void DragGameController::liftToPlay(PlayingCard* card) {
    if (card) card->pickup(travelLayer(), 0);
}

}  // namespace cards
