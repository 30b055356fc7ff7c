#include "cards/game/DragGameController.h"

#include "app/sound/SolitaireAudioModel.h"
#include "cards/table/CardStack.h"
#include "cards/table/PlayingCard.h"
#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "foundation/util/Extensions.h"
#include "foundation/util/Tools.h"

namespace cards {

bool DragGameController::isDraggingCard() { return dragStack && dragStack->numCards() > 0; }

PlayingCard* DragGameController::getDragCard() {
    if (!dragStack || dragStack->numCards() == 0) return nullptr;
    return dragStack->cards.front().get();
}

bool DragGameController::pickupCard(PlayingCard* card, bool /*forced*/) {
    if (!card) return false;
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

void DragGameController::releaseHeldCards() {
    if (PlayingCard* held = getDragCard()) dropCard(held, true);
}

void DragGameController::clearHeldCards() {
    if (!dragStack) return;
    for (const auto& card : dragStack->cards)
        if (card) card->childStack = nullptr;
    dragStack->removeAll();
}

void DragGameController::liftForThrow(PlayingCard* card) { pickupCard(card, true); }

void DragGameController::afterThrow(PlayingCard* card) {
    if (dragStack) dragStack->removeAll();
    card->childStack = nullptr;
}

}  // namespace cards
